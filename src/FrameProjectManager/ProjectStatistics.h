#pragma once

#include "src/sitelune_global.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

// Sizes and dates of one project folder, for the project list and the project desktop.
class SITELUNE_EXPORT ProjectStatistics
{
public:
    // Bytes of the files under the folder, recursively, leaving out names starting with "$";
    // counts the files and keeps the latest modification time when asked. 0 for a missing folder.
    static quint64 projectFolderStatistics(const QString &folder, int *fileCount = nullptr,
                                           QDateTime *latest = nullptr);
    // projectFolderStatistics() of a generated site's folder, or 0 when no generation run
    // completed there.
    static quint64 generatedSiteSize(const QString &folder);

    quint64 totalSize = 0;
    quint64 filesSize = 0;
    quint64 imagesSize = 0;
    quint64 albumsSize = 0;
    quint64 siteSize = 0;
    int fileCount = 0;
    QDateTime modificationDate;
    QDateTime creationDate;
};

Q_DECLARE_METATYPE(ProjectStatistics)
