/*
 * Writes a heading between the fields of a form. It adds no stored settings to those of the base
 * class, and its html() ignores the position because there is no control to name.
 */
#include "FormLabelObjectItem.h"

#include "LocalizedFormLabelItemData.h"
#include "MObject/MObjectContext.h"

#include <QCoreApplication>
#include <QPainter>

MOBJECT_REGISTER(FormLabelObjectItem)

FormLabelObjectItem::FormLabelObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

LocalizedDataItem *FormLabelObjectItem::newLangData() const
{
    return new LocalizedFormLabelItemData;
}

QString FormLabelObjectItem::html(CompHtmlWriterContext *context, int) const
{
    return QStringLiteral("<div class=\"header\">") + htmlLabel(context) + QStringLiteral("</div>");
}

QString FormLabelObjectItem::typeLabel() const
{
    return QCoreApplication::translate("FormularyEditionWidget", "Label type");
}

void FormLabelObjectItem::drawRowText(QPainter *painter, const QRect &rect, const RowState &, const QString &text) const
{
    // Replaces the base drawing to centre the text, five pixels in from each side, whatever the
    // row's state.
    painter->drawText(rect.adjusted(5, 0, -5, 0), Qt::AlignCenter, text);
}
