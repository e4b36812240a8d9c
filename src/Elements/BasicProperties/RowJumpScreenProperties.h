#pragma once

#include "src/sitelune_global.h"

#include <QString>

class MObjectContext;
class SynchronizationContext;

// The record of a row break: the screen on which the break was made (-1: none) and whether it
// is hidden on the smaller screens sm and xs.
class SITELUNE_EXPORT RowJumpScreenProperties
{
public:
    int initScreen() const { return mInitScreen; }
    void setInitScreen(int screen) { mInitScreen = screen; }
    bool isHiddenSm() const { return mHiddenSm; }
    void setHiddenSm(bool hidden) { mHiddenSm = hidden; }
    bool isHiddenXs() const { return mHiddenXs; }
    void setHiddenXs(bool hidden) { mHiddenXs = hidden; }

    bool isActiveOnScreen(int screen) const;
    // The classes of the break's clearfix div, merged for the published screens.
    QString visibilityClasses(SynchronizationContext *context) const;

    void sync(MObjectContext *context);

private:
    int mInitScreen = -1;
    bool mHiddenSm = false;
    bool mHiddenXs = false;
};
