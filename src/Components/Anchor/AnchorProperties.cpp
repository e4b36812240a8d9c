/*
 * Reads or writes an anchor's active flag and name through one sync call, after the base class's
 * data.
 */
#include "AnchorProperties.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(AnchorProperties)

AnchorProperties::AnchorProperties(QObject *parent)
    : MObject(parent)
{
}

void AnchorProperties::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("active"), mActive);
    context->sync(QStringLiteral("name"), mName);
}
