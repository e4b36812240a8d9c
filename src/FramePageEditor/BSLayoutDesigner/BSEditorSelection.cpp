/*
 * Tracks and changes the selection of one layout scene, and removes selected elements from the
 * page. The scene's selectionChanged signal leads to onSelectionChanged, which updates mOrdered,
 * the list that remembers the order of selection; selectedItems then reads that list against what
 * the scene reports at that moment. Bulk changes block the scene's signals, change the items and
 * emit selectionChanged once by hand, so that listeners see only the final state. Removal passes
 * through filter, permission, shop and confirmation checks before it touches the scene, and ends
 * with a new undo state.
 */
#include "BSEditorSelection.h"

#include "BlocWeightTools.h"
#include "ItemBloc.h"
#include "ItemBlocContainer.h"
#include "ItemComponent.h"
#include "ItemContainer.h"
#include "ItemGeneric.h"
#include "ItemPageLayout.h"
#include "ItemRow.h"
#include "ItemRowCommon.h"
#include "PageLayoutEditor.h"
#include "PageLayoutScene.h"
#include "ResizerBlocPartitionerIndicator.h"
#include "UndoStackScene.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QGraphicsSceneMouseEvent>
#include <QPointer>

BSEditorSelection::BSEditorSelection(PageLayoutScene *scene)
    : QObject(scene)
    , mScene(scene)
{
    connect(scene, &QGraphicsScene::selectionChanged, this, &BSEditorSelection::onSelectionChanged);
}

QList<ItemGeneric *> BSEditorSelection::selectedItems() const
{
    // The ordered list may still hold items removed since the last change.
    const QList<ItemGeneric *> current = mScene->selectedElementItems();
    QList<ItemGeneric *> items;
    // Entries of mOrdered are only compared by address here, not dereferenced, because an item in
    // it may already be deleted.
    for (QGraphicsItem *item : mOrdered) {
        for (ItemGeneric *element : current) {
            if (element == item)
                items << element;
        }
    }
    // Adds elements that are selected but not yet in mOrdered, for example while the scene's
    // signals are blocked; they follow the ordered ones.
    for (ItemGeneric *element : current) {
        if (!items.contains(element))
            items << element;
    }
    return items;
}

QList<ItemComponent *> BSEditorSelection::selectedComponents() const
{
    QList<ItemComponent *> components;
    const QList<ItemGeneric *> items = selectedItems();
    for (ItemGeneric *item : items)
        components << qobject_cast<ItemComponent *>(item);
    return components;
}

QStringList BSEditorSelection::selectedIds() const
{
    QStringList ids;
    const QList<ItemGeneric *> items = selectedItems();
    for (ItemGeneric *item : items) {
        const QString id = item->elementId();
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

void BSEditorSelection::selectByIds(const QStringList &ids)
{
    const QList<ItemGeneric *> all = mScene->elementItems();
    QList<QGraphicsItem *> ordered;
    {
        // Without the blocker the first change of an item would run onSelectionChanged, which
        // would rebuild mOrdered from a half-finished selection.
        const QSignalBlocker blocker(mScene);
        const QList<ItemGeneric *> selected = mScene->selectedElementItems();
        for (ItemGeneric *item : selected) {
            if (!ids.contains(item->elementId()))
                item->setSelected(false);
        }
        // In the order of the ids, so that the element that led keeps leading.
        for (const QString &id : ids) {
            for (ItemGeneric *item : all) {
                if (item->elementId() != id)
                    continue;
                item->setSelected(true);
                // Qt ignores setSelected(true) on an item that is not selectable, hidden or
                // disabled, so the result is read back; the contains test covers an id given
                // twice.
                if (item->isSelected() && !ordered.contains(item))
                    ordered << item;
            }
        }
    }
    // Set before the signal: onSelectionChanged keeps the order it finds in mOrdered and only
    // appends what is missing.
    mOrdered = ordered;
    emit mScene->selectionChanged();
}

// Depth-first search that stops at the first match; null entries are skipped, and an empty list
// gives false, which ends the recursion.
bool BSEditorSelection::containsItemOfClass(const QList<ItemGeneric *> &items, const QString &className)
{
    const QByteArray name = className.toLatin1();
    for (ItemGeneric *item : items) {
        if (!item)
            continue;
        if (item->inherits(name.constData()) || containsItemOfClass(item->children(), className))
            return true;
    }
    return false;
}

void BSEditorSelection::setItemSelected(ItemGeneric *item, bool selected)
{
    if (item)
        item->setSelected(selected);
}

bool BSEditorSelection::isControlPressed(QGraphicsSceneMouseEvent *event)
{
    return event && event->modifiers().testFlag(Qt::ControlModifier);
}

bool BSEditorSelection::isShiftPressed(QGraphicsSceneMouseEvent *event)
{
    return event && event->modifiers().testFlag(Qt::ShiftModifier);
}

void BSEditorSelection::clearHoverAndEditing()
{
    mScene->setHoveredItem(nullptr);
    mScene->closeTextEditorIfExists();
}

void BSEditorSelection::deselectAllQuietly()
{
    const QList<ItemGeneric *> selected = mScene->selectedElementItems();
    for (ItemGeneric *item : selected)
        item->setSelected(false);
}

void BSEditorSelection::announceSelection()
{
    // The blocker in the calling action swallowed the scene's own signals, so this one must come
    // after the blocker is gone; onSelectionChanged has run before the selection is stored.
    emit mScene->selectionChanged();
    mScene->persistentSelection().storeSelection(mScene);
}

void BSEditorSelection::action_SelectAll()
{
    clearHoverAndEditing();
    {
        const QSignalBlocker blocker(mScene);
        deselectAllQuietly();
        if (ItemPageLayout *root = mScene->rootItem()) {
            for (int i = 0; i < root->containerCount(); ++i)
                root->containerAt(i)->setSelected(true);
        }
    }
    announceSelection();
}

void BSEditorSelection::action_UnselectAll()
{
    clearHoverAndEditing();
    {
        const QSignalBlocker blocker(mScene);
        deselectAllQuietly();
    }
    announceSelection();
}

void BSEditorSelection::action_DeleteSelectedItems()
{
    removeItems(mScene->selectedElementItems());
}

void BSEditorSelection::onSelectionChanged()
{
    mScene->closeTextEditorIfExists();
    const QList<QGraphicsItem *> current = mScene->selectedItems();
    QList<QGraphicsItem *> kept;
    // With mOrdered [B, A] and a current selection of A and C, kept becomes [A] here and [A, C]
    // after the next loop.
    for (QGraphicsItem *item : qAsConst(mOrdered)) {
        if (current.contains(item))
            kept << item;
    }
    for (QGraphicsItem *item : current) {
        if (!kept.contains(item))
            kept << item;
    }
    mOrdered = kept;

    const QList<ItemGeneric *> all = mScene->elementItems();
    for (ItemGeneric *item : all)
        item->updateZValue();
    emit hasSelectionChanged(!current.isEmpty());
    emit selectionChanged();
}

namespace {

// How many elements a removal of the item takes with it.
int removedElementCount(ItemGeneric *item)
{
    // The first matching class decides, so a box or a row counts by its content. A class outside
    // these four adds 0 and so does not by itself bring up the question in removeItems.
    if (auto *container = qobject_cast<ItemContainer *>(item))
        return container->blocCount();
    if (auto *bloc = qobject_cast<ItemBlocContainer *>(item))
        return bloc->blocCount();
    if (auto *row = qobject_cast<ItemRow *>(item))
        return row->elementCount();
    if (qobject_cast<ItemComponent *>(item))
        return 1;
    return 0;
}

void removeOne(ItemGeneric *item)
{
    if (auto *bloc = qobject_cast<ItemBloc *>(item)) {
        if (ItemRow *row = bloc->parentRow()) {
            // Must come before removeChild: the weights go to the neighbours, which are found
            // through the row the bloc is still in.
            BlocWeightTools::releaseBlocWeights(bloc);
            row->removeChild(bloc);
        }
        return;
    }
    if (auto *row = qobject_cast<ItemRowCommon *>(item)) {
        if (ItemContainer *container = row->parentContainerItem())
            container->removeChild(row);
        return;
    }
    if (auto *container = qobject_cast<ItemContainer *>(item)) {
        if (ItemPageLayout *page = container->parentPageLayout())
            page->removeChild(container);
    }
}

} // namespace

// Accepts the same three kinds, with the same parent test, that removeOne can act on; the two must
// change together, or an accepted item would be left in place.
bool BSEditorSelection::canRemove(ItemGeneric *item)
{
    if (!item || item->isInsideSubPage())
        return false;
    if (auto *bloc = qobject_cast<ItemBloc *>(item))
        return bloc->parentRow() != nullptr;
    if (auto *row = qobject_cast<ItemRowCommon *>(item))
        return row->parentContainerItem() != nullptr;
    if (auto *container = qobject_cast<ItemContainer *>(item))
        return container->parentPageLayout() != nullptr;
    return false;
}

void BSEditorSelection::removeItems(const QList<ItemGeneric *> &requested)
{
    if (mScene->filterState().isFiltering())
        return;
    QList<ItemGeneric *> items;
    for (ItemGeneric *item : requested) {
        if (canRemove(item))
            items << item;
    }
    if (items.isEmpty())
        return;
    PageLayoutEditor *parent = mScene->layoutEditor();
    // The search covers descendants, so a box or row that holds a shop is refused, and with it the
    // whole request, including items that could go.
    if (containsItemOfClass(items, QStringLiteral("ItemCompShop"))) {
        MessageBoxZarn::warning(parent, QString(), tr("Can't remove shop item !"), MessageBoxZarn::Ok);
        return;
    }
    int count = 0;
    for (ItemGeneric *item : items)
        count += removedElementCount(item);
    if (count > 1) {
        const auto answer =
            MessageBoxZarn::question(parent, QString(), tr("Are you sure you want remove more than one elements ?"),
                                     MessageBoxZarn::Yes | MessageBoxZarn::No, MessageBoxZarn::No);
        if (answer != MessageBoxZarn::Yes)
            return;
    }

    // Text editor, partitioner, resizer and hover are dropped while the items they may refer to
    // still exist.
    mScene->closeTextEditorIfExists();
    if (ResizerBlocPartitionerIndicator *partitioner = mScene->partitioner())
        partitioner->cancel();
    mScene->hideResizer();
    mScene->setHoveredItem(nullptr);

    // Records the edits that are not in the history yet; without any, the removed elements
    // come back selected in the current state rather than in a step of its own.
    if (mScene->isUndoEnabled())
        mScene->undoStack()->pushSnapshotUnlessSamePage();
    // Deleting an element deletes what lies below it: the guarded list skips every item that
    // went with an earlier one, and nothing outside the list is touched.
    QList<QPointer<ItemGeneric>> work;
    for (ItemGeneric *item : items)
        work << item;
    while (!work.isEmpty()) {
        if (ItemGeneric *item = work.takeFirst())
            removeOne(item);
    }
    // Pushed after the loop, so that the newest state in the history is the page without the
    // elements.
    mScene->pushUndoState();
    mScene->setModified(true);
    emit elementsRemoved();
}
