/*
 * Keeps an ordered list of branches beside the item tree and answers key lookups and file listings
 * by asking the branches in that order. A branch's place in the list is also its index, and the
 * first one added serves as the root branch.
 */
#include "VirtualTreeViewModel.h"

#include "VirtualBranch.h"
#include "VirtualStandardItem.h"

VirtualTreeViewModel::VirtualTreeViewModel(QObject *parent)
    : QStandardItemModel(parent)
{
    // Rows moved by a drop are rebuilt from the prototype.
    setItemPrototype(new VirtualStandardItem);
}

VirtualBranch *VirtualTreeViewModel::addBranch(int type, const QStringList &nameFilters, const QString &title,
                                               const QString &root, const QString &relativeFolder)
{
    auto *branch = new VirtualBranch(type, nameFilters, this, root + relativeFolder, title, relativeFolder);
    // The size before the append is the new branch's position: 0 for the first, 1 for the next.
    branch->setIndex(mBranches.size());
    mBranches.append(branch);
    // Reached once per branch; the unique connection keeps it to one slot call per change.
    connect(this, &QStandardItemModel::itemChanged, this, &VirtualTreeViewModel::onItemChanged,
            Qt::UniqueConnection);
    return branch;
}

VirtualBranch *VirtualTreeViewModel::rootBranch() const
{
    return mBranches.isEmpty() ? nullptr : mBranches.first();
}

void VirtualTreeViewModel::clearAll()
{
    clear();
    const QList<VirtualBranch *> branches = mBranches;
    // Emptied before the branches are deleted, so a lookup made meanwhile meets no dangling
    // pointer.
    mBranches.clear();
    qDeleteAll(branches);
}

QStandardItem *VirtualTreeViewModel::itemFromKey(const QString &key) const
{
    const int slash = key.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        for (VirtualBranch *branch : mBranches) {
            if (QStandardItem *found = branch->findItem(key))
                return found;
        }
        return nullptr;
    }
    // The prefix keeps its slash to match subFolder(): "pages/home.xml" splits into "pages/" and
    // "home.xml".
    const QString prefix = key.left(slash + 1);
    const QString name = key.mid(slash + 1);
    for (VirtualBranch *branch : mBranches) {
        if (branch->subFolder() == prefix)
            return branch->findItem(name);
    }
    return nullptr;
}

void VirtualTreeViewModel::allFileItems(QList<QStandardItem *> &out) const
{
    for (VirtualBranch *branch : mBranches)
        branch->fileItems(out);
}

void VirtualTreeViewModel::onItemChanged(QStandardItem *item)
{
    Q_UNUSED(item)
}
