/*
 * Keeps the page being edited as a tree of graphics items under one root item, lays it out at the
 * width of the current screen, paints the backgrounds and overlays around it, and hands mouse, key
 * and drag events to the input controller. A page announced by CurrentPageManager goes through
 * onPageOpen to createSceneFromPage, which builds the tree from the page's data; save walks the
 * tree again to write it out. Edits end in commit, which records an undo state and marks the page
 * modified. Undo states are texts made by sceneState, and restoreSceneState turns one back into a
 * page and rebuilds the tree the same way. Both painting passes rely on mPageRect, so a change of
 * the scene's size has to be followed by computePageRect.
 */
#include "PageLayoutScene.h"

#include "BSEditorSelection.h"
#include "BScreenDefinition.h"
#include "ContextDisplayLayout.h"
#include "DroppingIndicator.h"
#include "DroppingManager.h"
#include "ItemComponent.h"
#include "ItemComponentWebView.h"
#include "ItemContainer.h"
#include "ItemPageLayout.h"
#include "ItemRow.h"
#include "ItemRowCommon.h"
#include "src/FramePageEditor/BSLayoutDesigner/MimeDragDrop/MimeDragDropManager.h"
#include "PageLayoutEditor.h"
#include "ResizerBlocIndicator.h"
#include "ResizerBlocPartitionerIndicator.h"
#include "SceneFontFollower.h"
#include "SceneInputController.h"
#include "SceneState.h"
#include "UndoStackScene.h"
#include "MObject/MObjectListSerializer.h"
#include "Serializable/XmlDocument.h"
#include "platform/log/Log.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/Elements/DataContainer.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/ProjectUserSettings.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataRowCommon_nr.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Elements/DataGeneric_nr.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/ItemExplorerBSModifier.h"
#include "src/Elements/ItemGenericExplorer.h"
#include "src/FramePageEditor/SearchManager/SearchGlobalHandler.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"
#include "src/WebSynchronization/Renderer/ItemContainerPainterHelper.h"
#include "src/common/Theme/GuiTheme.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Utils/TimeUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

// Shared by all scenes, so that a new scene starts on the screen last set by setBScreen. -1 means
// that none has been set yet.
int PageLayoutScene::sBScreen = -1;

namespace {

// Null for a null item, for a plain QGraphicsItem that is no QGraphicsObject, and for a graphics
// object of another class, so callers can pass whatever the scene returns.
ItemGeneric *elementOf(QGraphicsItem *item)
{
    return item ? qobject_cast<ItemGeneric *>(item->toGraphicsObject()) : nullptr;
}

// Keeps the order of the input, on which the stacking order seen by the callers depends.
QList<ItemGeneric *> elementsOf(const QList<QGraphicsItem *> &items)
{
    QList<ItemGeneric *> elements;
    for (QGraphicsItem *item : items) {
        if (ItemGeneric *element = elementOf(item))
            elements << element;
    }
    return elements;
}

// Stays at -1 when no width is written for the screen; setLayoutWidth ignores such a width, so the
// result can be passed on unchecked.
int editorWidthOf(int screen)
{
    int width = -1;
    BScreenDefinition::editorWidth(qobject_cast<QApplication *>(QCoreApplication::instance()), screen, &width,
                                   nullptr);
    return width;
}

// The screen up to which a row or a container stacks its children; -1 for none.
int cascadingLimitOf(ItemGeneric *item)
{
    if (const auto *row = qobject_cast<DataRowCommon_nr *>(item->data()))
        return row->bootstrapProperties().cascading();
    if (const auto *container = qobject_cast<DataContainer_nr *>(item->data()))
        return container->bootstrapProperties().cascading();
    return -1;
}

// The class of a dump, and of every object of a list dump. The text may come from any program.
QStringList classNamesOfXml(const QString &xml)
{
    // Gives an empty list for text that cannot be read as a dump, which canAddXml takes as holding
    // no container.
    XmlDocument document;
    if (!MObject::readDocument(xml, &document))
        return QStringList();
    const XmlElement root = document.documentElement();
    QStringList names{root.attribute(QStringLiteral("class"))};
    if (root.tagName() != QLatin1String("dump") || names.first() != QLatin1String("MObjectListSerializer"))
        return names;
    // The objects sit two levels below the root: its children are lists, and their children are
    // the entries. A list dump of two containers thus gives MObjectListSerializer, DataContainer,
    // DataContainer.
    for (XmlElement list = root.firstChildElement(); !list.isNull(); list = list.nextSiblingElement()) {
        for (XmlElement entry = list.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement())
            names << entry.attribute(QStringLiteral("class"));
    }
    return names;
}

} // namespace

// Builds the helpers before connecting to the managers, whose slots use them. The scene has no
// view yet at this point, since PageLayoutEditor attaches itself once this member exists, so
// layoutEditor() is null here.
PageLayoutScene::PageLayoutScene(QObject *parent)
    : QGraphicsScene(parent)
    , mDroppingManager(new DroppingManager(this))
    , mDisplayContext(new ContextDisplayLayout(this))
{
    // Items move and resize all the time.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    // May still be -1 here; onOpenProject sets a real screen through setBScreen.
    mDisplayContext->setScreen(sBScreen);

    mInput = new SceneInputController(this);
    setBackgroundBrush(QBrush(GuiTheme::colorCharcoal()));

    mSelection = new BSEditorSelection(this);
    connect(mSelection, &BSEditorSelection::elementsRemoved, this, &PageLayoutScene::onElementsRemoved);

    // The three indicators are scene items outside the page's tree: clearScene deletes the root
    // item and leaves them in place for the next page.
    mDropIndicator = new DroppingIndicator;
    addItem(mDropIndicator);
    mDroppingManager->setIndicator(mDropIndicator);
    mResizer = new ResizerBlocIndicator;
    addItem(mResizer);
    mPartitioner = new ResizerBlocPartitionerIndicator;
    addItem(mPartitioner);

    mBackgroundPainter = new ItemContainerPainterHelper(this);
    mBackgroundPainter->setNotifyTarget(this, SLOT(update()));

    // onResizeEvent restarts this timer at each resize, so the layout is redone once, 200 ms after
    // the last one of a series.
    mResizeTimer.setInterval(200);
    mResizeTimer.setSingleShot(true);
    connect(&mResizeTimer, &QTimer::timeout, this, &PageLayoutScene::onResizeEventFinished);

    mUndoStack = new UndoStackScene(this);

    CurrentPageManager *manager = CurrentPageManager::instance();
    connect(manager, qOverload<Page *>(&CurrentPageManager::pageOpened), this, &PageLayoutScene::onPageOpen);
    // The slot answers through reference arguments that the emitter reads right after the signal,
    // so it has to run inside the emit.
    connect(manager, &CurrentPageManager::sig_ConfirmationClosingCurrentPage, this,
            &PageLayoutScene::onConfirmationClosingCurrentPage, Qt::DirectConnection);
    connect(
        manager, &CurrentPageManager::savePageRequested, this,
        [this](bool &saved, QString &why) {
            // The slot lowers the flag on failure and leaves it alone on success, so a failure
            // reported by another receiver is kept. The emitter has to start it at true.
            if (!save(&why))
                saved = false;
        },
        Qt::DirectConnection);
    connect(manager, qOverload<const QString &>(&CurrentPageManager::langChanged), this,
            [this](const QString &lng) { setSceneLang(lng); });
    connect(manager, &CurrentPageManager::bsEditorDatasReady, this, &PageLayoutScene::onOpenProject);
    connect(manager, &CurrentPageManager::bsEditorIsAboutToClose, this, &PageLayoutScene::onProjectIsAboutToClose);
    SearchGlobalHandler *search = SearchGlobalHandler::instance();
    connect(search, &SearchGlobalHandler::modified, this, &PageLayoutScene::onSearchFilterChanged);
    connect(search, &SearchGlobalHandler::requestMarkingComponents, this, &PageLayoutScene::onMarkComponensForSearch);

    // Gives the view 50 ms after a rebuild before onRedrawScene turns its updates on again and
    // applies the pending scroll position.
    mRedrawTimer.setInterval(50);
    mRedrawTimer.setSingleShot(true);
    connect(&mRedrawTimer, &QTimer::timeout, this, &PageLayoutScene::onRedrawScene);

    // A provisional size, replaced once setLayoutWidth gets the width of a screen.
    setSceneRect(0, 0, 100, 100);
    connect(this, qOverload<int>(&PageLayoutScene::bscrenChanged), this, &PageLayoutScene::onScreenChange);
    search->reset();
}

PageLayoutScene::~PageLayoutScene()
{
    // The import is stopped and waited for first, so that it does not run on while the items and
    // the controller are being taken down.
    if (ResourcesImporter *importer = mInput->importer())
        importer->stopAndWait();
    // The items hold pointers into the selection and the display context, children of the
    // scene that QObject would delete first.
    clear();
}

int PageLayoutScene::bScreen() const
{
    return mDisplayContext->screen();
}

// Static, so it answers without a scene. It is the screen last passed to setBScreen on whichever
// scene, while bScreen() reads this scene's own display context.
int PageLayoutScene::currentScreen()
{
    return sBScreen;
}

bool PageLayoutScene::isExplodedView() const
{
    return mDisplayContext->isExplodedView();
}

ResizerBlocIndicator *PageLayoutScene::resizer() const
{
    return mResizer;
}

ResizerBlocPartitionerIndicator *PageLayoutScene::partitioner() const
{
    return mPartitioner;
}

ItemContainerPainterHelper *PageLayoutScene::backgroundPainter() const
{
    return mBackgroundPainter;
}

Page *PageLayoutScene::page() const
{
    return mPage;
}

ItemGeneric *PageLayoutScene::hoveredItem() const
{
    return mHoveredItem;
}

ItemPageLayout *PageLayoutScene::rootItem() const
{
    return mRootItem;
}

DroppingManager *PageLayoutScene::droppingManager() const
{
    return mDroppingManager;
}

bool PageLayoutScene::isDragInProgress() const
{
    return mInput->isDragInProgress();
}

bool PageLayoutScene::isSubPage() const
{
    return mPage && mPage->isSubPage();
}

// Looks at the first view alone. Null while no view is attached or when that view is of another
// class, so callers check it before use.
PageLayoutEditor *PageLayoutScene::layoutEditor() const
{
    const QList<QGraphicsView *> all = views();
    return all.isEmpty() ? nullptr : qobject_cast<PageLayoutEditor *>(all.first());
}

// True for the display filters and for the marking of search results alike. Pasting, and undo and
// redo in the editor, are refused meanwhile.
bool PageLayoutScene::hasActiveFilter() const
{
    return mFilterState.isFiltering() || SearchGlobalHandler::instance()->mustMarkComponents();
}

// Computes mPageRect, the page with the margins shown beside it. It returns false and leaves the
// old rectangle when there is no visible editor to measure against.
bool PageLayoutScene::computePageRect()
{
    PageLayoutEditor *editor = layoutEditor();
    if (!editor || !editor->isVisible())
        return false;
    const QRectF scene = sceneRect();
    int maxWidth = -1;
    BScreenDefinition::editorWidth(qobject_cast<QApplication *>(QCoreApplication::instance()),
                                   mDisplayContext->screen(), nullptr, &maxWidth);
    // Half of the room left beside the page, at least 0. With a maximum width of 1400 and a scene
    // from 0 to 1000 it is 200, and the page rectangle then runs from -190 to 1190, 10 px being
    // kept free at each end.
    const int spare = qMax(0, int((maxWidth - scene.width()) * 0.5));
    int right = int(scene.right() + spare - 10);
    // A hidden vertical scroll bar has its width taken off the right edge, as the bar itself takes
    // up that room when it shows.
    if (!editor->verticalScrollBar()->isVisible())
        right -= editor->verticalScrollBar()->sizeHint().width();
    mPageRect = scene;
    mPageRect.setLeft(scene.left() - spare + 10);
    mPageRect.setRight(right);
    return true;
}

// Topmost items come first. Searches through this list, such as scrollToFirstFilteredItem, follow
// that order and not the order of the page's data.
QList<ItemGeneric *> PageLayoutScene::elementItems() const
{
    return elementsOf(items(Qt::DescendingOrder));
}

QList<ItemGeneric *> PageLayoutScene::elementItemsIn(const QPointF &pos, Qt::ItemSelectionMode mode,
                                                     Qt::SortOrder order, const QTransform &transform) const
{
    return elementsOf(items(pos, mode, order, transform));
}

// Falls back on the containers when no element lies under the point. A fluid background is painted
// across the margins, beyond the container's own rectangle, so there the height alone decides
// which container is meant.
QList<ItemGeneric *> PageLayoutScene::elementItemsAt(const QPointF &pos) const
{
    const QList<ItemGeneric *> found = elementItemsIn(pos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    if (!found.isEmpty() || !mRootItem)
        return found;
    const QList<ItemContainer *> containers = mRootItem->containers();
    for (ItemContainer *container : containers) {
        if (!container->hasFluidBackground())
            continue;
        const QRectF band = container->mapRectToScene(container->localRect());
        // Both bounds are exclusive, so a point exactly on the border between two containers
        // belongs to neither.
        if (pos.y() > band.top() && pos.y() < band.bottom())
            return {container};
    }
    return {};
}

QList<ItemGeneric *> PageLayoutScene::selectedElementItems() const
{
    return elementsOf(selectedItems());
}

QList<ItemComponent *> PageLayoutScene::componentItems() const
{
    QList<ItemComponent *> components;
    const QList<ItemGeneric *> all = elementItems();
    for (ItemGeneric *item : all) {
        if (auto *component = qobject_cast<ItemComponent *>(item))
            components << component;
    }
    return components;
}

// Passes -1 instead of a screen number. setBScreen calls this before and after a change of screen
// and counts on the answer following the current one.
QList<ItemComponent *> PageLayoutScene::visibleComponentItems() const
{
    QList<ItemComponent *> visible;
    const QList<ItemComponent *> all = componentItems();
    for (ItemComponent *component : all) {
        if (component->isVisibleOnScreenWithParents(-1))
            visible << component;
    }
    return visible;
}

// Returns the top of each hidden branch: the descendants of a hidden item are left out because
// their own parent is hidden too. An item without a parent element is left out as well.
QList<ItemGeneric *> PageLayoutScene::hiddenItemsWithVisibleParent() const
{
    QList<ItemGeneric *> hidden;
    const QList<ItemGeneric *> all = elementItems();
    for (ItemGeneric *item : all) {
        if (item->isVisibleOnScreenWithParents(-1))
            continue;
        ItemGeneric *parent = item->parentGeneric();
        if (parent && parent->isVisibleOnScreenWithParents(-1))
            hidden << item;
    }
    return hidden;
}

bool PageLayoutScene::hasElementOfClass(const QString &className) const
{
    const QList<ItemGeneric *> all = elementItems();
    for (ItemGeneric *item : all) {
        if (item->dataClassNameString() == className)
            return true;
    }
    return false;
}

// Lays the whole page out at a new width. A width of 0 or less changes nothing, which covers the
// -1 of editorWidthOf. Without a root item the scene's width is still set, ready for the next
// page.
void PageLayoutScene::setLayoutWidth(int width, bool relayoutFlag)
{
    if (width <= 0)
        return;
    QRectF rect = sceneRect();
    rect.setWidth(width);
    // Set before the layout, since relayoutPage places the root at the left of the scene
    // rectangle.
    setSceneRect(rect);
    if (!mRootItem)
        return;
    mRootItem->setWidth(width);
    relayoutPage(relayoutFlag);
    // Heights follow from the widths just given to the containers, so they are updated after the
    // relayout.
    mRootItem->updateAllHeights();
    computePageRect();
}

void PageLayoutScene::relayoutPage(bool flag)
{
    if (!mRootItem)
        return;
    // The flag goes to the containers unchanged. The switches of exploded view and of the display
    // filters pass true, and plain changes of width pass false.
    mRootItem->layoutContainers(flag);
    mRootItem->setX(sceneRect().left());
}

// Takes the width from the scene instead of changing it, which suits a resize of the window: the
// screen stays the same and the items are laid out again within it.
void PageLayoutScene::computeAllLayoutScene()
{
    if (!mRootItem)
        return;
    mRootItem->setWidth(int(sceneRect().width()));
    mRootItem->layoutChildren();
    mRootItem->updateItemHeight();
}

void PageLayoutScene::updateAllItemsHeight()
{
    if (mRootItem)
        mRootItem->updateAllHeights();
}

// Runs at once, without a timer. The detour over a width of 100 makes the second pass a real
// change of width, so the heights are worked out anew even though the page ends at the width it
// had.
void PageLayoutScene::updateCompleteLayoutHeight_delayed()
{
    setLayoutWidth(100, false);
    updateAllItemsHeight();
    setLayoutWidth(editorWidthOf(bScreen()), false);
    updateAllItemsHeight();
}

// Matches the scene's height to the root item plus 10 px: a root 590 high gives a scene of 600.
// The width is left alone, and the page rectangle is derived again from the result.
void PageLayoutScene::fitSceneHeightToLayout()
{
    if (!mRootItem)
        return;
    QRectF rect = sceneRect();
    rect.setHeight(mRootItem->height() + 10);
    setSceneRect(rect);
    computePageRect();
    update();
}

void PageLayoutScene::closeTextEditorIfExists()
{
    PageLayoutEditor *editor = layoutEditor();
    if (editor)
        editor->closeTextEditorIfExists();
}

void PageLayoutScene::refreshPageBackground()
{
    if (mBackgroundPainter && mPage && mPage->properties())
        mBackgroundPainter->refresh(nullptr, BScreenDefinition::BelowXs, mPage->properties()->background());
    // Done even without a page. Invalidating, unlike a plain update, also drops a background that
    // a view has cached.
    invalidate(sceneRect(), QGraphicsScene::BackgroundLayer);
}

// Ends what createSceneFromPage started: the editor turns its updates on again, then the saved
// scroll position is applied. A pending position of (0, 0) stands for none, so the scroll bars are
// then left where they are.
void PageLayoutScene::onRedrawScene()
{
    PageLayoutEditor *editor = layoutEditor();
    if (!editor)
        return;
    editor->onRedrawScene();
    if (mPendingScrollX == 0 && mPendingScrollY == 0)
        return;
    editor->horizontalScrollBar()->setValue(mPendingScrollX);
    editor->verticalScrollBar()->setValue(mPendingScrollY);
    // Cleared so that a later redraw does not pull the view back to an old position.
    mPendingScrollX = 0;
    mPendingScrollY = 0;
}

// The modified signal is sent on a change of state alone, while contentChanged is sent at each
// call with true, so listeners also hear of further edits to a page that was already modified.
void PageLayoutScene::setModified(bool modified)
{
    const bool changed = modified != mModified;
    mModified = modified;
    if (changed) {
        // The parameter hides the signal of the same name, hence the explicit this.
        emit this->modified(modified);
        update();
    }
    if (modified)
        emit contentChanged();
}

// The end of an edit: call it once the tree has its new content, because the snapshot is taken
// from the tree as it stands. While undo is disabled the page is just marked modified.
void PageLayoutScene::commit()
{
    if (mUndoEnabled)
        pushUndoState();
    setModified(true);
}

void PageLayoutScene::copyClipboard()
{
    MimeDragDropManager::copySelection(this);
}

// Commits just when something was pasted, so an empty or unsuitable clipboard leaves no undo state
// behind.
void PageLayoutScene::pasteClipboard()
{
    if (hasActiveFilter())
        return;
    if (MimeDragDropManager::pasteClipboard(this))
        commit();
}

void PageLayoutScene::setSceneLang(const QString &lng, bool refreshComps)
{
    if (lng == mLang)
        return;
    // Closed while mLang still holds the old language, so that the edit in progress ends before
    // the listeners switch to the new one.
    closeTextEditorIfExists();
    mLang = lng;
    emit langChanged(lng);
    if (refreshComps)
        refreshComponents(ItemComponent::LanguageChanged);
    if (PageLayoutEditor *editor = layoutEditor())
        editor->viewport()->update();
}

// The mode is also stored in the project's user settings, from which onOpenProject reads it back.
// Without a project it applies to the display alone.
void PageLayoutScene::setExplodedView(bool exploded)
{
    closeTextEditorIfExists();
    mDisplayContext->setExplodedView(exploded);
    if (Project *project = Project::instance())
        project->userSettings()->editor()->setExplodedView(exploded);
    emit explodedViewChanged(exploded);
    relayoutPage(true);
    // Margins and gaps changed: every item takes its place again, not only the resized ones.
    updateAllItemsHeight();
    update();
}

void PageLayoutScene::pushUndoState()
{
    if (mUndoEnabled)
        mUndoStack->pushSnapshot();
}

// Writes the open page through Page::save, which gets two callbacks: one writes the tree to a
// device, the other lists the data objects in it. On failure the reason goes to why, which may be
// null, and the page stays modified.
bool PageLayoutScene::save(QString *why)
{
    // Closed before the tree is read, so that no text is left open in the editor while its page is
    // being written.
    closeTextEditorIfExists();
    Page *page = mPage;
    if (!page || !mRootItem) {
        if (why)
            *why = tr("No page is open.");
        return false;
    }
    // The result of flush() is the result of the write, so an error met while writing reaches
    // Page::save.
    const auto write = [this](QIODevice *device) {
        ItemGenericExplorer writer;
        writer.setPretty(true);
        writer.openDevice(device);
        writePageXml(&writer, true);
        return writer.flush();
    };
    // Walks the tree in collecting mode, which gathers the data objects. Parts are appended to the
    // caller's list, whereas the list of components is replaced.
    const auto collect = [this](QList<DataGeneric_nr *> *parts, QList<DataComponent *> *components) {
        ItemGenericExplorer collector;
        collector.setMode(ItemGenericExplorer::CollectingMode);
        mRootItem->explore(&collector);
        const QList<MObject *> objects = collector.dataObjects();
        for (MObject *object : objects) {
            if (auto *part = qobject_cast<DataGeneric_nr *>(object))
                *parts << part;
        }
        *components = collector.componentDataObjects();
    };
    // Returning here keeps both mModified and mElementsRemoved, so closing the page after a failed
    // save still asks about removed elements.
    if (!page->save(Project::instance(), write, collect, why))
        return false;

    // What was removed is now part of the saved page, so closing it no longer needs a question on
    // that account.
    mElementsRemoved = false;
    emit CurrentPageManager::instance()->pageSavedInEditor(page->key());
    setModified(false);
    return true;
}

// Whether the header text could be produced is noted in the explorer before the page is written,
// as this method has no result of its own to return.
void PageLayoutScene::writePageXml(ItemGenericExplorer *explorer, bool asDocument)
{
    if (!mPage || !explorer)
        return;
    bool written = false;
    const QString header = mPage->headerXmlText(&written);
    explorer->notePiece(written);
    explorer->writePage(mRootItem, header, asDocument);
}

// Prepares the scene for a newly opened page. Clicks stay disabled for the first 200 ms, until
// delayedFlaggingClickEvents runs. A null page just clears mPage and is not built.
void PageLayoutScene::onPageOpen(Page *page)
{
    mClicksEnabled = false;
    QTimer::singleShot(200, this, &PageLayoutScene::delayedFlaggingClickEvents);
    mPage = page;
    if (!page)
        return;
    SceneFontFollower::follow(this);
    refreshPageBackground();
    createSceneFromPage(page);
    // Reset after the tree is built, since sceneState has nothing to describe without a root item.
    // The modified flag comes last and drops whatever the build has set.
    mUndoStack->reset();
    setModified(false);
    // With no container to give a height, the scene shrinks to 10 px. drawBackground still fills
    // at least the height of the view and shows the drop hint there.
    if (!mRootItem || mRootItem->containerCount() == 0) {
        QRectF rect = sceneRect();
        rect.setHeight(10);
        setSceneRect(rect);
        computePageRect();
        update();
    }
}

// Takes the old tree down. The selection and the hovered item let go of the elements before these
// are deleted.
void PageLayoutScene::clearScene()
{
    mSelection->action_UnselectAll();
    mElementsRemoved = false;
    mHoveredItem.clear();
    if (!mRootItem)
        return;
    ItemPageLayout *root = mRootItem;
    // Emptied before the deletion, so that code running while the items go finds no root instead
    // of one half destroyed.
    mRootItem.clear();
    root->clear();
    delete root;
}

// Replaces the tree with one built from the page's data, both on opening and on undo. Updates of
// the view are off from here until mRedrawTimer fires, so each way out has to start that timer or
// the view would stay frozen.
void PageLayoutScene::createSceneFromPage(Page *page)
{
    QElapsedTimer timer;
    timer.start();
    mFilterState.reset();
    clearScene();
    PageLayoutEditor *editor = layoutEditor();
    if (editor)
        editor->setUpdatesEnabled(false);

    // A page without layout data and a layout that builds an item of another class end alike: what
    // was built is deleted, the failure is logged and no root is set.
    ItemGeneric *built = page->layout() ? page->layout()->buildItem() : nullptr;
    auto *root = qobject_cast<ItemPageLayout *>(built);
    if (!root) {
        delete built;
        SLLOG(LogProgrammingError) << QStringLiteral("The page has no layout item:") << page->key();
        mRedrawTimer.start();
        return;
    }
    addItem(root);
    root->setParent(this);
    root->setPage(page);
    // Set before the layout, as setLayoutWidth and refreshComponents reach the items through the
    // root or the scene.
    mRootItem = root;

    setLayoutWidth(editorWidthOf(bScreen()), false);
    // Does by hand what setSceneLang would do, without its refresh for LanguageChanged: the
    // PageBuilt refresh below follows at once and already sees the new language.
    const QString lng = CurrentPageManager::instance()->lang();
    if (lng != mLang) {
        closeTextEditorIfExists();
        mLang = lng;
        emit langChanged(lng);
        if (editor)
            editor->viewport()->update();
    }
    refreshComponents(ItemComponent::PageBuilt);
    mRedrawTimer.start();
    SLLOG(LogTiming) << QStringLiteral("Page loading finish ") << TimeUtils::msecToString(timer.elapsed(), 7);
}

// Switches the page to another screen: new width and heights first, then the signals, then the
// components. -1 is ignored, so a stored state without a screen leaves the current one.
void PageLayoutScene::setBScreen(int screen)
{
    if (screen == -1)
        return;
    // Taken before the display context changes, as it is compared further down to find the
    // components that this screen newly shows.
    const QList<ItemComponent *> visibleBefore = visibleComponentItems();
    mDisplayContext->setScreen(screen);
    sBScreen = screen;
    setLayoutWidth(editorWidthOf(screen), false);
    updateAllItemsHeight();
    hideResizer();
    if (Project *project = Project::instance())
        project->userSettings()->editor()->setScreen(screen);
    // The overload with the number also reaches onScreenChange of this scene, so web views that
    // depend on the screen have rebuilt their HTML before the refreshes below.
    emit bscrenChanged(screen);
    emit bscrenChanged();

    const QList<ItemComponent *> visibleNow = visibleComponentItems();
    // refreshComponents passes over hidden components, so one that comes into view may hold
    // outdated content and is refreshed now.
    for (ItemComponent *component : visibleNow) {
        if (!visibleBefore.contains(component))
            component->refreshComponent();
    }
    // Web views are refreshed at each change of screen, including those that were visible before
    // it.
    for (ItemComponent *component : visibleNow) {
        if (qobject_cast<ItemComponentWebView *>(component))
            component->refreshComponent();
    }
    mPersistentSelection.restoreSelection(this);
}

void PageLayoutScene::onScreenChange(int)
{
    const QList<ItemComponent *> visible = visibleComponentItems();
    for (ItemComponent *component : visible) {
        auto *webView = qobject_cast<ItemComponentWebView *>(component);
        if (webView && webView->refreshReasons().testFlag(ItemComponent::ScreenChanged))
            webView->rebuildHtml();
    }
}

// Enforces that a sub page which already has a container takes no further one. Text without a
// DataContainer passes, and so does unreadable text, for which the paste itself gives the answer.
// The error pointer may be null.
bool PageLayoutScene::canAddXml(const QString &xml, QString *error) const
{
    const QStringList names = classNamesOfXml(xml);
    if (!names.contains(QStringLiteral("DataContainer")))
        return true;
    if (!isSubPage() || !hasElementOfClass(QStringLiteral("DataContainer")))
        return true;
    if (error)
        *error = tr("Only one BOX in a sub page");
    return false;
}

void PageLayoutScene::addXmlComponent(const QString &xml)
{
    QString error;
    if (!canAddXml(xml, &error)) {
        MessageBoxZarn::warning(nullptr, QString(), error, MessageBoxZarn::Ok);
        return;
    }
    // The commit depends on the paste having worked, so text that yields nothing neither marks the
    // page modified nor adds an undo state.
    if (MimeDragDropManager::pasteXmlData(this, xml, true, true))
        commit();
}

// Builds an item and leaves it to the caller to place it in the tree. Null data, or data that
// builds no item, gives null. Renewing the ids serves copies, which would otherwise share theirs
// with the original.
ItemGeneric *PageLayoutScene::createItemForData(DataGeneric *data, bool renewIds)
{
    if (!data)
        return nullptr;
    ItemGeneric *item = data->buildItem();
    if (!item || !renewIds)
        return item;
    if (auto *part = qobject_cast<DataGeneric_nr *>(item->data()))
        part->renewId();
    // A component renews the identifiers inside its own data; rows, containers and other elements
    // do it through the item.
    if (auto *component = qobject_cast<ItemComponent *>(item)) {
        if (component->dataComponent())
            component->dataComponent()->renewAllIdentifiers();
    } else {
        item->renewIds();
    }
    return item;
}

// The target screen comes first and the source second. An explorer visits the tree and changes the
// settings in the data, so the page has to be laid out again before it is recorded for undo.
void PageLayoutScene::copyScreenLayout(int toScreen, int fromScreen)
{
    if (!mRootItem)
        return;
    ItemExplorerBSModifier modifier;
    modifier.setTargetScreen(toScreen);
    modifier.setSourceScreen(fromScreen);
    mRootItem->explore(&modifier);
    relayoutPage(false);
    updateAllItemsHeight();
    update();
    setModified(true);
    if (mUndoEnabled)
        pushUndoState();
}

void PageLayoutScene::refreshComponents(int reasons)
{
    const QList<ItemComponent *> visible = visibleComponentItems();
    for (ItemComponent *component : visible) {
        const int own = int(component->refreshReasons());
        // A component is refreshed when it asks for all the reasons given. Reasons 3 match a
        // component with 7 (3 & 7 is 3) but not one with 1 (3 & 1 is 1). Reasons 0 would match
        // everything, so the second test limits them to components that ask for none.
        if ((reasons & own) == reasons && (reasons != 0 || own == 0))
            component->refreshFor(ItemComponent::RefreshReasons(reasons));
    }
}

// Goes through the hidden components too, unlike refreshComponents, so they are up to date with
// the entity when a screen shows them.
void PageLayoutScene::refreshComponentsUsing(const char *entityClass, const QString &key)
{
    const QString className = QString::fromLatin1(entityClass);
    const QList<ItemComponent *> all = componentItems();
    for (ItemComponent *component : all) {
        if (component->usesEntity(className, key))
            component->refreshComponent();
    }
}

void PageLayoutScene::focusView()
{
    const QList<QGraphicsView *> all = views();
    if (!all.isEmpty())
        all.first()->setFocus(Qt::OtherFocusReason);
}

// Keeps at most one element highlighted through the hover. Null removes the highlight. The early
// return also covers null while nothing is hovered.
void PageLayoutScene::setHoveredItem(ItemGeneric *item)
{
    if (item == mHoveredItem)
        return;
    if (item)
        item->setHighlighted(true);
    if (mHoveredItem)
        mHoveredItem->setHighlighted(false);
    mHoveredItem = item;
}

// Forgets the item without calling into it, unlike setHoveredItem(nullptr), which would change its
// highlight first. Another object leaves the hovered item alone.
void PageLayoutScene::clearHoveredItemIf(QObject *object)
{
    if (object != mHoveredItem.data())
        return;
    mHoveredItem.clear();
    update();
}

void PageLayoutScene::hideResizer()
{
    if (mResizer)
        mResizer->hideIndicator();
}

void PageLayoutScene::showResizer()
{
    if (mResizer)
        mResizer->showResizerIndicator();
}

// Counts the rows and containers whose stacking reaches a published screen; shownCount, which may
// be null, gets those visible on the current screen. Without a project's screens the result is 0.
int PageLayoutScene::countFilteredElements(int *shownCount)
{
    int shown = 0;
    int count = 0;
    const ScreenProperties *screens = ScreenProperties::ofProject(Project::instance());
    const QList<int> published = screens ? screens->publishedScreens() : QList<int>();
    const QList<ItemGeneric *> all = elementItems();
    for (ItemGeneric *item : all) {
        const bool rowOrContainer = qobject_cast<ItemRowCommon *>(item) || qobject_cast<ItemContainer *>(item);
        if (!rowOrContainer || !item->hasCascading())
            continue;
        // The limit is compared with each published screen. A limit of 2 with screens 1 and 3
        // counts, since 2 >= 1; with screens 3 and 4 it does not. -1 means no stacking and is kept
        // out explicitly.
        const int limit = cascadingLimitOf(item);
        bool reaches = false;
        for (int screen : published)
            reaches = reaches || (limit != -1 && limit >= screen);
        if (!reaches)
            continue;
        ++count;
        if (item->isVisibleOnScreenWithParents(-1))
            ++shown;
    }
    if (shownCount)
        *shownCount = shown;
    return count;
}

// Counts elements hidden on a published screen, and separately those among them that the current
// screen still shows. The content of embedded sub pages is left out, as it is in the filter's
// display.
int PageLayoutScene::countHiddenElements(int *shownCount)
{
    int shown = 0;
    int count = 0;
    const QList<ItemGeneric *> all = elementItems();
    for (ItemGeneric *item : all) {
        if (item->isInsideSubPage() || !item->visibilityProperties() || !item->isHiddenOnPublishedScreen())
            continue;
        ++count;
        if (item->isVisibleOnScreenWithParents(-1))
            ++shown;
    }
    if (shownCount)
        *shownCount = shown;
    return count;
}

QString PageLayoutScene::sceneState(bool *ok)
{
    *ok = true;
    // An empty text with ok still true means that there is nothing to describe; a failure gives an
    // empty text with ok false. The caller has to pass a valid pointer for ok.
    if (!mRootItem || !mPage)
        return QString();
    PersistantEditorSelection selection;
    selection.storeSelection(this);
    selection.setScreen(bScreen());
    if (PageLayoutEditor *editor = layoutEditor())
        selection.setScrollPos(QPoint(editor->horizontalScrollBar()->value(), editor->verticalScrollBar()->value()));
    // Making a snapshot also updates the ids that setBScreen selects again, so a later change of
    // screen brings back the selection of the latest snapshot.
    mPersistentSelection.setIds(selection.ids());
    const QString header = mPage->headerXmlText(ok);
    return *ok ? SceneState::snapshotText(selection, mRootItem, header, ok) : QString();
}

// Brings the page back to a recorded state. The data is copied into the open Page object, which
// stays the same object for the rest of the program, and the tree is rebuilt from it.
void PageLayoutScene::restoreSceneState(const QString &state)
{
    Page *page = mPage;
    if (!page)
        return;
    // An empty state stands for the page as stored: it is closed without saving and opened again.
    // The key is copied first because closing may end the life of the page it belongs to.
    if (state.isEmpty()) {
        const QString key = page->key();
        CurrentPageManager *manager = CurrentPageManager::instance();
        manager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
        manager->openPage(key);
        return;
    }
    SceneState s;
    QString error;
    // The state is parsed completely before the page is touched, so unreadable text leaves the
    // current content as it is.
    if (!s.fromString(state, QStringLiteral("SCENE_STATE"), &error)) {
        SLLOG(LogProgrammingError) << QStringLiteral("Undo state not read:") << error;
        return;
    }
    // copyFrom would bring back the version held in the snapshot, so the live page's number is put
    // back after it.
    const quint64 version = page->version();
    page->copyFrom(&s.page());
    page->setVersion(version);
    createSceneFromPage(page);
    setModified(true);

    // With at most two states on the stack, the selection comes from the state at index 1, and so
    // does the screen unless that state holds -1. Null means that there is no such state.
    const QString *first = mUndoStack->stateAt(1);
    if (mUndoStack->count() <= 2 && first) {
        SceneState t;
        if (t.fromString(*first, QStringLiteral("SCENE_STATE"))) {
            s.selection().setIds(t.selection().ids());
            if (t.selection().screen() != -1)
                s.selection().setScreen(t.selection().screen());
        }
    }
    // setBScreen ends by selecting the ids of mPersistentSelection, which are still the earlier
    // ones. The restored selection is therefore applied after it, and its ids stored last.
    setBScreen(s.selection().screen());
    s.selection().restoreSelection(this);
    mPersistentSelection.setIds(s.selection().ids());

    const QPoint scroll = s.selection().scrollPos();
    if (PageLayoutEditor *editor = layoutEditor()) {
        editor->horizontalScrollBar()->setValue(scroll.x());
        editor->verticalScrollBar()->setValue(scroll.y());
    }
    // The position is set at once and kept for onRedrawScene as well, which the timer started by
    // createSceneFromPage runs after the layout has settled.
    mPendingScrollX = scroll.x();
    mPendingScrollY = scroll.y();
}

// Paints from back to front: the dark margins, the page's own background, the containers'
// backgrounds, and the drop hint on a page without containers. mPageRect gives the horizontal
// extent of the bands that run into the margins.
void PageLayoutScene::drawBackground(QPainter *painter, const QRectF &exposed)
{
    if (!mPage)
        return;
    painter->save();
    QGraphicsScene::drawBackground(painter, exposed);
    PageLayoutEditor *editor = layoutEditor();
    // At least the height of the editor, so that a short page still colours the view down to its
    // bottom.
    const int bottom = qMax(editor ? editor->height() : 0, int(sceneRect().height()));
    QRectF sceneArea = sceneRect();
    sceneArea.setBottom(bottom);
    QRectF pageArea = mPageRect;
    pageArea.setBottom(bottom);

    const QList<ItemContainer *> containers = mRootItem ? mRootItem->containers() : QList<ItemContainer *>();
    // The area that takes the page's colour: the scene itself, widened into the margins by each
    // full-width container that has no background of its own to put there.
    QPainterPath light;
    light.addRect(sceneArea);
    for (ItemContainer *container : containers) {
        if (!container->isVisibleOnScreenWithParents(-1) || !container->isFullWidth())
            continue;
        const DataContainer_nr *part = container->containerData();
        if (!part || !part->background() || part->background()->type() != ComponentBackground::NoBackground)
            continue;
        QRectF band = container->mapRectToScene(container->localRect());
        band.setLeft(mPageRect.left());
        band.setRight(mPageRect.right());
        light.addRect(band);
    }
    // The bands overlap the scene's rectangle. A painter path fills by the odd-even rule, under
    // which areas covered twice would become holes, so the shapes are merged first.
    light = light.simplified();
    QPainterPath margins;
    margins.addRect(pageArea);
    painter->fillPath(margins.subtracted(light), GuiTheme::colorCharcoal());

    QRectF pageBand = sceneRect();
    // Stretched down to the exposed area, so that the space below a short page also counts as part
    // of the page in the test that follows.
    pageBand.setBottom(exposed.bottom());
    ComponentBackground *background = mPage->properties() ? mPage->properties()->background() : nullptr;
    if (background && exposed.intersects(pageBand)) {
        const int type = background->type();
        if ((background->isEnabled() && type == ComponentBackground::ColorBackground)
            || type == ComponentBackground::NoBackground) {
            QColor fill;
            if (background->isEnabled() && type == ComponentBackground::ColorBackground && background->gradient())
                fill = background->gradient()->color1();
            // White stands in when the page has no background or its gradient gives no valid
            // colour.
            if (!fill.isValid())
                fill = Qt::white;
            // Fills the widened area and not just the scene, so full-width containers without a
            // background continue the page's colour into the margins.
            painter->fillPath(light, fill);
        } else if (background->isImage() && !mPageRect.isNull() && mBackgroundPainter) {
            painter->save();
            QPainterPath clip;
            clip.addRect(pageArea);
            // An image covers the margins as well, so the clip is the page rectangle and not the
            // light area. The save and restore around it keep this clip from the containers
            // painted next.
            painter->setClipPath(clip, Qt::ReplaceClip);
            mBackgroundPainter->paint(painter, pageArea, nullptr, BScreenDefinition::BelowXs, background, false);
            painter->restore();
        }
    }

    if (!mPageRect.isNull()) {
        for (ItemContainer *container : containers) {
            if (!container->isVisibleOnScreenWithParents(-1))
                continue;
            DataContainer_nr *part = container->containerData();
            if (!part)
                continue;
            const QRectF rect = container->mapRectToScene(container->localRect());
            // The fluid band goes across the margins first and the container's own background on
            // top of it. A full-width container has no margin beside it and skips the band.
            if (!container->isFullWidth()) {
                QRectF band = rect;
                band.setLeft(mPageRect.left());
                band.setRight(mPageRect.right());
                if (exposed.intersects(band) && container->hasFluidBackground()) {
                    container->fluidPainter()->setNotifyTarget(this, SLOT(update()));
                    container->fluidPainter()->paint(painter, band, nullptr, BScreenDefinition::BelowXs,
                                                     part->backgroundFluid(), true);
                }
            }
            // Each rectangle is tested against the exposed area, so a small repaint does not draw
            // the backgrounds of the whole page.
            if (exposed.intersects(rect)) {
                container->backgroundPainter()->paint(
                    painter, rect, part->border(), static_cast<BScreenDefinition::CodeBScreen>(bScreen()),
                    part->background(), true);
            }
        }
    }

    if (containers.isEmpty()) {
        painter->setRenderHint(QPainter::Antialiasing);
        // Uses the height of the viewport, as an empty page's scene is just 10 px high. For a
        // scene 1000 wide and a viewport 600 high the centre is (500, 300), which puts the box at
        // (300, 260).
        const QRectF area(sceneRect().left(), sceneRect().top(), sceneRect().width(),
                          editor ? editor->viewport()->height() : sceneRect().height());
        QRectF box(0, 0, 400, 80);
        box.moveCenter(area.center());
        QPainterPath rounded;
        rounded.addRoundedRect(box, 7, 7);
        painter->fillPath(rounded, QColor(255, 255, 255, 230));
        QFont font = this->font();
        font.setPixelSize(22);
        painter->setFont(font);
        painter->setPen(QColor(0, 0, 0, 153));
        painter->drawText(box, Qt::AlignCenter | Qt::TextWordWrap,
                          QCoreApplication::translate("ItemRow", "Drop yours elements here !"));
    }
    painter->restore();
}

// Draws one of three overlays: search marks take precedence over a display filter, and hover
// labels appear when neither is on. None is drawn during a drag or while the partitioner is
// active.
void PageLayoutScene::drawForeground(QPainter *painter, const QRectF &exposed)
{
    if (mPageRect.isNull() || !mPage || mInput->isDragInProgress() || (mPartitioner && mPartitioner->isActive()))
        return;
    QColor shade = GuiTheme::colorCharcoal();
    shade.setAlphaF(0.7);
    // Darkens the exposed area except for the given elements. An element inside another overlaps
    // it, so the shapes are merged before they are cut out. An empty list darkens everything
    // exposed.
    auto shadeAround = [&](const QList<ItemGeneric *> &items) {
        QPainterPath lit;
        for (ItemGeneric *item : items)
            lit.addRect(item->mapRectToScene(item->localRect()));
        QPainterPath all;
        all.addRect(exposed);
        painter->fillPath(all.subtracted(lit.simplified()), shade);
    };

    const QList<ItemGeneric *> all = elementItems();
    if (SearchGlobalHandler::instance()->mustMarkComponents()) {
        QList<ItemGeneric *> marked;
        for (ItemGeneric *item : all) {
            if (item->isVisible() && item->isSearchMarked())
                marked << item;
        }
        shadeAround(marked);
        QColor yellow(Qt::yellow);
        yellow.setAlphaF(0.6);
        painter->save();
        painter->setPen(QPen(yellow, 4));
        painter->setBrush(Qt::NoBrush);
        for (ItemGeneric *item : qAsConst(marked))
            painter->drawRect(item->mapRectToScene(item->localRect()));
        painter->restore();
    } else if (mFilterState.isFiltering()) {
        QList<ItemGeneric *> matched;
        for (ItemGeneric *item : all) {
            // Visibility on the current screen is checked apart from the filter, since an element
            // may match because another published screen hides it.
            if (item->isVisibleOnScreenWithParents(-1) && !item->isInsideSubPage() && matchesFilter(item))
                matched << item;
        }
        shadeAround(matched);
        painter->save();
        for (ItemGeneric *item : qAsConst(matched)) {
            const QColor color = item->frameColor();
            const QRectF rect = item->mapRectToScene(item->localRect());
            if (item->isHighlighted())
                painter->fillRect(rect, QBrush(color, Qt::Dense6Pattern));
            QPen pen(color, 2, Qt::DotLine);
            pen.setDashOffset(6);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(rect);
        }
        painter->restore();
    } else {
        for (ItemGeneric *item : all)
            drawHoverLabel(painter, item);
    }
    QGraphicsScene::drawForeground(painter, exposed);
}

// Names the hovered element in a small tab. Nothing is drawn for a selected element, while the
// resizer shows, or while text is being edited, when the tab would be in the way.
void PageLayoutScene::drawHoverLabel(QPainter *painter, ItemGeneric *item)
{
    if (!item || !item->isHighlighted() || item->isSelected() || (mResizer && mResizer->isVisible()))
        return;
    PageLayoutEditor *editor = layoutEditor();
    if (!editor || (editor->textEditor() && editor->textEditor()->isActive()))
        return;
    const QRectF itemRect = item->mapRectToScene(item->localRect());
    const QRectF visibleArea(QPointF(editor->horizontalScrollBar()->value(), editor->verticalScrollBar()->value()),
                             QSizeF(editor->viewport()->size()));
    // The tab is attached to the visible part, so an element whose top is scrolled out of view
    // still shows its name.
    const QRectF part = itemRect.intersected(visibleArea);
    if (part.isEmpty())
        return;
    const QString text = QLatin1Char(' ') + item->usualName();
    QFont font = this->font();
    font.setPixelSize(12);
    const double width = QFontMetricsF(font).boundingRect(text).width() + 5;
    // The tab is 18 px high and needs 19 above the element with its gap, which the limit of 21
    // leaves room for. With the view's top at 0, an element at 100 gets its tab from 81 to 99, and
    // one at 10 gets it inside, from 10 to 28.
    QRectF label(part.left(), part.top(), width, 18);
    // Near the top of the view the label goes inside the element, else just above it.
    if (part.top() > visibleArea.top() + 21)
        label.moveBottom(part.top() - 1);
    const QColor color = item->frameColor();
    painter->save();
    painter->setPen(QPen(color, 1));
    painter->setBrush(color);
    painter->drawRect(label);
    painter->setFont(font);
    painter->setPen(GuiTheme::colorWhite());
    painter->drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
}

void PageLayoutScene::focusInEvent(QFocusEvent *event)
{
    // Keys go to the scene itself, not to an item that had the focus.
    QGraphicsScene::focusOutEvent(event);
}

void PageLayoutScene::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    mInput->dragEnterEvent(event);
}

void PageLayoutScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    mInput->dragMoveEvent(event);
}

void PageLayoutScene::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    // PageLayoutEditor::dragLeaveEvent makes the same call for the view, so the controller hears
    // of the end of a drag by either way.
    mInput->customDragLeaveEvent();
    event->accept();
}

void PageLayoutScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    mInput->dropEvent(event);
}

void PageLayoutScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class is not called for a press, a release or a double click, so Qt's own selecting
    // and dragging of items does not start; what a click does is up to the controller.
    mInput->mousePressEvent(event);
}

void PageLayoutScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // A result of true means that the controller has used the move; otherwise the standard
    // handling gets it.
    if (!mInput->mouseMoveEvent(event))
        QGraphicsScene::mouseMoveEvent(event);
}

void PageLayoutScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    mInput->mouseReleaseEvent(event);
}

void PageLayoutScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    mInput->mouseDoubleClickEvent(event);
}

void PageLayoutScene::keyPressEvent(QKeyEvent *event)
{
    if (mInput->keyPressEvent(event))
        return;
    // Marked as ignored first, so that a key which no item accepts goes back to the view, which
    // can still use it, for scrolling for example.
    event->ignore();
    QGraphicsScene::keyPressEvent(event);
}

void PageLayoutScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    mInput->contextMenuEvent(event);
}

void PageLayoutScene::onElementsRemoved()
{
    // Remembered until the page is saved or the scene is cleared: it makes
    // onConfirmationClosingCurrentPage ask before the changes are written.
    mElementsRemoved = true;
}

void PageLayoutScene::onResizeEvent()
{
    mResizeTimer.start();
}

void PageLayoutScene::onResizeEventFinished()
{
    // Stops while the editor is hidden, as no page rectangle can be measured then.
    if (!computePageRect())
        return;
    computeAllLayoutScene();
    update();
}

void PageLayoutScene::delayedFlaggingClickEvents()
{
    mClicksEnabled = true;
}

// Sets the search mark of each visible element outside sub pages. When several match, the last one
// in the list is kept as the one to scroll to.
void PageLayoutScene::onMarkComponensForSearch()
{
    mSearchHighlightItem.clear();
    SearchGlobalHandler *search = SearchGlobalHandler::instance();
    const QList<ItemGeneric *> all = elementItems();
    for (ItemGeneric *item : all) {
        if (item->isInsideSubPage() || !item->isVisible())
            continue;
        item->setSearchMarked(search->componentMatches(item));
        if (item->isSearchMarked())
            mSearchHighlightItem = item;
    }
    if (mSearchHighlightItem)
        QTimer::singleShot(0, this, &PageLayoutScene::highlightSearchItem);
    update();
}

void PageLayoutScene::highlightSearchItem()
{
    if (mSearchHighlightItem) {
        if (PageLayoutEditor *editor = layoutEditor())
            editor->ensureItemVisible(mSearchHighlightItem);
    }
    mSearchHighlightItem.clear();
}

// One matching filter is enough when both are on. The drawing and the scrolling both ask this
// method, so they agree on what the filter shows.
bool PageLayoutScene::matchesFilter(ItemGeneric *item) const
{
    if (!item)
        return false;
    if (mFilterState.testFlag(SceneFilterState::HiddenElements) && item->isHiddenOnPublishedScreen())
        return true;
    return mFilterState.testFlag(SceneFilterState::CascadingElements) && item->hasCascading();
}

void PageLayoutScene::scrollToFirstFilteredItem()
{
    if (!mFilterState.isFiltering())
        return;
    const QList<ItemGeneric *> all = elementItems();
    for (ItemGeneric *item : all) {
        if (item->isVisibleOnScreenWithParents(-1) && matchesFilter(item)) {
            item->ensureVisible();
            return;
        }
    }
}

void PageLayoutScene::onSearchFilterChanged()
{
    update();
}

// Remembers the scroll position when a filter goes on and returns to it when the filter goes off.
// The position is read before the relayout, which may move the view.
void PageLayoutScene::onFilterDisplayActivated(bool on)
{
    PageLayoutEditor *editor = layoutEditor();
    if (on && editor) {
        mSavedScrollX = editor->horizontalScrollBar()->value();
        mSavedScrollY = editor->verticalScrollBar()->value();
    }
    // A selection made under the previous display is dropped, as the relayout changes the place of
    // the elements.
    mSelection->action_UnselectAll();
    relayoutPage(true);
    updateAllItemsHeight();
    if (on)
        scrollToFirstFilteredItem();
    if (!on && editor) {
        editor->horizontalScrollBar()->setValue(mSavedScrollX);
        editor->verticalScrollBar()->setValue(mSavedScrollY);
        // Once more after the pending redraw, in case the relayout changed the scroll range.
        mPendingScrollX = mSavedScrollX;
        mPendingScrollY = mSavedScrollY;
        // Starts the redraw that applies the pending position, as no rebuild of the scene has
        // started the timer here.
        mRedrawTimer.start();
    }
    if (editor)
        editor->viewport()->update();
    update();
}

// Takes over the display settings of the opened project. Exploded view is set before the screen,
// so the layout made by setBScreen already has the right margins.
void PageLayoutScene::onOpenProject()
{
    Project *project = Project::instance();
    const bool exploded = project->userSettings()->editor()->explodedView();
    closeTextEditorIfExists();
    mDisplayContext->setExplodedView(exploded);
    project->userSettings()->editor()->setExplodedView(exploded);
    emit explodedViewChanged(exploded);
    relayoutPage(true);
    setBScreen(BScreenDefinition::Lg);
    // Turned on last: pushUndoState does nothing until then, so these steps leave no undo states.
    mUndoEnabled = true;
}

void PageLayoutScene::onProjectIsAboutToClose()
{
    mSelection->action_UnselectAll();
    mUndoEnabled = false;
}

// Answers through its two references whether the page may close and whether it is saved first. An
// unmodified page closes unsaved, a modified one is saved without a question, and the question
// comes up just when elements were removed.
void PageLayoutScene::onConfirmationClosingCurrentPage(bool &accept, bool &save)
{
    // Comes before the look at mModified, since the text editor's modified signal sets that flag
    // and closing may still send it.
    closeTextEditorIfExists();
    save = false;
    accept = true;
    if (!mModified)
        return;
    if (!mElementsRemoved) {
        save = true;
        return;
    }
    QString question = tr("If you click on \"No\", your work will be lost");
    // Asked as another page replaces this one: the question names the page it is about.
    if (mPage)
        question.prepend(InputValidatorUtils::savingQuestion(Page::displayName(Project::instance(), mPage->key()))
                         + QLatin1Char('\n'));
    const auto answer = MessageBoxZarn::question(layoutEditor(), QString(), question,
                                                 MessageBoxZarn::Yes | MessageBoxZarn::No | MessageBoxZarn::Cancel,
                                                 MessageBoxZarn::Yes);
    // No keeps the defaults from above, so the page closes and its changes are dropped. Cancel
    // withdraws accept and leaves the page open and unsaved.
    if (answer == MessageBoxZarn::Yes) {
        save = true;
    } else if (answer == MessageBoxZarn::Cancel) {
        accept = false;
    }
}
