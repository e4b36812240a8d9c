/*
 * Syncs the forced language code after the base item's own data, and creates the entries with a
 * title that serve as its data for a language.
 */
#include "SnapshotLocalizedProperties.h"

#include "MObject/MObjectContext.h"
#include "SnapshotLocalizedInfos.h"

MOBJECT_REGISTER(SnapshotLocalizedProperties)

SnapshotLocalizedProperties::SnapshotLocalizedProperties(QObject *parent)
    : LocalizedItem(parent)
{
}

void SnapshotLocalizedProperties::sync(MObjectContext *context)
{
    LocalizedItem::sync(context);
    context->sync(QStringLiteral("forced_lang"), mForcedLang);
}

LocalizedDataItem *SnapshotLocalizedProperties::newLangData() const
{
    return new SnapshotLocalizedInfos;
}
