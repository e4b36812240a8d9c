#include "ItemData.h"

#include "MObject/MObjectContext.h"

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

void ItemData::paint(QPainter *, const QRect &, ItemWidget *) const
{
}

void ItemData::drawItemText(QPainter *, const QRect &, ItemWidget *, const QString &)
{
}

ItemPropertiesWidget *ItemData::newPropertiesWidget() const
{
    return nullptr;
}

QString ItemData::itemXml()
{
    mWithItems = false;
    const QString xml = toString(QStringLiteral("dump"), true, true);
    mWithItems = true;
    return xml;
}
