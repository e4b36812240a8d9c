/*
 * Syncs the top-level items and the change counter as one object, and passes a language copy to
 * each top-level item, which then takes it to its own children.
 */
#include "ItemDataContainer.h"

#include "MObject/MObjectContext.h"

ItemDataContainer::ItemDataContainer(QObject *parent)
    : MObject(parent)
{
}

void ItemDataContainer::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("items"), mItems);
    context->sync(QStringLiteral("object_modif"), mObjectModif);
}

void ItemDataContainer::copyLangData(const QString &sourceCode, const QString &targetCode)
{
    const QList<ItemData *> children = mItems.list();
    for (ItemData *child : children)
        child->copyLangData(sourceCode, targetCode);
}
