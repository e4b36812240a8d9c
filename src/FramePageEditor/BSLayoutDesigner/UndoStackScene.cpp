#include "UndoStackScene.h"

#include "PageLayoutScene.h"

UndoStackScene::UndoStackScene(PageLayoutScene *scene)
    : UndoLayoutStack(scene)
    , mScene(scene)
{
}

QString UndoStackScene::snapshot()
{
    return mScene ? mScene->sceneState() : QString();
}

void UndoStackScene::restore(const QString &state)
{
    if (mScene)
        mScene->restoreSceneState(state);
}
