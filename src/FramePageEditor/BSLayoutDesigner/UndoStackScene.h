#pragma once

#include "src/sitelune_global.h"

#include "UndoLayoutStack.h"

#include <QPointer>

class PageLayoutScene;

// The undo history of the page shown by a layout scene: each state is the scene's snapshot
// text. Without its scene a snapshot is empty and a restore does nothing.
class SITELUNE_EXPORT UndoStackScene : public UndoLayoutStack
{
    Q_OBJECT
public:
    // The scene is also the Qt parent.
    explicit UndoStackScene(PageLayoutScene *scene);

    QString snapshot(bool *ok) override;
    void restore(const QString &state) override;

    // Pushes the scene's state, unless its page equals the current state's: then it takes the
    // current state's place, since a step that only changes the selection undoes nothing.
    void pushSnapshotUnlessSamePage();

private:
    QPointer<PageLayoutScene> mScene;
};
