/*
 * Wraps one publication record under the key "main", so readLegacyRecord can load the nested
 * layout and copy the record out.
 */
#include "PublicationMultiSettings.h"

#include "MObject/MObjectContext.h"
#include "PublicationSettings_MObject.h"

MOBJECT_REGISTER(PublicationMultiSettings)

PublicationMultiSettings::PublicationMultiSettings(QObject *parent)
    : MObject(parent)
    , mMain(new PublicationSettings_MObject(this))
{
}

void PublicationMultiSettings::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("main"), mMain);
}
