/*
 * Keeps the Bootstrap record that bloc rows and spacer rows share, syncing and copying it after
 * the base part, and settles which cascading applies to a row.
 */
#include "DataRowCommon_nr.h"

#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"

#include <algorithm>

MOBJECT_REGISTER(DataRowCommon_nr)

DataRowCommon_nr::DataRowCommon_nr(QObject *parent)
    : DataGeneric_nr(parent)
{
}

void DataRowCommon_nr::sync(MObjectContext *context)
{
    DataGeneric_nr::sync(context);
    mBootstrap.sync(context);
}

bool DataRowCommon_nr::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const DataRowCommon_nr *>(other);
    // A null source or one of another type is refused before anything is copied.
    if (!source || !DataGeneric_nr::copyDirect(other))
        return false;
    mBootstrap = source->mBootstrap;
    return true;
}

int DataRowCommon_nr::effectiveCascading(Project *project, int containerCascading) const
{
    // Negative means none, so the larger value wins: row -1 in a container at 1 gives 1. Only when
    // both are negative can the project's mobile setting turn the result into 0.
    const int cascading = std::max(mBootstrap.cascading(), containerCascading);
    if (cascading >= 0)
        return cascading;
    const ScreenProperties *screens = ScreenProperties::ofProject(project);
    if (screens && screens->autoCascadingOnMobile())
        return 0;
    return cascading;
}

int DataRowCommon_nr::screenValue(int) const
{
    return 0;
}
