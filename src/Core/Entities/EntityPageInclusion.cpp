/*
 * Registers a reference type that behaves exactly as EntityRef does.
 */
#include "EntityPageInclusion.h"

MOBJECT_REGISTER(EntityPageInclusion)

EntityPageInclusion::EntityPageInclusion(QObject *parent)
    : EntityRef(parent)
{
}
