#pragma once

#include "src/sitelune_global.h"

#include "EntityFinderItemInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

// The places where one entity is used, and how to name the entity.
class SITELUNE_EXPORT EntityFinderResult
{
public:
    void clear();
    int count() const { return places.size(); }
    // The page keys of the places that have one, in order, duplicates kept.
    QStringList pageKeys() const;
    void addPlace(int kind, const QString &pageKey = QString());

    bool found = false;
    QList<EntityFinderItemInfo> places;
    QString key;
    QString label;
    QString dump;
};
