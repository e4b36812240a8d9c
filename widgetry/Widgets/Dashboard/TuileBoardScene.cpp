/*
 * Keeps a copy of the grid and has that copy generate its tiles into the scene.
 */
#include "TuileBoardScene.h"

TuileBoardScene::TuileBoardScene(QWidget *parent)
    : QGraphicsScene(parent)
{
}

void TuileBoardScene::setGrid(const DashBoardGrid &grid)
{
    mGrid = grid;
    mGrid.generateTuiles(this);
}

DashBoardGrid TuileBoardScene::grid() const
{
    return mGrid;
}
