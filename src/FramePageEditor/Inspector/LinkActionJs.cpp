/*
 * Syncs a link action's script under the key "script", after the base class's own sync.
 */
#include "LinkActionJs.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(LinkActionJs)

LinkActionJs::LinkActionJs(QObject *parent)
    : MObject(parent)
{
}

void LinkActionJs::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("script"), mScript);
}
