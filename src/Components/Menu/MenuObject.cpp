/*
 * Syncs the search option after the item tree and change counter of its base.
 */
#include "MenuObject.h"

#include "MObject/MObjectContext.h"

MenuObject::MenuObject(QObject *parent)
    : ItemDataContainer(parent)
{
}

void MenuObject::sync(MObjectContext *context)
{
    ItemDataContainer::sync(context);
    context->sync(QStringLiteral("has_search_engine"), mHasSearchEngine);
}
