/*
 * Syncs the two button texts after the base class's fields; the key strings must stay unchanged
 * for saved texts to be found.
 */
#include "LocalizedDataButton.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(LocalizedDataButton)

LocalizedDataButton::LocalizedDataButton(QObject *parent)
    : LocalizedData(parent)
{
}

void LocalizedDataButton::sync(MObjectContext *context)
{
    LocalizedData::sync(context);
    context->sync(QStringLiteral("label"), mLabel);
    context->sync(QStringLiteral("tooltip"), mTooltip);
}
