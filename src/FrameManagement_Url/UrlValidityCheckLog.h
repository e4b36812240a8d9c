#pragma once

#include "src/sitelune_global.h"

#include "UrlValidityInfo.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Project;

// The last test result of every external URL of a project, kept in the project folder as
// "global_url_check.xml" from one run of the program to the next. At most one record per
// URL; URLs are compared exactly, after trimming.
class SITELUNE_EXPORT UrlValidityCheckLog : public Serializable
{
public:
    UrlValidityCheckLog();
    ~UrlValidityCheckLog() override;

    void sync() override;

    static QString filePath(const Project *project);
    // A missing or unreadable file leaves the log empty.
    void load(const Project *project);
    // Written whole or not at all; false with the error text when it could not be.
    [[nodiscard]] bool save(const Project *project, QString *error = nullptr);

    static QString normalizedUrl(const QString &url);
    // Copies the record of the URL into info; false when there is none.
    bool find(const QString &url, UrlValidityInfo &info) const;
    // Replaces the record of the same URL, or appends a copy.
    void update(const UrlValidityInfo &info);
    // Drops, in place, the records of URLs not in the list (exact, case-sensitive).
    void keepOnly(const QStringList &urls);
    // Drops the record of the URL (trimmed first).
    void remove(const QString &url);
    QList<UrlValidityInfo> entries() const { return mInfos; }
    // The earliest test date; null when the log is empty.
    QDateTime oldestCheckDate() const;

private:
    QList<UrlValidityInfo> mInfos;
};
