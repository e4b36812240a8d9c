/*
 * Reads or writes the inherited part of a language entry first, then its title, in one sync
 * routine.
 */
#include "SnapshotLocalizedInfos.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(SnapshotLocalizedInfos)

SnapshotLocalizedInfos::SnapshotLocalizedInfos(QObject *parent)
    : LocalizedDataItem(parent)
{
}

void SnapshotLocalizedInfos::sync(MObjectContext *context)
{
    LocalizedDataItem::sync(context);
    context->sync(QStringLiteral("title"), mTitle);
}
