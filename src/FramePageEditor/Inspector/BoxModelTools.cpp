/*
 * Finds the property record of a given kind for a scene item or for a data object. For an item,
 * the container record is asked first, then the component data through propertyOfData, and custom
 * CSS has one more fallback after that. Null means that the element does not carry the kind, and
 * both the list lookup and the yes/no query are built on that null. Which component class offers
 * which record is decided by chains of casts, so a new component class has to be considered in
 * each chain.
 */
#include "BoxModelTools.h"

#include "src/Components/Audio/DataCompAudio.h"
#include "src/Components/Button/DataCompButton.h"
#include "src/Components/Button/DataCompButtonV2.h"
#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Color/DataCompColor.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Components/HtmlCode/DataCompHtml.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Maps/DataCompMaps.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Components/Video/DataCompVideo.h"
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

// Brings the two item types that stand for a container down to one record: an ItemContainer gives
// its own, an ItemBlocContainer that of its container(). The result is null for other items and
// for a bloc without a container, so callers must test it.
DataContainer_nr *containerRecordOf(ItemGeneric *item)
{
    if (auto *container = qobject_cast<ItemContainer *>(item))
        return container->containerData();
    if (auto *bloc = qobject_cast<ItemBlocContainer *>(item))
        return bloc->container() ? bloc->container()->containerData() : nullptr;
    return nullptr;
}

// The component must not be null, because the last line dereferences it without a test.
ComponentMargin *externalMarginOf(DataComponent *component)
{
    if (auto *text = qobject_cast<DataCompText *>(component))
        return text->externalMargin();
    if (auto *image = qobject_cast<DataCompImage *>(component))
        return image->externalMargin();
    if (auto *video = qobject_cast<DataCompVideo *>(component))
        return video->externalMargin();
    if (auto *carousel = qobject_cast<DataCompCarousel *>(component))
        return carousel->externalMargin();
    if (auto *gallery = qobject_cast<DataCompGallery *>(component))
        return gallery->externalMargin();
    if (auto *form = qobject_cast<DataCompContactForm *>(component))
        return form->externalMargin();
    if (auto *color = qobject_cast<DataCompColor *>(component))
        return color->externalMargin();
    if (auto *shop = qobject_cast<DataCompShop *>(component))
        return shop->externalMargin();
    if (auto *maps = qobject_cast<DataCompMaps *>(component))
        return maps->externalMargin();
    if (auto *button = qobject_cast<DataCompButton *>(component))
        return button->externalMargin();
    if (auto *button = qobject_cast<DataCompButtonV2 *>(component))
        return button->externalMargin();
    // A menu has to be answered before the fallback below, which would otherwise hand out its
    // componentMargin().
    if (qobject_cast<DataCompMenu *>(component))
        return nullptr;
    // A kind outside the table that keeps a margin among its members pads with it.
    return component->componentMargin();
}

// A shop fills its column and the kinds not listed have no alignment of their own.
bool isVerticallyAligned(DataComponent *component)
{
    return qobject_cast<DataCompText *>(component) || qobject_cast<DataCompColor *>(component)
           || qobject_cast<DataCompMaps *>(component) || qobject_cast<DataCompButton *>(component)
           || qobject_cast<DataCompButtonV2 *>(component) || qobject_cast<DataCompAudio *>(component)
           || qobject_cast<DataCompVideo *>(component) || qobject_cast<DataCompCarousel *>(component)
           || qobject_cast<DataCompGallery *>(component) || qobject_cast<DataCompContactForm *>(component)
           || qobject_cast<DataCompImage *>(component) || qobject_cast<DataCompMenu *>(component)
           || qobject_cast<DataCompHtml *>(component);
}

} // namespace

// Null and data objects that are not components both give null, since qobject_cast yields null for
// either. Parallax and BackgroundFluid have no case here and end in the default; propertyOfItem
// reads them from container records.
QObject *BoxModelTools::propertyOfData(int kind, QObject *data)
{
    auto *component = qobject_cast<DataComponent *>(data);
    if (!component)
        return nullptr;
    switch (kind) {
    case ExternalMargin:
        return externalMarginOf(component);
    // Among components only text answers for InternalMargin, and the same holds for Background
    // below.
    case InternalMargin:
        if (auto *text = qobject_cast<DataCompText *>(component))
            return text->internalMargin();
        return nullptr;
    case Background:
        if (auto *text = qobject_cast<DataCompText *>(component))
            return text->background();
        return nullptr;
    case Border:
        if (auto *image = qobject_cast<DataCompImage *>(component))
            return image->border();
        if (auto *text = qobject_cast<DataCompText *>(component))
            return text->border();
        if (auto *color = qobject_cast<DataCompColor *>(component))
            return color->border();
        return nullptr;
    case VerticalAlign:
        // The class is tested first because verticalAlign() can be called on any DataComponent. A
        // shop therefore gives null here although the accessor exists for it.
        return isVerticallyAligned(component) ? component->verticalAlign() : nullptr;
    case CssCustom:
        return component->cssCustom();
    case Animation:
        // animation() also belongs to the base class, so this test alone limits the kind to images
        // and texts.
        if (qobject_cast<DataCompImage *>(component) || qobject_cast<DataCompText *>(component))
            return component->animation();
        return nullptr;
    default:
        return nullptr;
    }
}

// Items without the record are skipped rather than stored as null, so a position in the result
// does not match a position in the items. Three items of which the second lacks the kind give a
// list of two.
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
    // toGraphicsObject() returns null for an item that is not a QGraphicsObject, and qobject_cast
    // passes that null on, so plain graphics items end here as a null item does.
    auto *item = graphicsItem ? qobject_cast<ItemGeneric *>(graphicsItem->toGraphicsObject()) : nullptr;
    if (!item)
        return nullptr;
    // For an ItemBlocContainer this stays null while the record below may be set. That difference
    // is what limits Parallax and BackgroundFluid to ItemContainer.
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
    // From this case on the record alone is enough, so an ItemBlocContainer answers with the
    // records of its container.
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
    // InternalMargin, VerticalAlign, CssCustom and Animation take nothing from the container
    // record at this step. CssCustom comes back to it at the end.
    default:
        break;
    }
    if (found)
        return found;
    // The same kind is now looked up in the component's data. A Background request for a text
    // component finds nothing in the switch, since it has no container record, and is answered
    // here.
    if (auto *component = qobject_cast<ItemComponent *>(item))
        found = propertyOfData(kind, component->dataComponent());
    // CssCustom is the one kind with a further source, so the others return here even when nothing
    // was found.
    if (found || kind != CssCustom)
        return found;
    if (record)
        return record->cssCustom();
    // Last resort for items that have neither a container record nor component CSS. Data of
    // another type makes the cast null, and so the result.
    auto *part = qobject_cast<DataGeneric_nr *>(item->data());
    return part ? part->cssCustom() : nullptr;
}
