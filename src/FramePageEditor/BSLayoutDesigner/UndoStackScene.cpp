#include "UndoStackScene.h"

#include "PageLayoutScene.h"

#include <QRegularExpression>

namespace {

// A state holds the selection record, then the page; empty when the text holds no page. The
// page's modification time follows the clock, not the edits.
QString pageOf(const QString &state)
{
    const int start = state.indexOf(QLatin1String("<PAGE "));
    if (start < 0)
        return QString();
    static const QRegularExpression time(QStringLiteral("<modification_time val=\"[^\"]*\"/>"));
    return state.mid(start).remove(time);
}

} // namespace

UndoStackScene::UndoStackScene(PageLayoutScene *scene)
    : UndoLayoutStack(scene)
    , mScene(scene)
{
}

QString UndoStackScene::snapshot(bool *ok)
{
    *ok = true;
    return mScene ? mScene->sceneState(ok) : QString();
}

void UndoStackScene::restore(const QString &state)
{
    if (mScene)
        mScene->restoreSceneState(state);
}

void UndoStackScene::pushSnapshotUnlessSamePage()
{
    bool taken = false;
    const QString state = snapshot(&taken);
    if (!taken)
        return;
    QString *shown = current();
    const QString page = pageOf(state);
    if (shown && !page.isEmpty() && page == pageOf(*shown)) {
        *shown = state;
        return;
    }
    push(state);
}
