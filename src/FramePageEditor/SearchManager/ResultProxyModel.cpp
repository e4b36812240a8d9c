/*
 * Compares the display texts by the locale's collation; the dynamic order takes effect once the
 * owner has called sort().
 */
#include "ResultProxyModel.h"

ResultProxyModel::ResultProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

bool ResultProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return QString::localeAwareCompare(left.data().toString(), right.data().toString()) < 0;
}
