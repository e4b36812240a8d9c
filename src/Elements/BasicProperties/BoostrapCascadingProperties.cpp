/*
 * Stores the cascading screen and answers, for one screen or all four, whether it lies at or below
 * that screen.
 */
#include "BoostrapCascadingProperties.h"

#include "MObject/MObjectContext.h"

BoostrapCascadingProperties::BoostrapCascadingProperties() = default;

BoostrapCascadingProperties::~BoostrapCascadingProperties() = default;

void BoostrapCascadingProperties::sync(MObjectContext *context)
{
    syncCascading(context);
}

bool BoostrapCascadingProperties::cascadesOn(int screen) const
{
    // The -1 test matters for a negative screen: -1 <= -1 would otherwise count as cascading.
    return mCascading != -1 && screen <= mCascading;
}

QMap<int, bool> BoostrapCascadingProperties::cascadingMap(int cascading)
{
    QMap<int, bool> map;
    for (int screen = 0; screen < 4; ++screen)
        map.insert(screen, screen <= cascading);
    return map;
}

void BoostrapCascadingProperties::syncCascading(MObjectContext *context)
{
    context->sync(QStringLiteral("cascading"), mCascading);
}
