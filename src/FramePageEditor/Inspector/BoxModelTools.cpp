#include "BoxModelTools.h"

#include "src/Elements/BasicProperties/AnimationProperty.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/ComponentVerticalAlign.h"
#include "src/Elements/BasicProperties/ParallaxBackground.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataGeneric_nr.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"

namespace {

ComponentCssCustom *cssCustomOf(ItemGeneric *item)
{
    if (auto *component = qobject_cast<ItemComponent *>(item))
        return component->dataComponent() ? component->dataComponent()->cssCustom() : nullptr;
    if (auto *bloc = qobject_cast<ItemBlocContainer *>(item))
        return bloc->container() ? cssCustomOf(bloc->container()) : nullptr;
    auto *part = qobject_cast<DataGeneric_nr *>(item->data());
    return part ? part->cssCustom() : nullptr;
}

} // namespace

QList<QObject *> BoxModelTools::propertiesOfItems(const QList<QGraphicsItem *> &items, int kind)
{
    QList<QObject *> properties;
    for (QGraphicsItem *item : items) {
        if (QObject *property = propertyOfItem(item, kind))
            properties << property;
    }
    return properties;
}

QObject *BoxModelTools::propertyOfItem(QGraphicsItem *graphicsItem, int kind)
{
    auto *item = graphicsItem ? qobject_cast<ItemGeneric *>(graphicsItem->toGraphicsObject()) : nullptr;
    if (!item)
        return nullptr;
    auto *component = qobject_cast<ItemComponent *>(item);
    switch (kind) {
    case Margin:
        return component && component->dataComponent() ? component->dataComponent()->componentMargin() : nullptr;
    case VerticalAlign:
        return component && component->dataComponent() ? component->dataComponent()->verticalAlign() : nullptr;
    case Parallax: {
        auto *container = qobject_cast<ItemContainer *>(item);
        return container && container->containerData() ? container->containerData()->parallax() : nullptr;
    }
    case CssCustom:
        return cssCustomOf(item);
    case Animation:
        return component && component->dataComponent() ? component->dataComponent()->animation() : nullptr;
    default:
        return nullptr;
    }
}
