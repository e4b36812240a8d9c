/*
 * Orders the tree's rows by their text under the user's locale.
 */
#include "ResourceSortFilterProxyModel.h"

#include <QStandardItemModel>

ResourceSortFilterProxyModel::ResourceSortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

bool ResourceSortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    auto *model = qobject_cast<QStandardItemModel *>(sourceModel());
    const QStandardItem *leftItem = model ? model->itemFromIndex(left) : nullptr;
    const QStandardItem *rightItem = model ? model->itemFromIndex(right) : nullptr;
    if (!leftItem || !rightItem)
        return false;
    // The comparison is reversed: "b" counts as less than "a", so a descending sort lists names
    // from a to z.
    return QString::localeAwareCompare(leftItem->text(), rightItem->text()) > 0;
}
