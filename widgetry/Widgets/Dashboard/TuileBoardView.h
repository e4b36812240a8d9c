/*
 * Graphics view whose scene is a member, so the pointer from boardScene() must not outlive the
 * view.
 */
#pragma once

#include "widgetry/widgetry_global.h"

#include "TuileBoardScene.h"

#include <QGraphicsView>

class WIDGETRY_EXPORT TuileBoardView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit TuileBoardView(QWidget *parent = nullptr);

    void setGrid(const DashBoardGrid &grid);
    TuileBoardScene *boardScene();

private:
    TuileBoardScene mScene;
};
