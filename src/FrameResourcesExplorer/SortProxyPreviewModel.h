#pragma once

#include "src/sitelune_global.h"

#include <QSortFilterProxyModel>

// Sorts the previews: sizes by bytes, every other column by locale-aware text.
class SITELUNE_EXPORT SortProxyPreviewModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SortProxyPreviewModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
