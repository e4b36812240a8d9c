/*
 * Turns the base class's comparison around, so a descending sort shows texts in ascending order.
 */
#include "GallerySortFilterProxyModel.h"

GallerySortFilterProxyModel::GallerySortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

bool GallerySortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return !QSortFilterProxyModel::lessThan(left, right);
}
