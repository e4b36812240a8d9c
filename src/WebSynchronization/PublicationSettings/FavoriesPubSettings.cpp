/*
 * Syncs the favourites as one container of publication records and lists their names.
 */
#include "FavoriesPubSettings.h"

#include "MObject/MObjectContext.h"

#include <QSet>

MOBJECT_REGISTER(FavoriesPubSettings)

FavoriesPubSettings::FavoriesPubSettings(QObject *parent)
    : MObject(parent)
{
}

void FavoriesPubSettings::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("settings"), mSettings);
}

QStringList FavoriesPubSettings::names() const
{
    // The set merges equal names: records named A, B and A give two entries, A and B.
    QSet<QString> names;
    const QList<PublicationSettings_MObject *> records = mSettings.list();
    for (const PublicationSettings_MObject *record : records)
        names.insert(record->name());
    return names.values();
}
