// Installs, when the application object is built, how the model reaches the designer: the item
// each kind of element makes, the properties pane of each menu and form entry, what the model
// asks of an item, and the editor's current page, screen and language.

#include "src/Components/Anchor/ItemCompAnchor.h"
#include "src/Components/Audio/ItemCompAudio.h"
#include "src/Components/Button/ItemCompButton.h"
#include "src/Components/Button/ItemCompButtonV2.h"
#include "src/Components/Carousel/ItemCompCarousel.h"
#include "src/Components/CodeQR/ItemCompCodeQR.h"
#include "src/Components/Color/ItemCompColor.h"
#include "src/Components/Facebook/ItemCompFacebook.h"
#include "src/Components/Form/ItemCompContactForm.h"
#include "src/Components/Form/ItemFormCheckBoxPropertiesWidget.h"
#include "src/Components/Form/ItemFormComboBoxPropertiesWidget.h"
#include "src/Components/Form/ItemFormFileUploadPropertiesWidget.h"
#include "src/Components/Form/ItemFormLabelPropertiesWidget.h"
#include "src/Components/Form/ItemFormLineEditPropertiesWidget.h"
#include "src/Components/Form/ItemFormTextAreaPropertiesWidget.h"
#include "src/Components/Gallery/ItemCompGallery.h"
#include "src/Components/HtmlCode/ItemCompHtml.h"
#include "src/Components/Image/ItemCompImage.h"
#include "src/Components/Maps/ItemCompMaps.h"
#include "src/Components/Menu/ItemCompMenu.h"
#include "src/Components/Menu/ItemMenuPropertiesWidget.h"
#include "src/Components/Shop/ItemCompShop.h"
#include "src/Components/Spacer/ItemCompSpacer.h"
#include "src/Components/Spacer/ItemCompVerticalSpacer.h"
#include "src/Components/SubPage/DataCompSubPage.h"
#include "src/Components/SubPage/ItemCompSubPage.h"
#include "src/Components/Text/ItemCompText.h"
#include "src/Components/Video/ItemCompVideo.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/DataRowCommon.h"
#include "src/Elements/DataRowElement.h"
#include "src/Elements/DataRowJump.h"
#include "src/Elements/DataRowSpacer.h"
#include "src/Elements/DesignerHooks.h"
#include "ItemBloc.h"
#include "ItemBlocContainer.h"
#include "ItemComponent.h"
#include "ItemContainer.h"
#include "ItemPageLayout.h"
#include "ItemRow.h"
#include "ItemRowJump.h"
#include "ItemRowSpacer.h"
#include "PageLayoutScene.h"
#include "src/WebSynchronization/Renderer/WebRenderer.h"
#include "platform/log/Log.h"

#include <QCoreApplication>

#include <memory>

namespace {

// Registers a maker under a data class name. The lambda captures nothing, since the template
// argument fixes the item type; Item must be constructible without arguments, and whoever calls
// the maker receives a new object.
template<typename Item>
void makes(const char *dataClass)
{
    DesignerHooks::setItemMaker(dataClass, [] { return new Item; });
}

template<typename Widget>
void pane(const char *entryClass)
{
    DesignerHooks::setPropertiesWidgetMaker(entryClass, [] { return new Widget; });
}

// The queries hand over const objects while the cast to a non-const Item needs a non-const one,
// hence the const_cast. The result is null for a null object or one of another class, and the
// queries rely on that.
template<typename Item>
Item *itemAs(const QObject *object)
{
    return qobject_cast<Item *>(const_cast<QObject *>(object));
}

// The compiler checks the item class but not the string, so a renamed data class must be changed
// here by hand. DataPageLayout has no entry, because buildPageLayout creates its item itself.
void installMakers()
{
    makes<ItemCompAnchor>("DataCompAnchor");
    makes<ItemCompAudio>("DataCompAudio");
    makes<ItemCompButton>("DataCompButton");
    makes<ItemCompButtonV2>("DataCompButtonV2");
    makes<ItemCompCarousel>("DataCompCarousel");
    makes<ItemCompCodeQR>("DataCompCodeQR");
    makes<ItemCompColor>("DataCompColor");
    makes<ItemCompFacebook>("DataCompFacebook");
    makes<ItemCompContactForm>("DataCompContactForm");
    makes<ItemCompGallery>("DataCompGallery");
    makes<ItemCompHtml>("DataCompHtml");
    makes<ItemCompImage>("DataCompImage");
    makes<ItemCompMaps>("DataCompMaps");
    makes<ItemCompMenu>("DataCompMenu");
    makes<ItemCompShop>("DataCompShop");
    makes<ItemCompSpacer>("DataCompSpacer");
    makes<ItemCompVerticalSpacer>("DataCompVerticalSpacer");
    makes<ItemCompSubPage>("DataCompSubPage");
    makes<ItemCompText>("DataCompText");
    makes<ItemCompVideo>("DataCompVideo");
    makes<ItemBlocContainer>("DataBlocContainer");
    makes<ItemContainer>("DataContainer");
    makes<ItemRow>("DataRow");
    makes<ItemRowJump>("DataRowJump");
    makes<ItemRowSpacer>("DataRowSpacer");

    pane<ItemFormCheckBoxPropertiesWidget>("FormCheckBoxObjectItem");
    pane<ItemFormComboBoxPropertiesWidget>("FormComboBoxObjectItem");
    pane<ItemFormFileUploadPropertiesWidget>("FormFileUploadObjectItem");
    pane<ItemFormLabelPropertiesWidget>("FormLabelObjectItem");
    pane<ItemFormLineEditPropertiesWidget>("FormLineEditObjectItem");
    pane<ItemFormTextAreaPropertiesWidget>("FormTextAreaObjectItem");
    pane<ItemMenuPropertiesWidget>("MenuObjectItem");
}

// The item's own copy of the element's data. A copy that cannot be made is logged here and
// leaves the item without data, which the page's writer refuses: the save says so rather than
// leave the element out of the file.
template<typename Data>
Data *copyForItem(const Data *data, const DataGeneric *element)
{
    // The unique_ptr deletes a copy of the wrong type; release() comes only after the cast has
    // succeeded, and from then on the caller holds the object.
    std::unique_ptr<MObject> copy(data->tryClone());
    auto *typed = qobject_cast<Data *>(copy.get());
    if (!typed) {
        SLLOG(LogProjectFailure) << QStringLiteral("The editor could not copy the data of")
                                 << QString::fromUtf8(data->classNameLowLevel()) << element->elementId();
        return nullptr;
    }
    copy.release();
    return typed;
}

// Makes the item, gives it a copy of the data and then the Bootstrap settings. When the element is
// no DataComponent or the item no ItemComponent, the item is returned as made, possibly null.
ItemGeneric *buildComponent(DataGeneric *element)
{
    auto *data = qobject_cast<DataComponent *>(element);
    ItemGeneric *created = element->newItem();
    auto *item = qobject_cast<ItemComponent *>(created);
    if (!data || !item)
        return created;
    item->setDataComponent(copyForItem(data, element));
    // Read from the element itself and not from the copy, so it does not depend on the copy having
    // been made.
    item->loadBootstrapFromData(data);
    return item;
}

// Builds the row item and, through buildItem, the items of its elements, then empties the data
// row. The row's own settings are copied, but component objects move over to their items, so the
// data row cannot be built from a second time with the same result.
ItemGeneric *buildRow(DataGeneric *element)
{
    auto *data = qobject_cast<DataRow *>(element);
    ItemGeneric *created = element->newItem();
    auto *item = qobject_cast<ItemRow *>(created);
    if (!data || !item)
        return created;
    item->setData(copyForItem(data->rowData(), element));
    // A list of its own, so that removeFromContainer below can change the row's list without
    // disturbing this loop.
    const QList<DataRowElement *> children = data->elements();
    for (DataRowElement *child : children) {
        ItemGeneric *built = child->buildItem();
        auto *elementItem = qobject_cast<ItemRowElement *>(built);
        // A child that yields no row element is dropped; delete accepts null, so a failed build
        // needs no separate test.
        if (!elementItem) {
            delete built;
            continue;
        }
        item->appendElement(elementItem);
        auto *component = qobject_cast<DataComponent *>(child);
        auto *componentItem = qobject_cast<ItemComponent *>(elementItem);
        if (!component || !componentItem)
            continue;
        // The item keeps the component object itself; its copy is released.
        component->removeFromContainer();
        component->setParentGeneric(nullptr);
        componentItem->setDataComponent(component);
    }
    data->elementList().clear();
    return item;
}

// Same pattern as buildRow one level up: the box gets a copy of its own data, the rows build
// themselves and the source is emptied. Nested boxes take the same path, since buildBlocContainer
// calls buildItem on its inner container.
ItemGeneric *buildContainer(DataGeneric *element)
{
    auto *data = qobject_cast<DataContainer *>(element);
    ItemGeneric *created = element->newItem();
    auto *item = qobject_cast<ItemContainer *>(created);
    if (!data || !item)
        return created;
    item->setData(copyForItem(data->containerData(), element));
    const QList<DataRowCommon *> children = data->rows();
    for (DataRowCommon *row : children) {
        ItemGeneric *built = row->buildItem();
        if (auto *rowItem = qobject_cast<ItemRowCommon *>(built))
            item->appendRow(rowItem);
        else
            delete built;
    }
    // The rows' content now lives in the items.
    data->rowList().clear();
    return item;
}

// No copy of the data is made at this level: the bloc takes its Bootstrap settings, and its inner
// container is built as an item that gets its own copy.
ItemGeneric *buildBlocContainer(DataGeneric *element)
{
    auto *data = qobject_cast<DataBlocContainer *>(element);
    ItemGeneric *created = element->newItem();
    auto *item = qobject_cast<ItemBlocContainer *>(created);
    if (!data || !item)
        return created;
    item->loadBootstrapFromData(data);
    ItemGeneric *inner = data->container()->buildItem();
    if (auto *containerItem = qobject_cast<ItemContainer *>(inner))
        item->setContainer(containerItem);
    else
        delete inner;
    return item;
}

// The root of the build: containers build rows, and rows build their elements, through buildItem.
// The item is made directly, after the type test, so a wrong element gives null. The container
// list itself is not cleared here, unlike the lists of rows and elements below it.
ItemGeneric *buildPageLayout(DataGeneric *element)
{
    auto *data = qobject_cast<DataPageLayout *>(element);
    if (!data)
        return nullptr;
    auto *item = new ItemPageLayout;
    const QList<DataContainer *> children = data->containers();
    for (DataContainer *container : children) {
        ItemGeneric *built = container->buildItem();
        if (auto *containerItem = qobject_cast<ItemContainer *>(built))
            item->appendContainer(containerItem);
        else
            delete built;
    }
    return item;
}

// A jump carries only Bootstrap settings over to its item; no data is copied.
ItemGeneric *buildRowJump(DataGeneric *element)
{
    ItemGeneric *item = element->newItem();
    if (item)
        item->loadBootstrapFromData(element);
    return item;
}

ItemGeneric *buildRowSpacer(DataGeneric *element)
{
    auto *data = qobject_cast<DataRowSpacer *>(element);
    ItemGeneric *item = element->newItem();
    if (item && data)
        item->setData(copyForItem(data->spacerData(), element));
    return item;
}

// Runs the common component build first, so that the item has its data and settings before
// loadSubPage is called with the element.
ItemGeneric *buildSubPage(DataGeneric *element)
{
    ItemGeneric *item = buildComponent(element);
    auto *subPageItem = qobject_cast<ItemCompSubPage *>(item);
    auto *data = qobject_cast<DataCompSubPage *>(element);
    if (subPageItem && data)
        subPageItem->loadSubPage(data);
    return item;
}

// Components share buildComponent under their base class name; the sub page has an entry of its
// own because its item must also load a page.
void installBuilders()
{
    DesignerHooks::setItemBuilder("DataComponent", &buildComponent);
    DesignerHooks::setItemBuilder("DataCompSubPage", &buildSubPage);
    DesignerHooks::setItemBuilder("DataRow", &buildRow);
    DesignerHooks::setItemBuilder("DataContainer", &buildContainer);
    DesignerHooks::setItemBuilder("DataBlocContainer", &buildBlocContainer);
    DesignerHooks::setItemBuilder("DataPageLayout", &buildPageLayout);
    DesignerHooks::setItemBuilder("DataRowJump", &buildRowJump);
    DesignerHooks::setItemBuilder("DataRowSpacer", &buildRowSpacer);
}

// The queries take plain QObjects, and the lambdas turn them into items. An object of an
// unexpected class gets a neutral answer: false, null, or a weight of 0.
void installQueries()
{
    DesignerHooks::ItemQueries queries;
    queries.isVisibleOnScreen = [](const QObject *object, int screen) {
        ItemGeneric *item = itemAs<ItemGeneric>(object);
        return item && item->isVisibleOnScreen(screen);
    };
    queries.parentContainer = [](const QObject *object) -> const QObject * {
        // Row elements and rows reach their container through different methods, so both classes
        // are tried; other objects have none to report.
        if (const ItemRowElement *element = itemAs<ItemRowElement>(object))
            return element->parentContainer();
        if (const ItemRowCommon *row = itemAs<ItemRowCommon>(object))
            return row->parentContainerItem();
        return nullptr;
    };
    queries.weight = [](const QObject *object, int screen) {
        ItemBloc *bloc = itemAs<ItemBloc>(object);
        return bloc ? bloc->weight(screen) : 0;
    };
    queries.parentGeneric = [](const QObject *object) -> QObject * {
        const ItemGeneric *item = itemAs<ItemGeneric>(object);
        return item ? item->parentGeneric() : nullptr;
    };
    queries.containerData = [](const QObject *object) -> DataContainer_nr * {
        const ItemContainer *container = itemAs<ItemContainer>(object);
        return container ? container->containerData() : nullptr;
    };
    DesignerHooks::setItemQueries(queries);
}

void installDesignerHooks()
{
    installMakers();
    installBuilders();
    installQueries();
    DesignerHooks::setCurrentScreen(&PageLayoutScene::currentScreen);
    DesignerHooks::setCurrentLanguage([] {
        // Looked up at each call and not at installation, which runs while the application object
        // is being built; without a manager the language is an empty string.
        CurrentPageManager *manager = CurrentPageManager::instance();
        return manager ? manager->lang() : QString();
    });
    DesignerHooks::setCurrentPage([] {
        CurrentPageManager *manager = CurrentPageManager::instance();
        return manager ? manager->currentPage() : nullptr;
    });
    DesignerHooks::setHtmlRenderer(&WebRenderer::render);
}

} // namespace

// Qt runs the function from the QCoreApplication constructor, so no code here calls it, and it
// must not rely on anything that is set up after the application object.
Q_COREAPP_STARTUP_FUNCTION(installDesignerHooks)
