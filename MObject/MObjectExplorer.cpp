/*
 * Puts the walk in explore mode, so sync calls visit members.
 */
#include "MObjectExplorer.h"

MObjectExplorer::MObjectExplorer()
    : MObjectContext(ExploreMode)
{
}

MObjectExplorer::~MObjectExplorer() = default;
