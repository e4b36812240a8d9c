/*
 * Adds up file sizes by walking a folder tree depth first, with one running file count and latest
 * date passed down through the recursion.
 */
#include "ProjectStatistics.h"

#include <QDir>
#include <QFileInfo>

// Neither output is reset here: the caller sets *fileCount to a start value, and a null *latest
// takes the first file's date.
quint64 ProjectStatistics::projectFolderStatistics(const QString &folder, int *fileCount, QDateTime *latest)
{
    const QString cleaned = QDir::cleanPath(folder);
    if (cleaned.isEmpty())
        return 0;
    const QDir dir(cleaned);
    if (!dir.exists())
        return 0;
    quint64 total = 0;
    const QFileInfoList entries = dir.entryInfoList(QStringList{QStringLiteral("*")},
                                                    QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                    QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        // Holds at every depth, and a folder so named is skipped with all it contains.
        if (entry.fileName().startsWith(QLatin1Char('$')))
            continue;
        if (entry.isDir()) {
            total += projectFolderStatistics(entry.absoluteFilePath(), fileCount, latest);
            continue;
        }
        total += static_cast<quint64>(entry.size());
        if (fileCount)
            ++*fileCount;
        if (latest && (latest->isNull() || *latest < entry.lastModified()))
            *latest = entry.lastModified();
    }
    return total;
}

quint64 ProjectStatistics::generatedSiteSize(const QString &folder)
{
    // The marker starts with "$", so it adds nothing to the size returned.
    if (folder.isEmpty() || !QFileInfo::exists(folder + QStringLiteral("/$generation_successfull")))
        return 0;
    return projectFolderStatistics(folder);
}
