/*
 * Works out which display filters a scene can offer and whether one is in effect. update() takes
 * the counts from the scene and derives the availability flags, and isFiltering() combines them
 * with the switches and the bitmask.
 */
#include "SceneFilterState.h"

#include "BScreenDefinition.h"
#include "PageLayoutScene.h"

void SceneFilterState::update(PageLayoutScene *scene)
{
    hasHiddenElements = false;
    hasCascadingElements = false;
    hiddenFilterAvailable = false;
    cascadingFilterAvailable = false;
    hiddenFilterOn = false;
    cascadingFilterOn = false;
    hiddenCounts.clear();
    cascadingCounts.clear();
    // The fields above are cleared first, so a null scene leaves no counts from an earlier one.
    if (!scene)
        return;

    const bool onLg = scene->bScreen() == BScreenDefinition::Lg;
    int hiddenVisible = 0;
    const int hiddenTotal = scene->countHiddenElements(&hiddenVisible);
    // With 3 hidden elements, none of them visible, the filter is offered on Lg but on no other
    // screen.
    const bool hiddenUsable = onLg || (hiddenTotal > 0 && hiddenVisible > 0);
    int cascadingVisible = 0;
    const int cascadingTotal = scene->countFilteredElements(&cascadingVisible);
    const bool cascadingUsable = cascadingVisible > 0 || onLg;

    const QList<int> hidden{hiddenTotal};
    const QList<int> cascading{cascadingTotal};
    hasHiddenElements = sum(hidden) > 0;
    hasCascadingElements = sum(cascading) > 0;
    hiddenFilterAvailable = hasHiddenElements && hiddenUsable;
    cascadingFilterAvailable = hasCascadingElements && cascadingUsable;
    hiddenCounts = hidden;
    cascadingCounts = cascading;
}

void SceneFilterState::reset()
{
    *this = SceneFilterState();
}

bool SceneFilterState::isFiltering() const
{
    // A switch alone is not enough: the page must have such elements, and the bitmask must not be
    // 0.
    return filterFlags != 0
           && ((hasHiddenElements && hiddenFilterOn) || (hasCascadingElements && cascadingFilterOn));
}

void SceneFilterState::setFlag(int bit, bool on)
{
    if (on)
        filterFlags |= bit;
    else
        filterFlags &= ~bit;
}

bool SceneFilterState::testFlag(int bit) const
{
    // With flags 1, testing 3 fails because one bit is missing; testing 0 succeeds only while the
    // flags are 0.
    return (filterFlags & bit) == bit && (bit != 0 || filterFlags == 0);
}

int SceneFilterState::sum(const QList<int> &values)
{
    int total = 0;
    for (int value : values)
        total += value;
    return total;
}
