#include "ProjectFolderStaging.h"

#include "platform/log/Log.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int kMaxAttempts = 100;

// A staged folder is named after the process that fills it: "<pid>-<8 hex digits>".
const QRegularExpression &stagedName()
{
    static const QRegularExpression name(QStringLiteral("^([1-9][0-9]{0,9})-[0-9a-f]{8}$"));
    return name;
}

// The staged folders this process is filling, by path: another staging of this process does not
// take them for leftovers.
QMutex &liveMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<QString> &liveStagings()
{
    static QSet<QString> paths;
    return paths;
}

bool isLive(const QString &path)
{
    QMutexLocker locker(&liveMutex());
    return liveStagings().contains(path);
}

void setLive(const QString &path, bool live)
{
    QMutexLocker locker(&liveMutex());
    if (live)
        liveStagings().insert(path);
    else
        liveStagings().remove(path);
}

bool processRuns(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString areaPath(const QString &projectsFolder)
{
    return withSlash(projectsFolder) + ProjectFolderStaging::areaName();
}

// A real folder: a link to one is never entered.
bool isPlainFolder(const QFileInfo &info)
{
    return !info.isSymLink() && info.isDir();
}

// The area goes once empty; it stays while another staging uses it.
void removeAreaIfEmpty(const QString &projectsFolder)
{
    QDir(projectsFolder).rmdir(ProjectFolderStaging::areaName());
}

// Without replacing what stands at the target: a folder made there meanwhile is never filled.
bool renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Some file systems know no such rename: the check comes just before a plain one.
    if (errno != EINVAL)
        return false;
    if (FileUtils::entryExists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

} // namespace

QString ProjectFolderStaging::areaName()
{
    // Hidden, so that no listing of projects reads it, and outside the names a project may take.
    return QStringLiteral(".sitelune-staging");
}

ProjectFolderStaging::ProjectFolderStaging(const QString &projectsFolder)
    : mProjectsFolder(withSlash(projectsFolder))
{
}

ProjectFolderStaging::~ProjectFolderStaging()
{
    discard();
}

bool ProjectFolderStaging::begin(QString *error)
{
    discard();
    removeLeftovers(mProjectsFolder);
    const QString area = areaPath(mProjectsFolder);
    const QFileInfo areaInfo(area);
    if (FileUtils::entryExists(area) && !isPlainFolder(areaInfo)) {
        if (error)
            *error = QStringLiteral("can't create folder ") + area + QStringLiteral(": ") + qt_error_string(EEXIST);
        return false;
    }
    const QString prefix = QString::number(qint64(::getpid())) + QLatin1Char('-');
    int failure = EEXIST;
    for (int attempt = 0; attempt < kMaxAttempts && failure == EEXIST; ++attempt) {
        const QString name = prefix
            + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString path = area + QLatin1Char('/') + name;
        // Known as this process's before it exists: a leftover removal never takes it.
        setLive(path, true);
        if (QDir().mkpath(area) && QDir(area).mkdir(name)) {
            mPath = path + QLatin1Char('/');
            return true;
        }
        failure = errno;
        setLive(path, false);
    }
    if (error) {
        const QString reason = FileUtils::folderCreationError(area);
        *error = QStringLiteral("can't create folder ") + area + QStringLiteral(": ")
            + (reason.isEmpty() ? qt_error_string(failure) : reason);
    }
    return false;
}

QString ProjectFolderStaging::shown(const QString &text, const QString &folderName) const
{
    if (mPath.isEmpty())
        return text;
    QString named = text;
    return named.replace(mPath.chopped(1), mProjectsFolder + folderName);
}

bool ProjectFolderStaging::place(const QString &name, QString *placedName, QString *error)
{
    if (mPath.isEmpty() || mPlaced)
        return false;
    const QString staged = mPath.chopped(1);
    QStringList taken = QDir(mProjectsFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    taken << areaName();
    QString candidate;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        candidate = StringUtils::findNoExistantName(taken, name, QStringLiteral(" (%1)"), QString());
        if (renameNoReplace(staged, mProjectsFolder + candidate)) {
            setLive(staged, false);
            mPlaced = true;
            removeAreaIfEmpty(mProjectsFolder);
            if (placedName)
                *placedName = candidate;
            return true;
        }
        // Taken meanwhile: the next free name.
        if (errno != EEXIST && errno != ENOTEMPTY)
            break;
        taken << candidate;
    }
    if (error)
        *error = QStringLiteral("can't create folder ") + mProjectsFolder + candidate + QStringLiteral(": ")
            + qt_error_string(errno);
    return false;
}

void ProjectFolderStaging::discard()
{
    if (mPath.isEmpty())
        return;
    const QString staged = mPath.chopped(1);
    if (!mPlaced && !QDir(staged).removeRecursively())
        SLLOG(LogFailure) << "a staged project folder could not be removed:" << staged;
    setLive(staged, false);
    removeAreaIfEmpty(mProjectsFolder);
    mPath.clear();
    mPlaced = false;
}

void ProjectFolderStaging::removeLeftovers(const QString &projectsFolder)
{
    const QString area = areaPath(projectsFolder);
    if (!isPlainFolder(QFileInfo(area)))
        return;
    const QFileInfoList entries
        = QDir(area).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const qint64 self = ::getpid();
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = stagedName().match(entry.fileName());
        if (!match.hasMatch() || !isPlainFolder(entry))
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        const QString path = area + QLatin1Char('/') + entry.fileName();
        if (pid == self ? isLive(path) : processRuns(pid))
            continue;
        // Links inside are removed as links, never followed.
        if (QDir(path).removeRecursively())
            SLLOG(LogInfo) << "removed a project folder whose building was cut short:" << path;
        else
            SLLOG(LogFailure) << "a project folder whose building was cut short could not be removed:" << path;
    }
    removeAreaIfEmpty(projectsFolder);
}
