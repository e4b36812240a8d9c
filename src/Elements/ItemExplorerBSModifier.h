#pragma once

#include "src/sitelune_global.h"

#include "ItemGenericExplorer.h"

// Walks the item tree to give the target screen the Bootstrap settings of the source screen;
// writes nothing.
class SITELUNE_EXPORT ItemExplorerBSModifier : public ItemGenericExplorer
{
    Q_OBJECT
public:
    explicit ItemExplorerBSModifier(QObject *parent = nullptr);

    int sourceScreen() const { return mSourceScreen; }
    void setSourceScreen(int screen) { mSourceScreen = screen; }
    int targetScreen() const { return mTargetScreen; }
    void setTargetScreen(int screen) { mTargetScreen = screen; }

private:
    int mSourceScreen = -1;
    int mTargetScreen = -1;
};
