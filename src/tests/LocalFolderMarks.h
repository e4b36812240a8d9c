#pragma once

// The project's stream of the local folder's changes as the next run into that folder reads it,
// and a stream that takes no mark, for the tests of the changes that must note themselves.

#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/SynchroLogger/LocalFolderChanges.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

// Where the stream stands now, made if there is none yet; null when it can be neither.
inline LocalFolderChanges::Position streamEnd(const Project *project)
{
    LocalFolderChanges changes(GlobalWebSiteRefresher::localFolderChangesPath(project));
    return changes.open() ? changes.last() : LocalFolderChanges::Position();
}

// The kinds (RefreshKind) of the marks appended since from, in their order; {-1} when from is no
// place of the stream any more.
inline QList<int> markKindsSince(const Project *project, const LocalFolderChanges::Position &from)
{
    LocalFolderChanges changes(GlobalWebSiteRefresher::localFolderChangesPath(project));
    QList<LocalFolderChanges::Mark> marks;
    if (!changes.open() || !changes.marksAfter(from, changes.last(), &marks))
        return {-1};
    QList<int> kinds;
    for (const LocalFolderChanges::Mark &mark : qAsConst(marks))
        kinds << mark.kind;
    return kinds;
}

// While it lives, a folder stands where the stream's file goes, the stream set aside: no append
// succeeds there, even as root. release() puts the stream back.
class RefusingStream
{
public:
    explicit RefusingStream(const Project *project)
        : mPath(GlobalWebSiteRefresher::localFolderChangesPath(project))
        , mAside(mPath + QStringLiteral("_aside"))
    {
        mHolds = (!QFile::exists(mPath) || QFile::rename(mPath, mAside))
            && QDir().mkpath(mPath + QStringLiteral("/keep"));
    }
    ~RefusingStream() { release(); }
    RefusingStream(const RefusingStream &) = delete;
    RefusingStream &operator=(const RefusingStream &) = delete;

    bool holds() const { return mHolds; }
    QString path() const { return mPath; }
    bool release()
    {
        if (!mHolds)
            return true;
        mHolds = false;
        return QDir(mPath).removeRecursively() && (!QFile::exists(mAside) || QFile::rename(mAside, mPath));
    }

private:
    QString mPath;
    QString mAside;
    bool mHolds = false;
};
