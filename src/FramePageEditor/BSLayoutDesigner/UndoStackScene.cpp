#include "UndoStackScene.h"

#include "PageLayoutScene.h"

namespace {

// A state holds the selection record, then the page; null when the text holds no page.
QStringRef pageOf(const QString &state)
{
    const int start = state.indexOf(QLatin1String("<PAGE "));
    return start < 0 ? QStringRef() : state.midRef(start);
}

} // namespace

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

void UndoStackScene::pushSnapshotUnlessSamePage()
{
    const QString state = snapshot();
    QString *shown = current();
    const QStringRef page = pageOf(state);
    if (shown && !page.isNull() && page == pageOf(*shown)) {
        *shown = state;
        return;
    }
    push(state);
}
