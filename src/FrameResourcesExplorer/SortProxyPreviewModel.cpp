/*
 * Compares column 1 by the byte counts in SizeRole, so that 900 sorts before 1000, which text
 * order would reverse, and other columns as text.
 */
#include "SortProxyPreviewModel.h"

#include "ModelImagePreview.h"

SortProxyPreviewModel::SortProxyPreviewModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

bool SortProxyPreviewModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (left.column() == 1)
        return left.data(ModelImagePreview::SizeRole).toLongLong() < right.data(ModelImagePreview::SizeRole).toLongLong();
    return QString::localeAwareCompare(left.data().toString(), right.data().toString()) < 0;
}
