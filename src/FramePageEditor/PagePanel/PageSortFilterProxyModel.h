#pragma once

#include "src/sitelune_global.h"

#include <QSortFilterProxyModel>

// The display order of the page tree, which sorts column 0 in descending order (the header's
// default): Pages before Sub pages, then in each folder the home page, shop pages, and every
// other page and folder by title in the user's locale order.
class SITELUNE_EXPORT PageSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit PageSortFilterProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
