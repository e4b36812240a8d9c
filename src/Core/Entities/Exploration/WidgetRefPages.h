#pragma once

#include "src/sitelune_global.h"

#include "EntityFinderItemInfo.h"

#include <QTableWidget>

class EntityFinderResult;

// The places of a usage search, one row each: location and type.
class SITELUNE_EXPORT WidgetRefPages : public QTableWidget
{
    Q_OBJECT
public:
    explicit WidgetRefPages(QWidget *parent = nullptr);

    void setResult(const EntityFinderResult &result);
    // The place of the current row; an empty place when there is none.
    EntityFinderItemInfo currentPlace() const;

signals:
    void doubleClic();
};
