/*
 * Answers Qt's less-than question upside down: the view sorts descending, so the row that counts
 * as less is shown further down. The checks run from the strongest rule to the weakest, and the
 * first that matches decides.
 */
#include "PageSortFilterProxyModel.h"

#include "src/common/VirtualTreeView/VirtualBranch.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"

#include <QStandardItemModel>

PageSortFilterProxyModel::PageSortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

bool PageSortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const auto *source = qobject_cast<QStandardItemModel *>(sourceModel());
    const QStandardItem *leftItem = source ? source->itemFromIndex(left) : nullptr;
    const QStandardItem *rightItem = source ? source->itemFromIndex(right) : nullptr;
    const VirtualBranch *leftBranch = VirtualStandardItem::branch(leftItem);
    const VirtualBranch *rightBranch = VirtualStandardItem::branch(rightItem);
    // A row without a branch is not less than anything, not even another such row, so two of them
    // compare as equal.
    if (!leftBranch)
        return false;
    if (!rightBranch)
        return true;
    // Branch 1 is less than branch 0 because 1 > 0, so descending order shows branch 0 first.
    if (VirtualStandardItem::isBranchRoot(leftItem) && VirtualStandardItem::isBranchRoot(rightItem))
        return leftBranch->index() > rightBranch->index();

    const QString home = Project::instance()->homePage();
    const bool leftFile = !VirtualStandardItem::isFolder(leftItem);
    const bool rightFile = !VirtualStandardItem::isFolder(rightItem);
    const QString leftKey = leftFile ? VirtualStandardItem::filePath(leftItem) : QString();
    const QString rightKey = rightFile ? VirtualStandardItem::filePath(rightItem) : QString();
    if (leftFile && leftKey == home)
        return false;
    if (rightFile && rightKey == home)
        return true;
    if (leftFile && Page::isShopPageKey(leftKey))
        return false;
    if (rightFile && Page::isShopPageKey(rightKey))
        return true;
    // Reversed like the rest: "About" against "Contact" gives false, which puts "About" higher.
    return QString::localeAwareCompare(leftItem->text(), rightItem->text()) > 0;
}
