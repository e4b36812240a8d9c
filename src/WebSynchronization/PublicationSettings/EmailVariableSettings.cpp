/*
 * Syncs the name and value of one mail variable under two keys; EmailSettings later copies them
 * out as a pair.
 */
#include "EmailVariableSettings.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(EmailVariableSettings)

EmailVariableSettings::EmailVariableSettings(QObject *parent)
    : MObject(parent)
{
}

void EmailVariableSettings::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("name"), mName);
    context->sync(QStringLiteral("value"), mValue);
}
