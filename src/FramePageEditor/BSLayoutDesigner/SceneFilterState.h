#pragma once

#include "src/sitelune_global.h"

#include <QList>

class PageLayoutScene;

// The display filter of a layout scene: whether the page has elements hidden on a published
// screen or rows and containers with a cascading limit, whether each filter makes sense on the
// current screen, which filters the user switched on, and the bitmask of active filters.
class SITELUNE_EXPORT SceneFilterState
{
public:
    enum Filter { HiddenElements = 1, CascadingElements = 2 };

    SceneFilterState() = default;

    // Counts the scene's elements again; the switches and the bitmask are left alone.
    void update(PageLayoutScene *scene);
    void reset();
    bool isFiltering() const;

    int &flags() { return filterFlags; }
    int flags() const { return filterFlags; }
    void setFlag(int bit, bool on);
    // As QFlags::testFlag: every bit of the argument is set, and 0 only matches no bit.
    bool testFlag(int bit) const;
    static int sum(const QList<int> &values);

    bool hasHiddenElements = false;
    bool hasCascadingElements = false;
    bool hiddenFilterAvailable = false;
    bool cascadingFilterAvailable = false;
    bool hiddenFilterOn = false;
    bool cascadingFilterOn = false;
    QList<int> hiddenCounts;
    QList<int> cascadingCounts;
    int filterFlags = 0;
};
