#include "MenuObjectItem.h"

#include "EntityLink.h"
#include "LocalizedMenuItemData.h"
#include "MObjectContext.h"

MOBJECT_REGISTER(MenuObjectItem)

MenuObjectItem::MenuObjectItem(QObject *parent)
    : ItemData(parent)
    , mLink(new EntityLink(this))
{
}

void MenuObjectItem::sync(MObjectContext *context)
{
    ItemData::sync(context);
    context->sync(QStringLiteral("lnk"), mLink);
}

LocalizedDataItem *MenuObjectItem::newLangData() const
{
    return new LocalizedMenuItemData;
}
