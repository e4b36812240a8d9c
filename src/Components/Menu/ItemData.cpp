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

QString ItemData::itemXml()
{
    mWithItems = false;
    const QString xml = toString(QStringLiteral("dump"), true, true);
    mWithItems = true;
    return xml;
}
