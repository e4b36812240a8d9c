/*
 * Stores the flag that picks global or per-screen values; the values themselves, and the copying
 * between them, are left to derived classes.
 */
#include "CommonPropertyAccordingToScreen.h"

#include "MObject/MObjectContext.h"

CommonPropertyAccordingToScreen::CommonPropertyAccordingToScreen(QObject *parent)
    : MObject(parent)
{
}

void CommonPropertyAccordingToScreen::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("is_global"), mIsGlobal);
}

void CommonPropertyAccordingToScreen::emptyHook(qint32 target, qint32 source)
{
    Q_UNUSED(target)
    Q_UNUSED(source)
}
