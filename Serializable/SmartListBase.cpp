/*
 * Hands items from one owning list to another through links kept in the item.
 */
#include "SmartListBase.h"

#include "Serializable.h"

SmartListBase::~SmartListBase() = default;

void SmartListBase::adopt(Serializable *item)
{
    // Must come first: the assignment below overwrites the link to the old list.
    if (item->hasValidSmartListParent() && item->mSmartListParent != this)
        item->mSmartListParent->removeFromList(item);
    item->mSmartListParent = this;
    item->mSmartListSelf = item;
}

Serializable *SmartListBase::newInstance(const QString &className)
{
    return Serializable::newInstance(className);
}
