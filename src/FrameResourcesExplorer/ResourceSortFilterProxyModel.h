#pragma once

#include "src/sitelune_global.h"

#include <QSortFilterProxyModel>

// The resources tree's order: with the header's default descending sort, titles come in
// ascending locale order, folders and files mixed.
class SITELUNE_EXPORT ResourceSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ResourceSortFilterProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
