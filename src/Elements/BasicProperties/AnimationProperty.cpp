/*
 * Saves and loads an animation's enabled flag, key and duration through sync; copyDirect copies
 * nothing and returns false, so sync must cover every field.
 */
#include "AnimationProperty.h"

#include "MObject/MObjectContext.h"

AnimationProperty::AnimationProperty(QObject *parent)
    : MObject(parent)
{
}

void AnimationProperty::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("enabled"), mEnabled);
    context->sync(QStringLiteral("key"), mKey);
    context->sync(QStringLiteral("duration"), mDuration);
}

bool AnimationProperty::copyDirect(const MObject *other)
{
    Q_UNUSED(other)
    return false;
}
