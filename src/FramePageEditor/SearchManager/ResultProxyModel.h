#pragma once

#include "src/sitelune_global.h"

#include <QSortFilterProxyModel>

// Shows the search results by title in the user's locale, whatever the order in which the
// search reports them; stays sorted as rows arrive.
class SITELUNE_EXPORT ResultProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ResultProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
