/*
 * Keeps a row's XML text as the source and a parsed item as its painting copy: syncWithData must
 * run after the text changes, and until it has loaded an item the row paints nothing.
 */
#include "ItemWidget.h"

#include "ItemViewport.h"
#include "MObject/MObject.h"
#include "src/Components/Menu/ItemData.h"

#include <QPainter>

#include <memory>

ItemWidget::ItemWidget(ItemViewport *view)
    : ItemWidgetTemplate<ItemWidget>(view)
{
}

ItemWidget::~ItemWidget()
{
    delete mData;
}

ItemViewport *ItemWidget::view() const
{
    return static_cast<ItemViewport *>(viewCommon());
}

void ItemWidget::syncWithData()
{
    delete mData;
    MObject *loaded = MObject::newInstanceFromXmlData(mXml);
    // The text may load as another kind of object; the cast then gives null and the object is
    // deleted here.
    mData = qobject_cast<ItemData *>(loaded);
    if (!mData)
        delete loaded;
    update();
}

ItemPropertiesWidget *ItemWidget::newPropertiesWidget() const
{
    // A separate copy, destroyed on return, so the painting copy is left alone.
    std::unique_ptr<MObject> loaded(MObject::newInstanceFromXmlData(mXml));
    auto *item = qobject_cast<ItemData *>(loaded.get());
    return item ? item->newPropertiesWidget() : nullptr;
}

void ItemWidget::paintData(QPainter *painter)
{
    if (!mData)
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    ItemData::RowState state;
    state.selected = isSelected();
    state.hovered = isHovered();
    state.removable = canRemove();
    state.canAddChild = canAddChild();
    state.removeIconRect = removeIconRect();
    state.addIconRect = addIconRect();
    mData->paint(painter, rowRect(), state);
    painter->restore();
}
