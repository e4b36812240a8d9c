/*
 * Registers the class through MOBJECT_REGISTER and passes its four fields, each under a fixed key,
 * to an MObjectContext after the base class has synced.
 */
#include "ProjectInformation.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(ProjectInformation)

ProjectInformation::ProjectInformation(QObject *parent)
    : MObject(parent)
{
}

void ProjectInformation::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("is_new"), mIsNew);
    context->sync(QStringLiteral("readonly"), mReadOnly);
    context->sync(QStringLiteral("name"), mName);
    context->sync(QStringLiteral("template"), mTemplate);
}
