#include "BoxModelTools.h"

#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Elements/BasicProperties/AnimationProperty.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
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

DataContainer_nr *containerRecordOf(ItemGeneric *item)
{
    if (auto *container = qobject_cast<ItemContainer *>(item))
        return container->containerData();
    if (auto *bloc = qobject_cast<ItemBlocContainer *>(item))
        return bloc->container() ? bloc->container()->containerData() : nullptr;
    return nullptr;
}

} // namespace

QObject *BoxModelTools::propertyOfData(int kind, QObject *data)
{
    auto *component = qobject_cast<DataComponent *>(data);
    if (!component)
        return nullptr;
    switch (kind) {
    case ExternalMargin:
        if (auto *form = qobject_cast<DataCompContactForm *>(component))
            return form->externalMargin();
        if (qobject_cast<DataCompMenu *>(component))
            return nullptr;
        // Kinds without an accessor of their own keep their margin among their members.
        return component->componentMargin();
    case VerticalAlign:
        // A shop fills its column: it is never aligned.
        return qobject_cast<DataCompShop *>(component) ? nullptr : component->verticalAlign();
    case CssCustom:
        return component->cssCustom();
    case Animation:
        return qobject_cast<DataCompShop *>(component) || qobject_cast<DataCompMenu *>(component)
                   || qobject_cast<DataCompContactForm *>(component)
                   ? nullptr
                   : component->animation();
    default:
        return nullptr;
    }
}

QList<QObject *> BoxModelTools::propertiesOfItems(const QList<QGraphicsItem *> &items, int kind)
{
    QList<QObject *> properties;
    for (QGraphicsItem *item : items) {
        if (QObject *property = propertyOfItem(item, kind))
            properties << property;
    }
    return properties;
}

bool BoxModelTools::hasProperty(int kind, QGraphicsItem *item)
{
    return propertyOfItem(item, kind) != nullptr;
}

QObject *BoxModelTools::propertyOfItem(QGraphicsItem *graphicsItem, int kind)
{
    auto *item = graphicsItem ? qobject_cast<ItemGeneric *>(graphicsItem->toGraphicsObject()) : nullptr;
    if (!item)
        return nullptr;
    auto *container = qobject_cast<ItemContainer *>(item);
    DataContainer_nr *record = containerRecordOf(item);
    QObject *found = nullptr;
    switch (kind) {
    case Parallax:
        found = container && record ? record->parallax() : nullptr;
        break;
    case BackgroundFluid:
        found = container && record ? record->backgroundFluid() : nullptr;
        break;
    case Background:
        found = record ? record->background() : nullptr;
        break;
    case ExternalMargin:
        // A container's outer margin is saved as its "internal_margin".
        found = record ? record->internalMargin() : nullptr;
        break;
    case Border:
        found = record ? record->border() : nullptr;
        break;
    default:
        break;
    }
    if (found)
        return found;
    if (auto *component = qobject_cast<ItemComponent *>(item))
        found = propertyOfData(kind, component->dataComponent());
    if (found || kind != CssCustom)
        return found;
    if (record)
        return record->cssCustom();
    auto *part = qobject_cast<DataGeneric_nr *>(item->data());
    return part ? part->cssCustom() : nullptr;
}
