/*
 * Lets the user rename, move, add and remove rows, and has each change to a file's title or place
 * written to its side file. View indexes may belong to a sorting proxy, so itemFromIndex() and
 * viewIndex() translate between the view and the tree model. A drop is finished in two steps:
 * dropEvent() notes the paths of the moved files, and delayedRenamingItem() saves them once the
 * rows have settled. Editing is armed in a similar way, a moment after the tree gets the focus.
 * Removal checks the whole selection first, then finds each file again by path.
 */
#include "VirtualTreeView.h"

#include "VirtualBranch.h"
#include "VirtualStandardItem.h"
#include "VirtualTreeViewModel.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTimer>

namespace {

// Milliseconds, used both for arming the edit triggers after a focus change and for saving after a
// drop.
const int DelayMs = 200;

// The part of a row where a drop lands on the row itself rather than above or below it, as
// the item views place their drop indicator.
bool isWellInside(const QRect &rect, const QPoint &pos)
{
    // A row 22 pixels high gives 22 / 5.5 = 4; one of 8 gives 1, raised to 2; one of 80 gives 15,
    // cut to 12. In the first case offsets 4 to 17 from the top count as inside.
    const int margin = qBound(2, qRound(qreal(rect.height()) / 5.5), 12);
    return rect.adjusted(0, 2, 0, -2).contains(pos) && pos.y() - rect.top() >= margin
           && rect.bottom() - pos.y() >= margin;
}

} // namespace

VirtualTreeView::VirtualTreeView(QWidget *parent)
    : QTreeView(parent)
{
    connect(this, QOverload<const QModelIndex &>::of(&QAbstractItemView::doubleClicked), this,
            &VirtualTreeView::onDoubleClicked);
    setDragDropMode(InternalMove);
    // Several files are removed or moved at once.
    setSelectionMode(ExtendedSelection);
    // Editing starts only once the tree has had the focus for a moment, never on a double click.
    setEditTriggers(NoEditTriggers);
}

VirtualTreeView::~VirtualTreeView()
{
    // A drop made within the last 200 ms is still waiting, and its timer dies with the view, so
    // its records are written now.
    delayedRenamingItem();
}

VirtualTreeViewModel *VirtualTreeView::treeModel() const
{
    return mModel;
}

void VirtualTreeView::setTreeModel(VirtualTreeViewModel *model)
{
    // Stores the tree model only. What the view displays is set separately through setModel() and
    // may be a proxy over this model.
    mModel = model;
}

QModelIndex VirtualTreeView::firstSelectedIndex() const
{
    const QModelIndexList indexes = selectedIndexes();
    return indexes.isEmpty() ? QModelIndex() : indexes.first();
}

QStandardItem *VirtualTreeView::itemFromIndex(const QModelIndex &index) const
{
    if (!index.isValid() || !mModel)
        return nullptr;
    // Accepts an index of the view's model, mapped through the proxy if there is one, or one of
    // the tree model itself. An index of some other model ends as null.
    QModelIndex source = index;
    if (index.model() == model()) {
        if (auto *proxy = qobject_cast<QSortFilterProxyModel *>(model()))
            source = proxy->mapToSource(index);
    }
    if (source.model() != mModel)
        return nullptr;
    return mModel->itemFromIndex(source);
}

QModelIndex VirtualTreeView::viewIndex(const QModelIndex &sourceIndex) const
{
    // A row the proxy filters out maps to an invalid index.
    if (auto *proxy = qobject_cast<QSortFilterProxyModel *>(model()))
        return proxy->mapFromSource(sourceIndex);
    return sourceIndex;
}

QStandardItem *VirtualTreeView::currentStandardItem() const
{
    // "Current" means the first selected row here, not the selection model's current index.
    return itemFromIndex(firstSelectedIndex());
}

QList<QStandardItem *> VirtualTreeView::selectedStandardItems() const
{
    QList<QStandardItem *> items;
    const QModelIndexList indexes = selectedIndexes();
    for (const QModelIndex &index : indexes) {
        if (QStandardItem *item = itemFromIndex(index))
            items << item;
    }
    return items;
}

void VirtualTreeView::selectIndex(const QModelIndex &sourceIndex)
{
    // Takes an index of the tree model and maps it itself; passing a view index would map it
    // twice.
    if (selectionModel())
        selectionModel()->setCurrentIndex(viewIndex(sourceIndex),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
}

void VirtualTreeView::selectItem(QStandardItem *item)
{
    // An item that is already selected is left alone, which keeps a selection of several rows
    // intact.
    if (!item || selectedStandardItems().contains(item))
        return;
    selectIndex(item->index());
}

bool VirtualTreeView::setCurrentItem(const QString &key)
{
    QStandardItem *item = mModel ? mModel->itemFromKey(key) : nullptr;
    if (!item)
        return false;
    selectItem(item);
    return true;
}

void VirtualTreeView::allFileItems(QList<QStandardItem *> &out) const
{
    if (mModel)
        mModel->allFileItems(out);
}

int VirtualTreeView::fileItemCount() const
{
    QList<QStandardItem *> items;
    allFileItems(items);
    return items.size();
}

bool VirtualTreeView::isEmpty() const
{
    return fileItemCount() == 0;
}

int VirtualTreeView::indexOfCurrentFileItem() const
{
    QList<QStandardItem *> items;
    allFileItems(items);
    // Gives -1 when nothing or a folder is selected, since the list holds files only.
    return items.indexOf(currentStandardItem());
}

bool VirtualTreeView::selectFileItemAt(int i)
{
    QList<QStandardItem *> items;
    allFileItems(items);
    // A negative position means the first file; one past the end, or an empty tree, gives false.
    i = qMax(i, 0);
    if (i >= items.size())
        return false;
    selectItem(items.at(i));
    return true;
}

void VirtualTreeView::reloadBranches()
{
    if (!mModel)
        return;
    const QList<VirtualBranch *> branches = mModel->branches();
    // load() empties a titled branch before filling it again, so item pointers taken from such a
    // branch earlier are invalid afterwards.
    for (VirtualBranch *branch : branches)
        branch->load();
    // Loading appends rows by file name, with folders placed as they first occur, so the order by
    // title has to be made afterwards.
    mModel->sort(0, Qt::AscendingOrder);
    updateAllItems();
    expandToDepth(0);
}

QStandardItem *VirtualTreeView::addFileItem(QStandardItem *parent, const QString &fileName, const QString &sha1)
{
    if (!mModel)
        return nullptr;
    if (!parent) {
        VirtualBranch *root = mModel->rootBranch();
        if (!root)
            return nullptr;
        parent = root->rootItem();
    } else if (!VirtualStandardItem::isFolder(parent)) {
        // A file given as parent stands for the folder it lies in. For a top-level row parent() is
        // null, so the branch root takes its place.
        QStandardItem *above = parent->parent();
        VirtualBranch *owner = VirtualStandardItem::branch(parent);
        parent = above ? above : (owner ? owner->rootItem() : mModel->invisibleRootItem());
    }
    VirtualBranch *branch = VirtualStandardItem::branch(parent);
    if (!branch)
        return nullptr;

    const QFileInfo info(fileName);
    // The branch's standard title wins; only without one is the title taken from the file name.
    QString title = branch->newItemTitle();
    QString suffix;
    if (title.isEmpty()) {
        title = info.completeBaseName();
        suffix = info.suffix();
    }
    // Applies over both titles above. Testing the start of the name also covers one with a number
    // after "@shop".
    if (info.completeBaseName().startsWith(QLatin1String("@shop")))
        title = tr("Shop page");
    QStringList titles;
    // The title is compared with the rows of this one folder, sub-folders included; the same title
    // may occur elsewhere in the tree.
    for (int row = 0; row < parent->rowCount(); ++row)
        titles << parent->child(row)->text();
    title = StringUtils::findNoExistantName(titles, title, QStringLiteral(" (%1)"), suffix);

    auto *item = new VirtualStandardItem(title, false, branch);
    item->setData(fileName, VirtualStandardItem::KeyRole);
    item->setSha1(sha1);
    item->setIcon(QFileIconProvider().icon(QFileIconProvider::File));
    // Needs the key and hash roles set above. With an empty sha1 it records nothing.
    branch->registerHash(item);
    // The row must be in the tree before it is saved, because the folder line of the record is
    // derived from its ancestors.
    parent->appendRow(item);
    // A title not kept is logged with the system's reason; the file itself is what the callers
    // write and say a refusal of, once.
    (void)VirtualStandardItem::saveVData(item);
    return item;
}

// Copies the file first and adds the row only if that worked, so a failed copy leaves the tree as
// it was. The error text is set for a failed copy only; without a model or branch the result is
// null and error stays untouched.
QStandardItem *VirtualTreeView::addFileCopy(QStandardItem *parent, const QString &sourcePath, QString *error)
{
    if (!mModel)
        return nullptr;
    if (!parent) {
        VirtualBranch *root = mModel->rootBranch();
        if (!root)
            return nullptr;
        parent = root->rootItem();
    }
    VirtualBranch *branch = VirtualStandardItem::branch(parent);
    if (!branch)
        return nullptr;
    QString base = branch->newItemBaseName();
    // Keeps the special name recognisable, as addFileItem() chooses the title by it.
    if (QFileInfo(sourcePath).completeBaseName() == QLatin1String("@shop"))
        base = QStringLiteral("@shop");
    const QString extension = branch->newItemExtension();
    // The names come from the disk, not from the tree, so files the tree does not show are taken
    // into account too.
    const QStringList names = QDir(branch->path()).entryList(QStringList{QLatin1Char('*') + extension},
                                                             QDir::Files, QDir::Unsorted);
    const QString name = StringUtils::findNoExistantName(names, base, QStringLiteral("%1"), extension);
    QString reason;
    if (!FileUtils::forceCopy(sourcePath, branch->path() + name, &reason)) {
        if (error)
            *error = FileUtils::unwrittenFileText(branch->path() + name, reason);
        return nullptr;
    }
    // The empty hash makes the save inside addFileItem() compute it from the copy, which therefore
    // has to be on disk by now.
    return addFileItem(parent, name, QString());
}

void VirtualTreeView::setReadOnly(bool readOnly)
{
    if (readOnly) {
        setDragDropMode(NoDragDrop);
        // Both values must change: a timer already started by a focus change would otherwise
        // switch editing back on.
        mSavedEditTriggers = NoEditTriggers;
        setEditTriggers(NoEditTriggers);
    } else {
        setDragDropMode(InternalMove);
        // Only stored here. The triggers take effect when the delayed step after a focus change
        // installs them.
        mSavedEditTriggers = SelectedClicked | EditKeyPressed;
    }
    mEditable = !readOnly;
}

void VirtualTreeView::updateAllItems()
{
}

QString VirtualTreeView::removeConfirmationMessage(const QList<QStandardItem *> &items)
{
    Q_UNUSED(items)
    return tr("Are you sure you want remove this element(s)");
}

bool VirtualTreeView::canRemove(QStandardItem *item, bool showMessage)
{
    // The answer is the same for every item: it depends only on whether the tree is editable.
    Q_UNUSED(item)
    Q_UNUSED(showMessage)
    return mEditable;
}

bool VirtualTreeView::removeItem(QStandardItem *item)
{
    // Takes no row out itself. removeSelectedElement() removes the row afterwards if it is still
    // in the tree.
    Q_UNUSED(item)
    return mEditable;
}

void VirtualTreeView::saveVDataOrWarn(QStandardItem *item)
{
    if (VirtualStandardItem::saveVData(item))
        return;
    // The tree already shows the change; without its side file it is gone at the next reload.
    const VirtualBranch *branch = VirtualStandardItem::branch(item);
    warn(this, tr("The change can't be saved: the folder %1 can't be written.")
                   .arg(QDir::toNativeSeparators(branch ? branch->path() + QStringLiteral("$vdatas") : QString())));
}

void VirtualTreeView::warn(QWidget *parent, const QString &text)
{
    MessageBoxZarn::warning(parent, QString(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void VirtualTreeView::onDoubleClicked(const QModelIndex &index)
{
    // Reports the first selected row instead of the index clicked. The item is null when nothing
    // is selected or the row is of another class, so receivers have to expect that.
    Q_UNUSED(index)
    emit doubleClicked(dynamic_cast<VirtualStandardItem *>(currentStandardItem()));
}

void VirtualTreeView::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    setEditTriggers_delayed();
}

void VirtualTreeView::focusOutEvent(QFocusEvent *event)
{
    // The click that gives the tree its focus back must only select.
    setEditTriggers(NoEditTriggers);
    QTreeView::focusOutEvent(event);
}

void VirtualTreeView::setEditTriggers_delayed()
{
    QTimer::singleShot(DelayMs, this, &VirtualTreeView::onSetEditTriggers_delayed);
}

void VirtualTreeView::onSetEditTriggers_delayed()
{
    // The stored triggers are read when the timer fires, so a call of setReadOnly() made during
    // the delay is respected.
    setEditTriggers(EditTriggers(mSavedEditTriggers));
}

void VirtualTreeView::renameCurrentItem()
{
    const QModelIndex index = firstSelectedIndex();
    // With nothing selected the index is invalid and no editor is opened.
    if (itemFromIndex(index))
        edit(index);
}

bool VirtualTreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool editing = QTreeView::edit(index, trigger, event);
    // The view also calls this for events that open no editor; those must not replace the index of
    // one that is open.
    if (editing)
        mEditedIndex = index;
    return editing;
}

void VirtualTreeView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Cleared before the base call, because closing with a hint to edit the next item can open
    // another editor at once, and edit() then stores its index. Clearing afterwards would lose
    // that.
    mEditedIndex = QPersistentModelIndex();
    QTreeView::closeEditor(editor, hint);
}

// Replaces the base behaviour: the text goes to the item's title instead of through the delegate,
// and the side file is written with it.
void VirtualTreeView::commitData(QWidget *editor)
{
    // The selection may have changed while the editor was open, so the remembered index comes
    // first and the selected row is only a fallback.
    QStandardItem *item = mEditedIndex.isValid() ? itemFromIndex(mEditedIndex) : currentStandardItem();
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!item || !line)
        return;
    const QString text = line->text().trimmed();
    // An empty or unchanged title keeps the old one, with no write and no signal.
    if (text.isEmpty() || text == item->text())
        return;
    item->setText(text);
    // For a folder this rewrites the records of all files below it, since its title is part of
    // their folder path.
    saveVDataOrWarn(item);
    // The path is built from the file name, not the title, so it is the same before and after the
    // renaming.
    emit keyRenamed(VirtualStandardItem::filePath(item));
}

void VirtualTreeView::addNewFolder()
{
    if (!mModel)
        return;
    setFocus(Qt::OtherFocusReason);
    QStandardItem *target = currentStandardItem();
    if (!target) {
        VirtualBranch *root = mModel->rootBranch();
        if (!root)
            return;
        target = root->rootItem();
    }
    // The new folder goes into the selected folder, or next to the selected file.
    QStandardItem *container = target;
    if (!VirtualStandardItem::isFolder(target)) {
        container = target->parent();
        if (!container) {
            VirtualBranch *owner = VirtualStandardItem::branch(target);
            container = owner ? owner->rootItem() : mModel->invisibleRootItem();
        }
    }
    QStringList names;
    // Only folder titles are compared; a file with the same title is no obstacle.
    const QList<QStandardItem *> folders = VirtualStandardItem::subFolders(container);
    for (const QStandardItem *folder : folders)
        names << folder->text();
    const QString name = StringUtils::findNoExistantName(names, tr("New folder"), QStringLiteral(" (%1)"), QString());
    // Nothing is written for the new folder: it exists in the tree alone until a file placed in it
    // is saved. The branch is read from the target, as the container may be the invisible root,
    // which several branches share.
    auto *folder = new VirtualStandardItem(name, true, VirtualStandardItem::branch(target));
    container->appendRow(folder);
    if (!selectedStandardItems().contains(folder))
        selectIndex(folder->index());
    emit newFolderCreated();
}

bool VirtualTreeView::acceptsDropAt(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    // Empty space below the rows gives an invalid index, so the target is null and the drop is
    // refused.
    QStandardItem *target = itemFromIndex(index);
    if (!target || !VirtualStandardItem::isFolder(target))
        return false;
    if (!isWellInside(visualRect(index), pos))
        return false;
    // Files of one branch live in its folder on disk: a row of another branch cannot move in.
    const QList<QStandardItem *> dragged = selectedStandardItems();
    // What is dragged is judged by this tree's selection, not by the data of the event, so without
    // a selection there is nothing to move.
    if (dragged.isEmpty())
        return false;
    const VirtualBranch *branch = VirtualStandardItem::branch(target);
    for (const QStandardItem *item : dragged) {
        if (VirtualStandardItem::branch(item) != branch)
            return false;
    }
    return true;
}

void VirtualTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!acceptsDropAt(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
    // Comes after the tree's own test, so that the base class can still apply its checks and draw
    // the indicator.
    QTreeView::dragMoveEvent(event);
}

void VirtualTreeView::dropEvent(QDropEvent *event)
{
    if (!acceptsDropAt(event->pos())) {
        event->ignore();
        return;
    }
    // Collected before the base call, while the rows are still at their old place. Paths are kept
    // instead of pointers because the dropped rows are clones and the originals get deleted.
    const QList<QStandardItem *> moved = selectedStandardItems();
    for (QStandardItem *item : moved) {
        if (!VirtualStandardItem::isFolder(item)) {
            mPendingKeys.insert(VirtualStandardItem::filePath(item));
            continue;
        }
        QList<QStandardItem *> files;
        // Moving a folder changes the folder path of every file below it, so each needs a new
        // record. An empty folder adds nothing.
        VirtualStandardItem::collectFileItems(item, files, true);
        for (QStandardItem *file : qAsConst(files))
            mPendingKeys.insert(VirtualStandardItem::filePath(file));
    }
    QTreeView::dropEvent(event);
    // The dragged rows leave the model only when the drag ends, after this returns.
    QTimer::singleShot(DelayMs, this, &VirtualTreeView::delayedRenamingItem);
}

void VirtualTreeView::delayedRenamingItem()
{
    // Starts from the beginning of the set on each pass rather than holding an iterator, which the
    // removal below would invalidate.
    while (!mPendingKeys.isEmpty()) {
        const QString key = *mPendingKeys.constBegin();
        // Taken out before the work is done, so a nested call, for instance while a warning is
        // open, does not handle the same file twice.
        mPendingKeys.remove(key);
        // Finds the clone now standing at the new place. A file that has left the tree meanwhile
        // is skipped.
        QStandardItem *item = mModel ? mModel->itemFromKey(key) : nullptr;
        if (!item)
            continue;
        saveVDataOrWarn(item);
        emit keyRenamed(key);
        // Adds to the selection without clearing it, so after moving three files all three end up
        // selected.
        if (selectionModel())
            selectionModel()->select(viewIndex(item->index()), QItemSelectionModel::Select);
    }
}

void VirtualTreeView::removeSelectedElement()
{
    if (!mEditable || !mModel)
        return;
    setFocus(Qt::OtherFocusReason);
    QList<QStandardItem *> folders;
    QList<QStandardItem *> files;
    const QList<QStandardItem *> selected = selectedStandardItems();
    for (QStandardItem *item : selected)
        (VirtualStandardItem::isFolder(item) ? folders : files) << item;

    // Allowed are one folder alone or any number of files. Two folders, or a folder with files,
    // are refused before anything changes.
    if (folders.size() > 1 || (!folders.isEmpty() && !files.isEmpty())) {
        warn(this, tr("You can't remove more than 1 folder, you have to choose items OR folder"));
        return;
    }
    if (folders.size() == 1) {
        removeSelectedFolder();
        return;
    }
    if (files.isEmpty())
        return;

    // Every file is asked silently first. A single refusal stops the whole removal, so the
    // selection is never removed in part because of a file that may not go.
    QList<QStandardItem *> refused;
    for (QStandardItem *file : qAsConst(files)) {
        if (!canRemove(file, false))
            refused << file;
    }
    if (refused.size() == 1) {
        // Asked again with showMessage set, for its message only; the result is already known.
        canRemove(refused.first(), true);
        return;
    }
    if (refused.size() > 1) {
        warn(this, tr("%1 elements can't be removed, retry one by one").arg(refused.size()));
        return;
    }
    if (MessageBoxZarn::question(this, QString(), removeConfirmationMessage(files), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::No)
        return;

    // Removing a page may rebuild the tree: items are found again by key at each step.
    QStringList keys;
    for (QStandardItem *file : qAsConst(files))
        keys << VirtualStandardItem::filePath(file);
    QPersistentModelIndex lastParent;
    bool removedAny = false;
    for (const QString &key : qAsConst(keys)) {
        QStandardItem *item = mModel->itemFromKey(key);
        if (!item)
            continue;
        // Taken before the removal and persistent, so it stays right when rows above it disappear.
        // It is invalid for a top-level row, which selectAfterRemoval() reads as the invisible
        // root.
        lastParent = item->parent() ? QPersistentModelIndex(item->parent()->index()) : QPersistentModelIndex();
        if (!removeItem(item))
            continue;
        // removeItem() may already have rebuilt the tree, so the old pointer is not used again.
        // The row is removed only if the path is still found.
        if (QStandardItem *still = mModel ? mModel->itemFromKey(key) : nullptr)
            mModel->removeRow(still->row(), still->parent() ? still->parent()->index() : QModelIndex());
        removedAny = true;
        emit itemRemoved();
    }
    // One new selection is made after the loop, not one per file; it starts from the folder of the
    // last file handled.
    if (removedAny)
        selectAfterRemoval(lastParent);
}

QStandardItem *VirtualTreeView::firstFileOfBranch(const QStandardItem *item) const
{
    VirtualBranch *branch = VirtualStandardItem::branch(item);
    if (!branch)
        return nullptr;
    QList<QStandardItem *> files;
    // Searches the whole branch, sub-folders included, not just the folder passed in.
    branch->fileItems(files);
    return files.isEmpty() ? nullptr : files.first();
}

void VirtualTreeView::selectAfterRemoval(const QPersistentModelIndex &lastParent)
{
    if (!mModel)
        return;
    // Counts files only: a tree left with nothing but folders is empty too and gets the signal
    // instead of a selection.
    if (isEmpty()) {
        emit folderContentChanged();
        return;
    }
    // Tries in turn a row still selected, the first file directly in the folder of the last
    // removed one, and the first file of any branch. A selected folder is exchanged for the first
    // file of its branch.
    QStandardItem *next = currentStandardItem();
    if (!next) {
        QStandardItem *parent = lastParent.isValid() ? mModel->itemFromIndex(lastParent) : mModel->invisibleRootItem();
        for (int row = 0; parent && row < parent->rowCount() && !next; ++row) {
            if (!VirtualStandardItem::isFolder(parent->child(row)))
                next = parent->child(row);
        }
    }
    if (next && VirtualStandardItem::isFolder(next))
        next = firstFileOfBranch(next);
    if (!next) {
        const QList<VirtualBranch *> branches = mModel->branches();
        for (VirtualBranch *branch : branches) {
            QList<QStandardItem *> files;
            branch->fileItems(files);
            if (!files.isEmpty()) {
                next = files.first();
                break;
            }
        }
    }
    // Selecting a row that is already selected would only reduce a larger selection to it.
    if (next && !selectedStandardItems().contains(next))
        selectIndex(next->index());
}

bool VirtualTreeView::removeSelectedFolder()
{
    QStandardItem *current = currentStandardItem();
    if (!current)
        return false;
    if (VirtualStandardItem::isFolder(current)) {
        if (VirtualStandardItem::isBranchRoot(current)) {
            warn(this, tr("You can't remove this element"));
            return false;
        }
        QList<QStandardItem *> files;
        // A file at any depth blocks the removal, while a folder holding just empty folders is
        // removed with them.
        if (VirtualStandardItem::collectFileItems(current, files, true)) {
            warn(this, tr("You can't remove no empty folder !"));
            return false;
        }
    }
    const QModelIndex index = firstSelectedIndex();
    // The plain index is stale once the row is gone; the persistent parent remains usable for the
    // new selection.
    const QPersistentModelIndex parent = index.parent();
    // Row numbers of a view index belong to the view's model, which may be a sorting proxy, so the
    // removal goes through model() and not through the tree model.
    model()->removeRow(index.row(), index.parent());
    if (selectionModel())
        selectionModel()->setCurrentIndex(parent, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
    emit itemRemoved();
    return true;
}

void VirtualTreeView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // The block silences the two signals only; the base call below runs in every case, as the view
    // needs it to repaint the rows.
    if (!mSelectionSignalsBlocked) {
        // Holds just the newly selected rows. When rows are only deselected, no item is reported
        // and sig_selectionChanged() alone tells of the change.
        const QModelIndexList indexes = selected.indexes();
        if (!indexes.isEmpty()) {
            if (auto *item = dynamic_cast<VirtualStandardItem *>(itemFromIndex(indexes.first())))
                emit selectionChanged(item);
        }
        emit sig_selectionChanged(selected, deselected);
    }
    QTreeView::selectionChanged(selected, deselected);
}
