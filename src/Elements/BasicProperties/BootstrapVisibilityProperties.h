#pragma once

#include "src/sitelune_global.h"

#include <QMap>
#include <QString>

class MObjectContext;
class SynchronizationContext;

// Per screen xs, sm, md, lg: whether the element is hidden. Stored inline in the element's
// XML; screens outside 0..3 are never hidden.
class SITELUNE_EXPORT BootstrapVisibilityProperties
{
public:
    BootstrapVisibilityProperties();
    virtual ~BootstrapVisibilityProperties();
    BootstrapVisibilityProperties(const BootstrapVisibilityProperties &) = default;
    BootstrapVisibilityProperties &operator=(const BootstrapVisibilityProperties &) = default;

    // Takes the settings of the source screen on the target screen (both 0..3).
    virtual void copyScreen(int target, int source);
    virtual void sync(MObjectContext *context);

    // False for a screen outside 0..3.
    bool isHidden(int screen) const;
    bool isVisibleOnScreen(int screen) const;
    bool operator==(const BootstrapVisibilityProperties &other) const;
    bool operator!=(const BootstrapVisibilityProperties &other) const { return !(*this == other); }

    // In the order xs, sm, md, lg.
    void setHiddenFlags(const bool (&flags)[4]);
    QMap<int, bool> hiddenFlagsMap() const;

    // "hidden-xs ..." merged for the published screens, with one trailing blank.
    QString hiddenClasses(SynchronizationContext *context) const;
    static QString hiddenClassesFor(const QMap<int, bool> &flags, SynchronizationContext *context);
    static QString visibleClassesFor(const QMap<int, bool> &flags, SynchronizationContext *context);

protected:
    static bool isScreen(int screen) { return screen >= 0 && screen <= 3; }

private:
    bool mHidden[4] = {false, false, false, false};
};
