#pragma once

#include "src/sitelune_global.h"

#include "BootstrapVisibilityProperties.h"

// A bloc's visibility and, per screen xs, sm, md, lg, how many of the 12 grid columns it spans.
class SITELUNE_EXPORT BlocBootstrapProperties : public BootstrapVisibilityProperties
{
public:
    BlocBootstrapProperties();

    void copyScreen(int target, int source) override;
    void sync(MObjectContext *context) override;

    // Screens outside 0..3 are ignored and read as weight 0; a stored weight of 0 or less
    // (none was saved) reads as 12, the whole row.
    void setWeight(int weight, int screen);
    void setAllWeights(int weight);
    int weight(int screen) const;

    // 12 on every screen up to the cascading screen, else the bloc's weight.
    QMap<int, int> weightsMap(int cascading) const;
    // "col-xs-12 col-sm-6 ..." merged for the published screens, with one trailing blank.
    QString columnClasses(int cascading, SynchronizationContext *context) const;

private:
    quint32 columnClassesCode(int cascading) const;
    QString makeColumnClasses(int cascading, SynchronizationContext *context) const;

    int mWeights[4] = {0, 0, 0, 0};
};
