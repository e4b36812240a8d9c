#include "MenuObjectItem.h"

#include "LocalizedMenuItemData.h"
#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityLink.h"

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

void MenuObjectItem::paint(QPainter *painter, const QRect &rect, ItemWidget *row) const
{
    ItemData::paint(painter, rect, row);
}

ItemPropertiesWidget *MenuObjectItem::newPropertiesWidget() const
{
    return nullptr;
}

LocalizedMenuItemData *MenuObjectItem::labelData(const QString &lang)
{
    return qobject_cast<LocalizedMenuItemData *>(getLangData(lang, false));
}
