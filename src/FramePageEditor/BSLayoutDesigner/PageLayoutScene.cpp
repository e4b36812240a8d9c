#include "PageLayoutScene.h"

int PageLayoutScene::sBScreen = -1;

PageLayoutScene::PageLayoutScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

int PageLayoutScene::bScreen()
{
    return sBScreen;
}

void PageLayoutScene::setBScreen(int screen)
{
    if (sBScreen == screen)
        return;
    sBScreen = screen;
    emit bscrenChanged();
}
