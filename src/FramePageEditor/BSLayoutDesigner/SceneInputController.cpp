/*
 * Turns the layout scene's mouse, key, drag and menu events into selection changes, insertions,
 * moves, copies and image imports. A drag runs through enter, move and drop: enter loads the
 * dropping manager with data, moves set its target and indicator, and the drop reads them back,
 * inserts an item and resets the manager. A left press stores a position, the pressed item and
 * possibly a wish to edit; a later move can turn that into a drag, and the release uses up what is
 * left. The in-progress flag gates drops, so one that follows a leave or a finished drag inserts
 * nothing. An image import outlives its drop, so the elements it concerns wait in pending pointers
 * until the importer reports back.
 */
#include "SceneInputController.h"

#include "BSEditorSelection.h"
#include "BlocWeightTools.h"
#include "DroppingManager.h"
#include "ItemBlocContainer.h"
#include "ItemComponent.h"
#include "ItemContainer.h"
#include "ItemPageLayout.h"
#include "ItemRow.h"
#include "ItemRowCommon.h"
#include "ItemRowJump.h"
#include "PageLayoutEditor.h"
#include "PageLayoutScene.h"
#include "ResizerBlocIndicator.h"
#include "ResizerBlocPartitionerIndicator.h"
#include "UndoStackScene.h"
#include "platform/log/Log.h"
#include "src/Components/Form/ItemCompContactForm.h"
#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Menu/EntriesLocalizedData.h"
#include "src/Components/Menu/ItemCompMenu.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataRowCommon.h"
#include "src/Elements/DataRowJump.h"
#include "src/Elements/Localized/LocalizedData.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/FramePageEditor/BSLayoutDesigner/MimeDragDrop/MimeDragDropManager.h"
#include "src/FramePageEditor/ComponentPanel/ButtonItemGenerator.h"
#include "src/FramePageEditor/SearchManager/SearchGlobalHandler.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"
#include "src/common/BasicControls/MimeDataHelpers.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Drawing/EventUtils.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <functional>
#include <memory>

SceneInputController::SceneInputController(PageLayoutScene *scene)
    : QObject(scene)
    , mScene(scene)
{
    mImporter = new ResourcesImporter(this);
    // Queued, so the slot runs from the event loop and not inside the importer's own signal: the
    // slot stops the importer and waits for it. It also lets dropElement record the pending image
    // before the result is handled, even when an import ends very quickly.
    connect(mImporter.data(), &ResourcesImporter::importFinished, this, &SceneInputController::importImageFinished,
            Qt::QueuedConnection);
    connect(scene, &PageLayoutScene::dragFinished, this, &SceneInputController::onDragItemFinished);
}

SceneInputController::~SceneInputController()
{
    // A running import has to end before the controller goes, since the importer is its child and
    // reports to it.
    if (mImporter)
        mImporter->stopAndWait();
}

ResourcesImporter *SceneInputController::importer() const
{
    return mImporter;
}

// Three kinds of drag arrive here. The scene's own format with an empty payload is an element
// already on the page, the same format with a payload describes an element to build, and any other
// format is foreign data that the manager tries to turn into an element. Accepting the event is
// what lets the moves and the drop follow.
void SceneInputController::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    // Undoing a drop returns to the state just before the drag, selection and scroll included.
    if (QString *state = mScene->undoStack()->current()) {
        // The current undo state is overwritten only when the snapshot reports that it was taken;
        // otherwise the older state stays usable.
        bool taken = false;
        const QString now = mScene->undoStack()->snapshot(&taken);
        if (taken)
            *state = now;
    }
    mDragInProgress = true;
    mScene->update();
    const QMimeData *mime = event->mimeData();
    const QString type = MimeDragDropManager::mimeType(mScene);
    DroppingManager *manager = mScene->droppingManager();
    bool accepted = false;
    if (mime && mime->hasFormat(type)) {
        mScene->autoScroll().start();
        const QString payload = QString::fromUtf8(mime->data(type));
        bool allowed = true;
        // mouseMoveEvent writes an empty payload for an element dragged inside the scene. There is
        // nothing to probe then, because selectItemOnPress has already given the manager the
        // source item.
        if (!payload.isEmpty()) {
            // Only element classes are built from a payload that any program may send.
            const std::unique_ptr<MObject> probe = MimeDragDropManager::readElementData(payload);
            // A null probe fails this cast too, so a payload that yields no object is refused. The
            // probe serves this check alone and is deleted at the end of the block; the manager
            // gets the mime data and reads it for itself.
            allowed = qobject_cast<DataGeneric *>(probe.get()) != nullptr;
            if (qobject_cast<DataRowJump *>(probe.get()) && !DataRowJump::isAllowedOnCurrentScreen())
                allowed = false;
        }
        if (allowed) {
            // Data kept from an earlier drag goes before the new data is prepared. A payload
            // refused above never gets this far and leaves the manager as it was.
            manager->discardDraggedData();
            accepted = manager->prepareFromElementMime(mScene, mime);
        }
    } else if (mime) {
        manager->discardDraggedData();
        accepted = manager->prepareFromForeignMime(mScene, mime);
    }
    if (accepted) {
        event->acceptProposedAction();
        return;
    }
    SLLOG(LogInfo) << QStringLiteral("Drag refused:") << (mime ? mime->formats() : QStringList());
    event->ignore();
}

// Chooses where the dragged data would land. It takes the first item of each kind under the mouse,
// then offers the data level by level: a row for blocs, a container for rows, the page for
// containers, and a row again for jumps. The first one that accepts becomes the manager's target,
// which the drop later reads.
void SceneInputController::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    mScene->autoScroll().stopIfButtonReleased(event->buttons());
    ItemPageLayout *root = mScene->rootItem();
    if (!root) {
        event->ignore();
        return;
    }
    DroppingManager *manager = mScene->droppingManager();
    DataGeneric *dragged = manager->draggedData();
    const bool anchor = dragged && dragged->inherits("DataCompAnchor");
    const bool jump = qobject_cast<DataRowJump *>(dragged) != nullptr;
    const bool blocLike = !anchor && (qobject_cast<DataBloc *>(dragged) || qobject_cast<DataContainer *>(dragged));
    // Both stay null for an anchor. An anchor that is over no component therefore goes through the
    // other branch without matching anything, and the target remains the page, which makeDropEvent
    // refuses for anchors.
    DataRowCommon *rowData = anchor ? nullptr : manager->rowData();
    DataContainer *containerData = anchor ? nullptr : manager->containerData();

    ItemBlocContainer *blocContainer = nullptr;
    ItemRow *row = nullptr;
    ItemContainer *container = nullptr;
    ItemComponent *component = nullptr;
    const QPointF pos = event->scenePos();
    const QList<ItemGeneric *> under = mScene->elementItemsAt(pos);
    for (ItemGeneric *item : under) {
        // This lookup comes before the sub-page test, unlike the three below. A bloc container
        // found inside a sub-page still takes the slot, and the check after the loop then keeps
        // its inner container from replacing the one found.
        if (!blocContainer)
            blocContainer = qobject_cast<ItemBlocContainer *>(item);
        if (item->isInsideSubPage())
            continue;
        if (!row)
            row = qobject_cast<ItemRow *>(item);
        if (!container)
            container = qobject_cast<ItemContainer *>(item);
        if (!component)
            component = qobject_cast<ItemComponent *>(item);
    }
    // The inner container of a sub-container bloc comes before any other container.
    if (blocContainer && blocContainer->container() && !blocContainer->isInsideSubPage())
        container = blocContainer->container();

    // Each move starts again from the page, so a target accepted at an earlier mouse position
    // cannot survive into a place that refuses the drop.
    manager->setTarget(root);
    bool placed = false;
    if (anchor && component) {
        placed = component->acceptDrop(manager, dragged, event);
        if (placed)
            manager->setTarget(component);
    } else {
        if (!placed && blocLike && row && row->dragMoveOver(dragged, event)) {
            manager->setTarget(row);
            placed = true;
        }
        // Once a container under the mouse has been asked about the row, its answer is final.
        // Without this flag a refusal would fall through to the page level, which could offer a
        // new container in place of the one the user points at.
        bool containerDecided = false;
        if (!placed && rowData && container) {
            containerDecided = true;
            if (container->dragMoveOver(rowData, event)) {
                manager->setTarget(container);
                placed = true;
            }
        }
        if (!placed && !containerDecided && containerData) {
            if (root->dragMoveOver(containerData, event)) {
                manager->setTarget(root);
                placed = true;
            } else if (ItemContainer *last = root->lastContainer()) {
                const QRectF lastRect = last->mapRectToScene(last->localRect());
                // Below the last container the page still takes a drop at its end. With three
                // containers, the last ending at y = 600, and the mouse at y = 650, the insert
                // index becomes 3 and the bar spans y = 598 to 602, as wide as that container.
                if (pos.y() > lastRect.bottom()) {
                    manager->setTarget(root);
                    manager->insertIndex = root->containerCount();
                    manager->dropRect = QRectF(QPointF(lastRect.left(), lastRect.bottom() - 2),
                                               QPointF(lastRect.right(), lastRect.bottom() + 2));
                    manager->showIndicator(containerData, manager->dropRect);
                    placed = true;
                }
            }
        }
        if (!placed && jump && row && row->dragMoveOver(dragged, event)) {
            manager->setTarget(row);
            placed = true;
        }
    }
    if (!placed)
        manager->hideIndicator();
    // The move is accepted whenever something is being dragged, even where no target was found.
    // Whether the drop does anything is decided later, in makeDropEvent and dropElement.
    event->setAccepted(dragged != nullptr);
    if (dragged)
        event->acceptProposedAction();
}

// Hides the bar and stops scrolling but leaves the dragged data and target in the manager, so the
// drag can come back through dragEnterEvent. Clearing the flag matters: if the drag ends outside,
// onDragItemFinished may still call makeDropEvent, which then ends the drag and inserts nothing.
void SceneInputController::customDragLeaveEvent()
{
    SLLOG(LogInfo) << QStringLiteral("customDragLeaveEvent");
    mDragInProgress = false;
    if (mScene->droppingManager())
        mScene->droppingManager()->hideIndicator();
    mScene->autoScroll().stop();
    mScene->update();
}

void SceneInputController::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    // Without an event there is no mime data to examine and no answer to give, so the manager's
    // state alone decides the drop.
    if (!event) {
        makeDropEvent(nullptr);
        return;
    }
    if (makeDropEvent(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Returns true only when the page took the drop. It is called with the mime data of a real drop,
// or with null when a drag ended and the view delivered no drop; null skips the foreign data
// checks. Anchors and jumps are handled here, and other elements go on to dropElement.
bool SceneInputController::makeDropEvent(const QMimeData *mime)
{
    PageLayoutEditor *editor = mScene->layoutEditor();
    // An active text editor blocks the drop, as do a page whose clicks are still disabled and a
    // drag that is no longer in progress.
    const bool editing = editor && editor->textEditor() && editor->textEditor()->isActive();
    if (!mDragInProgress || !mScene->rootItem() || !mScene->areClicksEnabled() || editing) {
        endDrag();
        return false;
    }
    mScene->autoScroll().stop();
    DroppingManager *manager = mScene->droppingManager();

    bool imageImport = false;
    // Only foreign data needs this look. Images start an import, text passes on to the normal
    // insertion, and anything else ends the drag at once.
    if (mime && !mime->hasFormat(MimeDragDropManager::mimeType(mScene))) {
        if (mimeHasImages(mime)) {
            // Nothing is copied into the resources for a drop that lands nowhere.
            Project *project = Project::instance();
            if (project && mImporter && manager->canDrop()) {
                mImporter->setImageOptions(ProjectGenerationOptions::maxImageImportSize(),
                                           ProjectGenerationOptions::defaultJpegQuality());
                // The import goes on while the element is inserted below. The element is placed
                // first, and importImageFinished gives it its image later.
                mImporter->importSources(ResourcesImporter::Images, mimeUrlStrings(mime, 1),
                                         project->path(Project::ResourcesFolder),
                                         project->path(Project::ImagesFolderName));
                // Set only when an import was really started, so dropElement does not leave an
                // image component waiting for a result that will not come.
                imageImport = true;
            }
        } else if (!mimeHasText(mime)) {
            endDrag();
            return false;
        }
    }

    DataGeneric *dragged = manager->draggedData();
    // An anchor is not inserted as an item of its own: the component under the mouse has its
    // anchor activated and becomes the selection. When dragMoveEvent found no accepting component
    // the target is still the page, the cast gives null and the drop is refused.
    if (dragged && dragged->inherits("DataCompAnchor")) {
        auto *component = qobject_cast<ItemComponent *>(manager->target());
        if (!component) {
            mDragInProgress = false;
            manager->reset();
            return false;
        }
        mScene->selection()->action_UnselectAll();
        component->activateAnchor();
        component->setSelected(true);
        mDragInProgress = false;
        manager->reset();
        mScene->commit();
        return true;
    }
    // With no dragged data this cast gives null as well, and dropElement makes the decision.
    if (qobject_cast<DataRowJump *>(dragged)) {
        auto *row = qobject_cast<ItemRow *>(manager->target());
        bool inserted = false;
        // A jump only goes between two blocs: never at a negative index.
        if (row && manager->active && manager->insertIndex >= 0) {
            ItemGeneric *item = mScene->createItemForData(dragged, true);
            inserted = item && row->insertChild(item);
            if (item && !inserted)
                delete item;
        }
        mDragInProgress = false;
        manager->reset();
        if (!inserted)
            return false;
        mScene->commit();
        return true;
    }
    return dropElement(imageImport);
}

// Builds an item from the dragged data, inserts it into the target and, for a move, removes the
// old item afterwards. Insertion and removal share the one commit at the end, and a drop that
// fails makes no commit. Every way out resets the manager, so whatever is needed from it is read
// first.
bool SceneInputController::dropElement(bool imageImport)
{
    DroppingManager *manager = mScene->droppingManager();
    if (!manager->canDrop() || !manager->validateDrop(mScene)) {
        mDragInProgress = false;
        manager->reset();
        return false;
    }
    ItemGeneric *target = manager->target();
    DataGeneric *dragged = manager->draggedData();
    const bool isNew = manager->isNewInsertion();
    const bool sameParent = manager->isMoveWithinSameParent();
    ItemGeneric *source = manager->sourceItem();

    // A bloc container going to the page level leaves its wrapper; a container going into a
    // row gets one.
    DataGeneric *data = manager->dataForTarget();
    const bool toPage = qobject_cast<ItemPageLayout *>(target) != nullptr;
    const bool toRow = qobject_cast<ItemRow *>(target) != nullptr;
    // In both cases the dragged data is used as it is instead of what the manager would wrap
    // around it. Data and dragged are then equal, so the search for an inner component below is
    // skipped.
    if (toPage && qobject_cast<DataBlocContainer *>(dragged))
        data = dragged;
    if (toRow && qobject_cast<DataContainer *>(dragged))
        data = dragged;
    bool done = false;
    ItemGeneric *item = mScene->createItemForData(data, isNew);
    if (item && toRow && qobject_cast<ItemContainer *>(item)) {
        // The row receives the wrapper, not the bare container, so item is changed to point at the
        // wrapper; the insertion and the selection below both work on it.
        auto *wrapper = new ItemBlocContainer;
        wrapper->setContainer(static_cast<ItemContainer *>(item));
        wrapper->blocProperties()->setAllWeights(12);
        item = wrapper;
    } else if (auto *wrapper = qobject_cast<ItemBlocContainer *>(item); wrapper && toPage) {
        // The container has to be taken out before its wrapper is deleted, because it is the item
        // inserted below. If there is none, item becomes null and the drop fails like any other
        // without an item.
        ItemContainer *inner = wrapper->takeContainer();
        delete wrapper;
        item = inner;
    }
    ItemGeneric *selected = item;
    if (item && data != dragged && !qobject_cast<DataRowCommon *>(dragged)) {
        // The component inside the new row or container is what the user dropped.
        QList<ItemGeneric *> blocs;
        // Walks down from the new item and stops at the first bloc on each branch, so blocs nested
        // inside a bloc are not counted. It is a std::function because a lambda cannot call itself
        // by name.
        std::function<void(ItemGeneric *)> collect = [&](ItemGeneric *node) {
            for (ItemGeneric *child : node->children()) {
                if (qobject_cast<ItemBloc *>(child))
                    blocs << child;
                else
                    collect(child);
            }
        };
        collect(item);
        // A component dropped on the page may arrive inside a new container and row; the single
        // bloc found is then selected instead of the outer box. With two or more blocs, or none,
        // the whole inserted item stays selected.
        if (blocs.size() == 1)
            selected = blocs.first();
    }

    if (!item || !target->insertChild(item)) {
        SLLOG(LogProgrammingError) << QStringLiteral("dropEvent failed !!");
        // A row deletes an element it refuses itself.
        if (item && !toRow)
            delete item;
    } else {
        done = true;
        // The old item is removed only after the new one is in place, so a refused insertion
        // leaves the page as it was. A new insertion has no old item to take away.
        if (source && !isNew && source != item) {
            ItemGeneric *parent = source->parentGeneric();
            if (parent && !sameParent) {
                // Runs while the bloc is still a child of its old row, and only when it leaves for
                // another parent. A reorder within the same row leaves the weights alone.
                if (auto *bloc = qobject_cast<ItemBloc *>(source); bloc && qobject_cast<ItemRow *>(parent))
                    BlocWeightTools::releaseBlocWeights(bloc);
            }
            // The scene must let go of its hovered item before that item leaves the page, or it
            // would keep pointing at something removed.
            mScene->clearHoveredItemIf(source);
            if (parent)
                parent->removeChild(source);
            // A box whose only row moved elsewhere would stay on the page as an empty box.
            auto *box = qobject_cast<ItemContainer *>(parent);
            // Stays null when the old parent was not a container, which also skips the clean-up
            // below. A move within the same parent never removes the box.
            ItemPageLayout *page = box ? box->parentPageLayout() : nullptr;
            if (page && !sameParent && box->rows().isEmpty()) {
                mScene->clearHoveredItemIf(box);
                page->removeChild(box);
            }
        }
        mScene->selection()->action_UnselectAll();
        if (selected) {
            selected->setSelected(true);
            selected->ensureVisible();
            auto *image = qobject_cast<ItemComponent *>(selected);
            if (imageImport && image && image->dataAs<DataCompImage>()) {
                // Two pointers are kept because they can differ: the component receives the image,
                // while the item is everything this drop added, wrapping row or container
                // included. If the import yields nothing, the second is what has to go.
                mPendingImageItem = image;
                mPendingImageDrop = item;
            }
        }
        mScene->persistentSelection().storeSelection(mScene);
        mScene->focusView();
    }
    // From here the steps are shared by success and failure. The manager is reset only now because
    // target and source were in use until this point.
    mDragInProgress = false;
    manager->reset();
    mScene->updateAllItemsHeight();
    if (done)
        mScene->commit();
    return done;
}

QString SceneInputController::dragIconPath(const ItemGeneric *item)
{
    // The element kind of a component is "DataComponent", which names no icon; its data class does.
    return ItemGeneric::toolbarIconPath(QString::fromLatin1(item->dataClassName()));
}

// Lists what a click at this point may select, in the order the scene gives the items under the
// mouse. Blocs, rows and containers qualify, but the inner container of a bloc container does not:
// its wrapper, being a bloc, stands for it. With a filter on, items that do not match it are left
// out.
QList<ItemGeneric *> SceneInputController::clickCandidates(const QPointF &scenePos, bool filtered)
{
    QList<ItemGeneric *> candidates;
    const QList<ItemGeneric *> under = mScene->elementItemsAt(scenePos);
    for (ItemGeneric *item : under) {
        if (!item->isSelectableNow())
            continue;
        auto *container = qobject_cast<ItemContainer *>(item);
        const bool kind = qobject_cast<ItemBloc *>(item) || qobject_cast<ItemRowCommon *>(item)
                          || (container && !container->parentBlocContainer());
        if (!kind || (filtered && !mScene->matchesFilter(item)))
            continue;
        candidates << item;
    }
    return candidates;
}

void SceneInputController::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // A page just opened ignores the clicks that opened it.
    if (!mScene->areClicksEnabled()) {
        event->accept();
        return;
    }
    ResizerBlocIndicator *resizer = mScene->resizer();
    ResizerBlocPartitionerIndicator *partitioner = mScene->partitioner();
    // A visible resizer takes the press before any selection. It is hidden only after startDrag
    // has received it, and from then on mouseMoveEvent moves the partition and the release applies
    // it.
    if (resizer && resizer->isVisible() && partitioner) {
        partitioner->startDrag(resizer, event);
        resizer->hideIndicator();
        event->accept();
        return;
    }
    handleSelectionClick(event);
    event->accept();
}

// A right click keeps the selection, so the context menu can act on it. Buttons other than left
// and right clear it, and a left click selects. mouseDoubleClickEvent also comes here for the
// double clicks it treats as plain clicks.
void SceneInputController::handleSelectionClick(QGraphicsSceneMouseEvent *event)
{
    SearchGlobalHandler::instance()->stopMarking();
    if (event->button() == Qt::RightButton)
        return;
    if (event->button() != Qt::LeftButton) {
        emit mScene->selectionCleaned();
        mScene->selection()->action_UnselectAll();
        return;
    }
    const bool filtered = mScene->filterState().isFiltering();
    if (!filtered) {
        const QList<ItemGeneric *> under = mScene->elementItemsAt(event->scenePos());
        for (ItemGeneric *item : under) {
            auto *jump = qobject_cast<ItemRowJump *>(item);
            if (!jump)
                continue;
            // A jump takes the click whether or not anything changed, and the selection stays as
            // it was. A commit follows only when onClicked reports a change.
            if (jump->onClicked())
                mScene->commit();
            return;
        }
    }
    const QList<ItemGeneric *> candidates = clickCandidates(event->scenePos(), filtered);
    if (candidates.isEmpty()) {
        emit mScene->selectionCleaned();
        mScene->selection()->action_UnselectAll();
        return;
    }
    ItemGeneric *chosen = candidates.first();
    // Shift steps through the items stacked under the mouse. Selected items elsewhere are dropped
    // first, then the selection moves one place on and wraps round. With a component, its row and
    // a container as candidates and the row selected, index 1 leads to index 2; the next click
    // gives (2 + 1) % 3 = 0, the component. If none was selected, the first is taken.
    if (BSEditorSelection::isShiftPressed(event)) {
        const QList<ItemGeneric *> selected = mScene->selectedElementItems();
        for (ItemGeneric *item : selected) {
            if (!candidates.contains(item))
                item->setSelected(false);
        }
        for (int i = 0; i < candidates.size(); ++i) {
            if (candidates.at(i)->isSelected()) {
                candidates.at(i)->setSelected(false);
                chosen = candidates.at((i + 1) % candidates.size());
                break;
            }
        }
    } else if (chosen->isSelected() && qobject_cast<ItemComponent *>(chosen)) {
        // A click on a component that is already selected opens it for editing, but only at the
        // release, because the press may still become a drag, which clears this flag.
        mEditOnRelease = true;
    }
    selectItemOnPress(event, chosen);
}

// Applies the click to the selection: Shift adds the item, Control toggles it, and a plain click
// makes it the only one selected. For the left button it also prepares a possible drag by storing
// the press position and handing the item to the manager as its source.
void SceneInputController::selectItemOnPress(QGraphicsSceneMouseEvent *event, ItemGeneric *item)
{
    if (!item)
        return;
    if (event->button() == Qt::LeftButton) {
        mPressPos = event->scenePos();
        mScene->droppingManager()->setSourceItem(item);
    }
    if (BSEditorSelection::isShiftPressed(event)) {
        item->setSelected(true);
    } else if (BSEditorSelection::isControlPressed(event)) {
        if (item->isSelected()) {
            item->setSelected(false);
        } else {
            const QString kind = MimeDragDropManager::elementKind(item);
            // Control extends the selection only with elements of one kind. With two rows
            // selected, a Control click on a component changes nothing; with an empty selection
            // the test holds and the item is added.
            bool sameKind = true;
            const QList<ItemGeneric *> selected = mScene->selectedElementItems();
            for (ItemGeneric *other : selected)
                sameKind = sameKind && MimeDragDropManager::elementKind(other) == kind;
            if (sameKind)
                item->setSelected(true);
        }
    } else {
        {
            // Each setSelected could make the scene emit its own change signal, some of them for
            // half-changed selections. The scene's signals are blocked inside this block and a
            // single one is sent after it, so the emit has to stay outside the braces.
            const QSignalBlocker blocker(mScene);
            const QList<ItemGeneric *> selected = mScene->selectedElementItems();
            for (ItemGeneric *other : selected) {
                if (other != item)
                    other->setSelected(false);
            }
            item->setSelected(true);
        }
        emit mScene->selectionChanged();
    }
    // Null after a Control click that deselected the item, so the release does not scroll towards
    // it.
    mPressSelected = item->isSelected() ? item : nullptr;
    // A selection made by the user is the one screen switches and rebuilds bring back.
    mScene->persistentSelection().storeSelection(mScene);
}

// Without a filter, a jump wins over everything else under the mouse, even if it is not the first
// item there. Otherwise the first selectable item is returned, matching the filter when one is on,
// or null over empty ground.
ItemGeneric *SceneInputController::hoverItemAt(QGraphicsSceneMouseEvent *event)
{
    const QList<ItemGeneric *> under = mScene->elementItemsAt(event->scenePos());
    const bool filtered = mScene->filterState().isFiltering();
    if (!filtered) {
        for (ItemGeneric *item : under) {
            if (qobject_cast<ItemRowJump *>(item))
                return item;
        }
    }
    for (ItemGeneric *item : under) {
        if (item->isSelectableNow() && (!filtered || mScene->matchesFilter(item)))
            return item;
    }
    return nullptr;
}

// Returns true when the move has been used up by search marking, the resizer, a partition drag or
// an element drag; otherwise false. The order of the tests sets the priority: a jump under a free
// mouse comes before the resizer, and a partition drag before an element drag.
bool SceneInputController::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!mScene->page())
        return false;
    mScene->autoScroll().stopIfButtonReleased(event->buttons());
    if (SearchGlobalHandler::instance()->mustMarkComponents())
        return true;
    mMouseInScene = mScene->sceneRect().contains(event->scenePos());
    ResizerBlocIndicator *resizer = mScene->resizer();
    ResizerBlocPartitionerIndicator *partitioner = mScene->partitioner();
    const bool noButton = event->buttons() == Qt::NoButton;
    if (noButton) {
        auto *jump = qobject_cast<ItemRowJump *>(hoverItemAt(event));
        if (jump) {
            // A jump and the partitioner must not react to the same mouse position, so an active
            // partition is cancelled first.
            if (partitioner && partitioner->isActive())
                partitioner->cancel();
            mScene->setHoveredItem(jump);
            jump->update();
            jump->setCursor(Qt::PointingHandCursor);
            return false;
        }
    }
    PageLayoutEditor *editor = mScene->layoutEditor();
    const bool editing = editor && editor->textEditor() && editor->textEditor()->isActive();
    // While text is being edited, neither the resizer nor the partitioner reacts to the mouse.
    if (!editing) {
        if (!mScene->filterState().isFiltering() && noButton && resizer && resizer->hoverTest(event)) {
            mScene->setHoveredItem(nullptr);
            mScene->update();
            return true;
        }
        if (partitioner && partitioner->isActive() && event->buttons().testFlag(Qt::LeftButton)) {
            if (partitioner->dragTo(event))
                mScene->setHoveredItem(nullptr);
            return true;
        }
    }
    if (event->buttons().testFlag(Qt::LeftButton)) {
        const QList<ItemGeneric *> selected = mScene->selectedElementItems();
        // Small movements during a click must not start a drag. With a start distance of 10 and a
        // press at (100, 100), a move to (106, 103) gives 6 + 3 = 9 and does nothing, while (106,
        // 105) gives 11 and starts it.
        if ((event->scenePos() - mPressPos).manhattanLength() >= QApplication::startDragDistance()
            && !selected.isEmpty() && editor) {
            // The press has become a drag, so the release must neither open the component for
            // editing nor scroll to it.
            mEditOnRelease = false;
            mPressSelected = nullptr;
            mDragInProgress = true;
            mScene->hideResizer();
            auto *drag = new QDrag(editor);
            if (selected.size() == 1)
                ButtonItemGenerator::setDragIcon(drag, dragIconPath(selected.first()));
            auto *mime = new QMimeData;
            // The format alone marks the drag as the scene's own. The data stays empty because the
            // element is already known to the manager as its source item.
            mime->setData(MimeDragDropManager::mimeType(mScene), QByteArray());
            drag->setMimeData(mime);
            // This call returns only when the drag is over, and the enter, move and drop events
            // run inside it. A successful move may have replaced the dragged items by then, so the
            // pointers in selected must not be used after this line. The drag object owns the mime
            // data, and Qt deletes the drag.
            drag->exec(Qt::MoveAction);
            // Also ends a drag that left the view, so that nothing stays in progress.
            emit mScene->dragFinished();
            return true;
        }
    }
    if (noButton) {
        ItemGeneric *hovered = hoverItemAt(event);
        // An item without a valid frame colour has no frame to show and counts as no hover.
        mScene->setHoveredItem(hovered && hovered->frameColor().isValid() ? hovered : nullptr);
        mScene->update();
    }
    return false;
}

void SceneInputController::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Scrolling at the press would move the element under the mouse before a drag starts.
    PageLayoutEditor *editor = mScene->layoutEditor();
    if (editor && mPressSelected && mPressSelected->isSelected()) {
        // Across only: a click brings back the start of what it selected, never scrolls up or down.
        const QRectF shown = editor->mapToScene(editor->viewport()->rect()).boundingRect();
        const QRectF rect = mPressSelected->mapRectToScene(mPressSelected->localRect());
        // The rectangle takes its top and height from the visible area, so it already fits
        // vertically and only a horizontal scroll can result. For a view showing x = 0 to 800 and
        // an item from 900 to 1000, the view moves right, with a margin of 50.
        editor->ensureSceneRectVisible(QRectF(rect.left(), shown.top(), rect.width(), shown.height()), 50, 0);
    }
    mPressSelected = nullptr;
    const QList<ItemGeneric *> selected = mScene->selection()->selectedItems();
    // Any modifier held at the release cancels the edit, since such a click is about the
    // selection.
    if (mEditOnRelease && !selected.isEmpty() && event->modifiers() == Qt::NoModifier) {
        if (auto *component = qobject_cast<ItemComponent *>(selected.first()))
            component->onClicked();
    }
    mEditOnRelease = false;
    if (ResizerBlocPartitionerIndicator *partitioner = mScene->partitioner())
        partitioner->applyPartition();
    // Drops the source item stored at the press, so a click that did not turn into a drag leaves
    // nothing behind for the next one.
    mScene->droppingManager()->reset();
    event->accept();
}

void SceneInputController::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!mScene->areClicksEnabled()) {
        event->accept();
        return;
    }
    event->accept();
    // Qt sends a double click in place of the second press. Treating it as an ordinary click here
    // keeps quick Shift or Control clicks stepping through or toggling the selection.
    if (event->button() != Qt::LeftButton || BSEditorSelection::isShiftPressed(event)
        || BSEditorSelection::isControlPressed(event)) {
        handleSelectionClick(event);
        return;
    }
    if (mScene->filterState().isFiltering())
        return;
    const QList<ItemGeneric *> under = mScene->elementItemsAt(event->scenePos());
    // The first item that is neither the page nor a component inside a sub-page decides. A
    // component handles the double click itself, and a row or container is treated as clicked. If
    // the loop finds nothing of the kind, the page properties open.
    for (ItemGeneric *item : under) {
        // The page itself is the empty area that opens its properties.
        if (qobject_cast<ItemPageLayout *>(item))
            continue;
        auto *component = qobject_cast<ItemComponent *>(item);
        if (!component) {
            handleSelectionClick(event);
            return;
        }
        if (component->isInsideSubPage())
            continue;
        component->handleDoubleClick();
        return;
    }
    if (PageLayoutEditor *editor = mScene->layoutEditor())
        editor->openFramePageProperties();
}

bool SceneInputController::keyPressEvent(QKeyEvent *event)
{
    // Return is passed to a component only when it is the sole selected element. The function goes
    // on afterwards and reports the key as unhandled, unlike delete, copy and paste. The Enter key
    // of the numeric pad has its own key code and does not match.
    if (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) {
        const QList<ItemGeneric *> selected = mScene->selection()->selectedItems();
        if (selected.size() == 1) {
            if (auto *component = qobject_cast<ItemComponent *>(selected.first()))
                component->onReturnPressed();
        }
    }
    if (EventUtils::match_KeyDelete(event)) {
        mScene->selection()->action_DeleteSelectedItems();
        event->accept();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        MimeDragDropManager::copySelection(mScene);
        event->accept();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        mScene->pasteClipboard();
        event->accept();
        return true;
    }
    return false;
}

// Builds the menu for a scene position; the caller runs it and deletes it. With a selection the
// entries act on the whole selection, wherever the mouse is. Without one they act on the first
// element under the mouse. The page properties entry is present in either case.
QMenu *SceneInputController::buildContextMenu(const QPointF &scenePos)
{
    PageLayoutEditor *editor = mScene->layoutEditor();
    auto *menu = new QMenu(editor);
    bool added = false;
    const QList<ItemGeneric *> selected = mScene->selection()->selectedItems();
    if (!selected.isEmpty()) {
        menu->addAction(PageLayoutScene::tr("Remove selected elements"), mScene->selection(),
                        &BSEditorSelection::action_DeleteSelectedItems);
        menu->addAction(PageLayoutScene::tr("Copy selected elements"), mScene, &PageLayoutScene::copyClipboard);
        added = true;
    } else {
        const QList<ItemGeneric *> under = mScene->elementItemsAt(scenePos);
        if (!under.isEmpty()) {
            ItemGeneric *top = under.first();
            // The action carries the address as a plain number, not a pointer to use directly.
            // itemFromActionData looks it up among the scene's elements when the action runs,
            // because the element may be gone by then.
            const QVariant address = QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(top));
            // The page, a jump or a sub-box's inner box under the mouse is nothing a removal takes.
            if (BSEditorSelection::canRemove(top)) {
                QAction *remove = menu->addAction(PageLayoutScene::tr("Remove element %1").arg(top->usualName()),
                                                  this, &SceneInputController::removeElement);
                remove->setData(address);
            }
            QAction *copy = menu->addAction(PageLayoutScene::tr("Copy element %1").arg(top->usualName()), this,
                                            &SceneInputController::copyElement);
            copy->setData(address);
            added = true;
        }
    }
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    // Qt returns an empty array for a format that is not there, so this one test covers both a
    // foreign clipboard and an empty payload.
    if (clipboard && !clipboard->data(MimeDragDropManager::mimeType(mScene)).isEmpty()) {
        menu->addAction(PageLayoutScene::tr("Paste clipboard"), mScene, &PageLayoutScene::pasteClipboard);
        added = true;
    }
    Project *project = Project::instance();
    if (project && project->isMultiLang()) {
        QStringList addresses;
        for (ItemGeneric *item : selected) {
            auto *component = qobject_cast<ItemComponent *>(item);
            if (component && component->hasLanguageData())
                addresses << QString::number(reinterpret_cast<quintptr>(component));
        }
        if (!addresses.isEmpty()) {
            if (added)
                menu->addSeparator();
            const QString editing = CurrentPageManager::instance()->lang();
            const QStringList langs = project->langs();
            for (const QString &code : langs) {
                if (code == editing)
                    continue;
                const QString label = LocalizationHelpers::labelLanguage(code, true);
                QAction *action = menu->addAction(PageLayoutScene::tr("Copy data from language %1").arg(label), this,
                                                  &SceneInputController::copyLocalizedDataFromAnotherLanguage);
                // The first entry is the language to copy from and the rest are component
                // addresses. For "fr" and two components the list has three entries, and
                // copyLocalizedDataFromAnotherLanguage relies on this order.
                action->setData(QStringList{code} + addresses);
                added = true;
            }
            menu->addSeparator();
        }
    }
    if (added)
        menu->addSeparator();
    menu->addAction(PageLayoutScene::tr("Edit page properties"), editor, &PageLayoutEditor::openFramePageProperties);
    return menu;
}

void SceneInputController::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    QMenu *menu = buildContextMenu(event->scenePos());
    menu->exec(event->screenPos());
    // Deleted only after exec returns: the actions belong to the menu, and the slots read their
    // data from the sending action.
    delete menu;
    event->accept();
}

// Completes an image drop once the importer has reported. The waiting component gets its image, or
// the element added by the drop is removed when no file came in. If the component was deleted in
// the meantime, the pending pointer is null and the page is left alone.
void SceneInputController::importImageFinished()
{
    if (!mImporter)
        return;
    mImporter->stopAndWait();
    QStringList names = mImporter->handledNames();
    const QPointer<ItemComponent> item = mPendingImageItem;
    const QPointer<ItemGeneric> dropped = mPendingImageDrop;
    // Cleared before anything else happens, so a later import cannot act on the element of this
    // one.
    mPendingImageItem.clear();
    mPendingImageDrop.clear();
    auto *image = item ? item->dataAs<DataCompImage>() : nullptr;
    if (image && !names.isEmpty()) {
        // The import reports its names in no order; the first in order is the image shown.
        names.sort();
        // The key is the images folder followed by the file name. From "b.png" and "a.png",
        // sorting makes "a.png" the one shown.
        image->images()->normal()->setKey(Project::instance()->path(Project::ImagesFolderName) + names.first());
        item->refreshComponent();
        mScene->setModified(true);
    } else if (image && dropped) {
        // Nothing was imported: the element the drop made would stay on the page without image.
        mScene->selection()->removeItems({dropped.data()});
    }
    // Reported last, when the page is already up to date, and also when some of the images were
    // imported.
    const QString failures = mImporter->failuresText();
    if (!failures.isEmpty())
        MessageBoxZarn::warning(mScene->layoutEditor(), QString(), failures, MessageBoxZarn::Ok);
}

// Overwrites the data of the language being edited with that of another one, for the components
// named in the action. Everything is copied before the single commit at the end.
void SceneInputController::copyLocalizedDataFromAnotherLanguage()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    QStringList entries = action->data().toStringList();
    // A list with only the language code, or nothing at all, names no component to change.
    if (entries.size() <= 1)
        return;
    const QString from = entries.takeFirst();
    const QString to = CurrentPageManager::instance()->lang();
    for (const QString &entry : qAsConst(entries)) {
        const quintptr address = entry.toULongLong();
        if (!address)
            continue;
        // Only an item still in this scene is touched.
        auto *item = reinterpret_cast<ItemComponent *>(address);
        // The order of the two tests matters: contains compares the address without reading
        // through it, and only an address found in the scene is then used as a component.
        if (!mScene->componentItems().contains(item) || !item->dataComponent())
            continue;
        DataComponent *component = item->dataComponent();
        LocalizedData *target = component->getOrCreateLangData(to, true);
        if (target) {
            if (LocalizedData *source = component->getLangData(from)) {
                target->copyFrom(source);
            } else {
                // A component that has no data in the source language gives the target the content
                // of newly made data, so the result matches the source and does not keep the old
                // text.
                const std::unique_ptr<LocalizedData> fresh(component->newLangData());
                if (fresh)
                    target->copyFrom(fresh.get());
            }
            // Set after the copy, so the data is marked with the language being edited whatever
            // copyFrom brought along.
            target->setLangCode(to);
        }
        // Menus and contact forms also hold entries with language data of their own, which the
        // copy above does not reach.
        if (qobject_cast<ItemCompMenu *>(item) || qobject_cast<ItemCompContactForm *>(item))
            copyEntriesLocalizedData(item, from, to);
        item->refreshComponent();
    }
    mScene->commit();
}

// Works only when called from a slot started by a menu action, since sender() is null otherwise.
// Null is returned for a missing address or an element that has left the scene, and the callers
// then do nothing.
ItemGeneric *SceneInputController::itemFromActionData() const
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return nullptr;
    const quintptr address = action->data().toULongLong();
    if (!address)
        return nullptr;
    // The address is only trusted when it is one of the scene's elements.
    const QList<ItemGeneric *> all = mScene->elementItems();
    for (ItemGeneric *item : all) {
        if (reinterpret_cast<quintptr>(item) == address)
            return item;
    }
    return nullptr;
}

void SceneInputController::copyElement()
{
    if (ItemGeneric *item = itemFromActionData())
        MimeDragDropManager::copyItems(mScene, {item});
}

void SceneInputController::removeElement()
{
    if (ItemGeneric *item = itemFromActionData())
        mScene->selection()->removeItems({item});
}

// Gives up a drag before anything is inserted. Unlike customDragLeaveEvent, it also resets the
// manager, so no target is left for a later drop.
void SceneInputController::endDrag()
{
    mDragInProgress = false;
    mScene->autoScroll().stop();
    if (DroppingManager *manager = mScene->droppingManager())
        manager->reset();
    mScene->update();
}

// Runs after each drag, including one started by mouseMoveEvent, which emits the signal as soon as
// exec returns. If the manager still has a possible drop, that drop is tried here; makeDropEvent
// turns it down when the drag had left the scene.
void SceneInputController::onDragItemFinished()
{
    // A drop that the view did not deliver still lands where the bar showed.
    if (mScene->droppingManager() && mScene->droppingManager()->canDrop())
        makeDropEvent(nullptr);
    // Repeated here because makeDropEvent is skipped when there is nothing to drop, and the flag
    // and the scrolling must end in that case too.
    mDragInProgress = false;
    mScene->autoScroll().stop();
    if (mScene->droppingManager())
        mScene->droppingManager()->clear();
}
