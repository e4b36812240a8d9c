/*
 * Base of the entries in an item tree: saving and copying language data reach the children through
 * mItems, and each child does the same for its own. It also draws an entry's row, while
 * prepareForLang() and html() do nothing here and leave the work to subclasses.
 */
#include "ItemData.h"

#include "MObject/MObjectContext.h"
#include "src/Elements/DesignerHooks.h"

#include <QPainter>

ItemData::ItemData(QObject *parent)
    : LocalizedItem(parent)
{
}

void ItemData::sync(MObjectContext *context)
{
    LocalizedItem::sync(context);
    if (mWithItems)
        context->sync(QStringLiteral("items"), mItems);
}

void ItemData::copyLangData(const QString &sourceCode, const QString &targetCode)
{
    LocalizedItem::copyLangData(sourceCode, targetCode);
    const QList<ItemData *> children = mItems.list();
    for (ItemData *child : children)
        child->copyLangData(sourceCode, targetCode);
}

void ItemData::prepareForLang(const QString &)
{
}

QString ItemData::html(CompHtmlWriterContext *, int) const
{
    return QString();
}

void ItemData::paint(QPainter *painter, const QRect &rect, const RowState &row) const
{
    QColor background(QStringLiteral("#e1e8f7"));
    QColor text(QStringLiteral("#44444D"));
    if (row.selected) {
        background = QColor(QStringLiteral("#337ab7"));
        text = Qt::white;
    } else if (row.hovered) {
        background = background.darker(120);
        text = Qt::white;
    }
    const QRect box = rect.adjusted(1, 0, 0, 0);
    painter->fillRect(box, background);
    QPen frame(Qt::lightGray, 0);
    frame.setCosmetic(true);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
    // The text colour stays set in the painter for drawItemText(), which chooses no pen itself and
    // so has to be called after this.
    painter->setPen(text);
}

void ItemData::drawItemText(QPainter *painter, const QRect &rect, const RowState &row, const QString &text)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QRect textRect = rect;
    // A selected row keeps its text clear of the remove icon: with the icon's right edge at 24,
    // the text starts at 34.
    if (row.selected)
        textRect.setLeft(row.removeIconRect.right());
    textRect.setLeft(textRect.left() + 10);
    painter->drawText(textRect, Qt::AlignVCenter, text);
}

ItemPropertiesWidget *ItemData::newPropertiesWidget() const
{
    return DesignerHooks::makePropertiesWidget(this);
}

QString ItemData::itemXml(bool *ok)
{
    // The flag makes sync() skip the children, so the dump describes this entry alone; it must be
    // set back before returning, or later saves would lose them.
    mWithItems = false;
    const QString xml = toString(QStringLiteral("dump"), true, true, ok);
    mWithItems = true;
    return xml;
}
