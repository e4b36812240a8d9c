#pragma once

#include <QCoreApplication>
#include <QString>

// One place where an entity is used.
class EntityFinderItemInfo
{
    Q_DECLARE_TR_FUNCTIONS(EntityFinderItemInfo)
public:
    enum Kind { PageContent = 1, PageProperties = 2, ProjectProperties = 3, PublicationSettings = 4 };

    EntityFinderItemInfo() = default;
    EntityFinderItemInfo(int kind, const QString &pageKey);

    // What the finder's table shows in its two columns.
    QString locationText() const;
    QString typeText() const;

    // Empty for the project-wide kinds.
    QString pageKey;
    int kind = 0;
};
