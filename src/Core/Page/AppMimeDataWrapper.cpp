/*
 * Passes the carried objects through the sync context as "content", after the base class's own
 * state.
 */
#include "AppMimeDataWrapper.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(AppMimeDataWrapper)

AppMimeDataWrapper::AppMimeDataWrapper(QObject *parent)
    : MObject(parent)
{
}

void AppMimeDataWrapper::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("content"), mContent);
}
