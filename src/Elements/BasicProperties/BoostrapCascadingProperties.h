#pragma once

#include "src/sitelune_global.h"

#include <QMap>

class MObjectContext;

// Up to which screen the blocs of a row (or of every row of a container) are stacked, each
// spanning the 12 columns; -1 for none.
class SITELUNE_EXPORT BoostrapCascadingProperties
{
public:
    BoostrapCascadingProperties();
    virtual ~BoostrapCascadingProperties();
    BoostrapCascadingProperties(const BoostrapCascadingProperties &) = default;
    BoostrapCascadingProperties &operator=(const BoostrapCascadingProperties &) = default;

    virtual void sync(MObjectContext *context);

    int cascading() const { return mCascading; }
    void setCascading(int screen) { mCascading = screen; }
    bool cascadesOn(int screen) const;
    // Screens 0..3 to whether they are at most the cascading screen.
    static QMap<int, bool> cascadingMap(int cascading);

protected:
    void syncCascading(MObjectContext *context);

private:
    int mCascading = -1;
};
