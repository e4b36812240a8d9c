/*
 * Keeps what the tree knows about a row in item data roles and answers queries from those roles,
 * so they work on an item of whatever C++ class. The recursive searches treat a model's invisible
 * root as a folder even when it carries no folder role. Titles, folders and saving belong to the
 * branch, which an item reaches through the pointer in its branch role; an item without one gets
 * neutral answers.
 */
#include "VirtualStandardItem.h"

#include "VirtualBranch.h"

#include <QFileIconProvider>

namespace {

bool isInvisibleRoot(const QStandardItem *item)
{
    // An item not yet in a model has a null model(), hence the first test.
    return item->model() && item == item->model()->invisibleRootItem();
}

} // namespace

VirtualStandardItem::VirtualStandardItem() = default;

VirtualStandardItem::VirtualStandardItem(const QString &text, bool isFolder, VirtualBranch *branch)
    : QStandardItem(text)
{
    setData(isFolder, FolderRole);
    // The pointer travels as an integer so that it fits a QVariant and is copied with the other
    // roles; branch() undoes the same casts.
    setData(qulonglong(quintptr(branch)), BranchRole);
    if (isFolder) {
        setIcon(QIcon(QFileIconProvider().icon(QFileIconProvider::Folder).pixmap(64, 64)));
        setFlags(Qt::ItemFlags(FolderFlags));
        return;
    }
    // Read once, at construction. Changing the branch's renamable setting later leaves existing
    // rows as they are, so it has to be set before load().
    const bool editable = branch && branch->isRenamable();
    setFlags(Qt::ItemFlags(editable ? EditableFileFlags : FileFlags));
}

QStandardItem *VirtualStandardItem::clone() const
{
    // The copy takes data and flags but no child rows.
    return new VirtualStandardItem(*this);
}

QString VirtualStandardItem::folderPath() const
{
    VirtualBranch *owner = branch();
    return owner ? owner->folderPathOf(this) : QString();
}

QString VirtualStandardItem::key(const QStandardItem *item)
{
    return item ? item->data(KeyRole).toString() : QString();
}

QString VirtualStandardItem::keyOfIndex(const QModelIndex &index)
{
    // Works on a proxy's index as well, since a proxy hands the roles through. An invalid index
    // gives an empty string.
    return index.data(KeyRole).toString();
}

bool VirtualStandardItem::isFolder(const QStandardItem *item)
{
    // A missing role reads as false, so an item nobody marked counts as a file.
    return item && item->data(FolderRole).toBool();
}

bool VirtualStandardItem::isBranchRoot(const QStandardItem *item)
{
    return item && item->data(BranchRootRole).toBool();
}

VirtualBranch *VirtualStandardItem::branch(const QStandardItem *item)
{
    // A missing role reads as 0 and so becomes a null pointer.
    return item ? reinterpret_cast<VirtualBranch *>(quintptr(item->data(BranchRole).toULongLong())) : nullptr;
}

QString VirtualStandardItem::filePath(const QStandardItem *item)
{
    VirtualBranch *owner = branch(item);
    // No separator is added: the branch's sub-folder has to bring its own "/" to give
    // "pages/home.xml".
    return owner ? owner->subFolder() + key(item) : key(item);
}

QString VirtualStandardItem::filePathOfIndex(const QModelIndex &index)
{
    const auto *owner = reinterpret_cast<VirtualBranch *>(quintptr(index.data(BranchRole).toULongLong()));
    const QString key = keyOfIndex(index);
    return owner ? owner->subFolder() + key : key;
}

QStandardItem *VirtualStandardItem::findByKey(const QStandardItem *item, const QString &key)
{
    if (!item)
        return nullptr;
    // Only files are compared; a folder's key is never looked at.
    if (!isFolder(item) && !isInvisibleRoot(item))
        return VirtualStandardItem::key(item) == key ? const_cast<QStandardItem *>(item) : nullptr;
    // Goes through the rows depth first and stops at the first match. Keys are file names within a
    // branch, so below a root with several branches the first branch holding the name wins.
    for (int row = 0; row < item->rowCount(); ++row) {
        if (QStandardItem *found = findByKey(item->child(row), key))
            return found;
    }
    return nullptr;
}

bool VirtualStandardItem::collectFileItems(const QStandardItem *item, QList<QStandardItem *> &out, bool recursive)
{
    if (!item)
        return false;
    // The invisible root of a model is no file: it stands for an untitled branch's root.
    if (!isFolder(item) && !isInvisibleRoot(item)) {
        out << const_cast<QStandardItem *>(item);
        return true;
    }
    // The list may already hold items of the caller, so the result compares sizes instead of
    // testing for empty.
    const int before = out.size();
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row);
        if (!isFolder(child))
            out << child;
        else if (recursive)
            collectFileItems(child, out, true);
    }
    // Without recursion a folder whose files all lie in sub-folders gives false.
    return out.size() > before;
}

QList<QStandardItem *> VirtualStandardItem::subFolders(const QStandardItem *item)
{
    QList<QStandardItem *> folders;
    if (!item || (!isFolder(item) && !isInvisibleRoot(item)))
        return folders;
    for (int row = 0; row < item->rowCount(); ++row) {
        if (isFolder(item->child(row)))
            folders << item->child(row);
    }
    return folders;
}

bool VirtualStandardItem::children(const QStandardItem *item, QList<QStandardItem *> &out)
{
    // Unlike collectFileItems(), an empty folder gives true here: the result tells whether the
    // item can have children, not whether it has some.
    if (!item || (!isFolder(item) && !isInvisibleRoot(item)))
        return false;
    for (int row = 0; row < item->rowCount(); ++row)
        out << item->child(row);
    return true;
}

bool VirtualStandardItem::saveVData(QStandardItem *item)
{
    VirtualBranch *owner = branch(item);
    // An item without a branch, or a null item, has no record to write and counts as saved.
    return !owner || owner->saveVData(item);
}
