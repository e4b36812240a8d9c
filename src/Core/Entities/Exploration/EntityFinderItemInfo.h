#pragma once

#include "src/sitelune_global.h"

#include <QCoreApplication>
#include <QString>

// One place where an entity is used.
class SITELUNE_EXPORT EntityFinderItemInfo
{
    Q_DECLARE_TR_FUNCTIONS(EntityFinderItemInfo)
public:
    enum Kind { PageContent = 1, PageProperties = 2, ProjectProperties = 3, PublicationSettings = 4, Album = 5 };

    EntityFinderItemInfo() = default;
    EntityFinderItemInfo(int kind, const QString &pageKey);

    // What the finder's table shows in its two columns; pages and albums are named by the
    // side files of the shared project.
    QString locationText() const;
    QString typeText() const;

    // Empty for the project-wide kinds; the album's key for Album.
    QString pageKey;
    int kind = 0;
};
