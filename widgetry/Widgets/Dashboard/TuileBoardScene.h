#pragma once

#include "widgetry/widgetry_global.h"

#include "DashBoardGrid.h"

#include <QGraphicsScene>

// Graphics-view variant of the tile board.
class WIDGETRY_EXPORT TuileBoardScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit TuileBoardScene(QWidget *parent = nullptr);

    // Items of an earlier call stay.
    void setGrid(const DashBoardGrid &grid);
    DashBoardGrid grid() const;

private:
    DashBoardGrid mGrid;
};
