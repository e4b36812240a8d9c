/*
 * Gives the form fields their common parts: the posted name, the label look-up and the editor row.
 * The label path runs from labelData() through label() to htmlLabel(), which prepares the text for
 * the page. paint() draws the type label itself and leaves the row's text to rowText() and
 * drawRowText(), which a kind can override.
 */
#include "FormCommonObjectItem.h"

#include "LocalizedFormCommonItemData.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Elements/DesignerHooks.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QPainter>

FormCommonObjectItem::FormCommonObjectItem(QObject *parent)
    : ItemData(parent)
{
}

QString FormCommonObjectItem::fieldNamePrefix() const
{
    return QString();
}

QString FormCommonObjectItem::fieldName(int position) const
{
    // Position 2 gives "field_2", or "mail_field_2" with the prefix "mail". The name depends on
    // the position, so moving a field renames it.
    const QString name = QStringLiteral("field_") + QString::number(position);
    const QString prefix = fieldNamePrefix();
    return prefix.isEmpty() ? name : prefix + QLatin1Char('_') + name;
}

LocalizedFormCommonItemData *FormCommonObjectItem::labelData(const QString &lang) const
{
    // Without creation the look-up changes nothing.
    auto *self = const_cast<FormCommonObjectItem *>(this);
    return qobject_cast<LocalizedFormCommonItemData *>(self->getLangData(lang, false));
}

QString FormCommonObjectItem::label(const QString &lang) const
{
    const LocalizedFormCommonItemData *data = labelData(lang);
    return data ? data->label() : QString();
}

QString FormCommonObjectItem::htmlLabel(CompHtmlWriterContext *context) const
{
    // Without a context the look-up uses an empty language code.
    return HTMLUtils::textWithoutHtmlTags(label(context ? context->lang() : QString()), false);
}

void FormCommonObjectItem::paint(QPainter *painter, const QRect &rect, const RowState &row) const
{
    ItemData::paint(painter, rect, row);
    painter->save();
    QFont font = painter->font();
    font.setPixelSize(10);
    painter->setFont(font);
    painter->setPen(Qt::gray);
    painter->drawText(rect.adjusted(3, 3, -3, -3), Qt::AlignRight, typeLabel());
    // Restoring here keeps the small grey font away from the row text drawn next.
    painter->restore();
    drawRowText(painter, rect, row, rowText(emptyRowText()));
}

QString FormCommonObjectItem::rowText(const QString &emptyText) const
{
    const LocalizedFormCommonItemData *data = labelData(DesignerHooks::currentLanguage());
    // The placeholder stands for a missing record only; a record with an empty label gives an
    // empty row text.
    return data ? data->label() : emptyText;
}

void FormCommonObjectItem::drawRowText(QPainter *painter, const QRect &rect, const RowState &row,
                                       const QString &text) const
{
    drawItemText(painter, rect, row, text);
}
