/*
 * Hands this context to the object, whose pass visits its members.
 */
#include "SExplorer.h"

SExplorer::SExplorer()
    : SContext(Explore, false)
{
}

SExplorer::~SExplorer() = default;

void SExplorer::explore(Serializable *object)
{
    object->explore(this);
}
