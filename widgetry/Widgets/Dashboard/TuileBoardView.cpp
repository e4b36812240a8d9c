/*
 * Shows a tile board without a frame, handing each grid on to the scene it holds.
 */
#include "TuileBoardView.h"

TuileBoardView::TuileBoardView(QWidget *parent)
    : QGraphicsView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setScene(&mScene);
}

void TuileBoardView::setGrid(const DashBoardGrid &grid)
{
    mScene.setGrid(grid);
}

TuileBoardScene *TuileBoardView::boardScene()
{
    return &mScene;
}
