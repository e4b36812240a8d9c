/*
 * Keeps a list of test records in memory and moves it to and from an XML file in the project
 * folder. Records are matched by trimmed URL: find and remove trim their argument, while update
 * and keepOnly expect the caller to have done so. Changes reach the file only through save.
 */
#include "UrlValidityCheckLog.h"

#include "Serializable/SContext.h"
#include "src/Core/Project/Project.h"

#include <QFileInfo>

UrlValidityCheckLog::UrlValidityCheckLog()
    : Serializable(false)
{
}

UrlValidityCheckLog::~UrlValidityCheckLog() = default;

void UrlValidityCheckLog::sync()
{
    context()->sync(QStringLiteral("url_checking_infos"), mInfos);
}

// An empty result means that there is no place for the file; load and save both test for it. The
// name is appended without a separator, so the folder path must end with one.
QString UrlValidityCheckLog::filePath(const Project *project)
{
    if (!project || project->folder().isEmpty())
        return QString();
    return project->path(Project::ProjectFolder) + QStringLiteral("global_url_check.xml");
}

void UrlValidityCheckLog::load(const Project *project)
{
    // Cleared first, so that no record of a project loaded earlier survives an early return.
    mInfos.clear();
    const QString path = filePath(project);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // A read that fails midway may leave some records behind.
    if (!read(path))
        mInfos.clear();
}

bool UrlValidityCheckLog::save(const Project *project, QString *error)
{
    const QString path = filePath(project);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("no project open");
        return false;
    }
    return write(path, QString(), error);
}

QString UrlValidityCheckLog::normalizedUrl(const QString &url)
{
    return url.trimmed();
}

// On a miss, info is left as the caller passed it.
bool UrlValidityCheckLog::find(const QString &url, UrlValidityInfo &info) const
{
    const QString wanted = normalizedUrl(url);
    for (const UrlValidityInfo &record : mInfos) {
        if (record.url == wanted) {
            info = record;
            return true;
        }
    }
    return false;
}

void UrlValidityCheckLog::update(const UrlValidityInfo &info)
{
    for (UrlValidityInfo &record : mInfos) {
        if (record.url == info.url) {
            record = info;
            return;
        }
    }
    mInfos.append(info);
}

void UrlValidityCheckLog::keepOnly(const QStringList &urls)
{
    for (auto it = mInfos.begin(); it != mInfos.end();) {
        if (urls.contains(it->url, Qt::CaseSensitive))
            ++it;
        else
            it = mInfos.erase(it);
    }
}

void UrlValidityCheckLog::remove(const QString &url)
{
    const QString unwanted = normalizedUrl(url);
    for (auto it = mInfos.begin(); it != mInfos.end();) {
        if (it->url == unwanted)
            it = mInfos.erase(it);
        else
            ++it;
    }
}

// Records without a valid date are skipped; if none has one, the result is null.
QDateTime UrlValidityCheckLog::oldestCheckDate() const
{
    QDateTime oldest;
    for (const UrlValidityInfo &record : mInfos) {
        if (!record.date_checking.isValid())
            continue;
        if (!oldest.isValid() || record.date_checking < oldest)
            oldest = record.date_checking;
    }
    return oldest;
}
