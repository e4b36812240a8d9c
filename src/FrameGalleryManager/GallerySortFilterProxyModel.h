#pragma once

#include "src/sitelune_global.h"

#include <QSortFilterProxyModel>

// The album tree's order: the base comparison reversed, so that the tree's descending header
// order shows albums and folders in ascending order of their text.
class SITELUNE_EXPORT GallerySortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit GallerySortFilterProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
