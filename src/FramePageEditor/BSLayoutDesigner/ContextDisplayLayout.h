#pragma once

#include "src/sitelune_global.h"

#include <QObject>

// What one layout scene shows: the screen being edited and whether the grid is drawn in
// exploded view. The scene owns and changes it; the setters notify nobody.
class SITELUNE_EXPORT ContextDisplayLayout : public QObject
{
    Q_OBJECT
public:
    explicit ContextDisplayLayout(QObject *parent = nullptr);

    int screen() const { return mScreen; }
    void setScreen(int screen) { mScreen = screen; }
    bool isExplodedView() const { return mExplodedView; }
    void setExplodedView(bool exploded) { mExplodedView = exploded; }

private:
    // No screen until the scene sets one.
    int mScreen = -1;
    bool mExplodedView = true;
};
