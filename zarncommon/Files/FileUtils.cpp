/*
 * Does file and folder work on a Unix system through Qt, with direct calls to rename, access and
 * rmdir where the system's own answer is needed. copyDir walks a tree and hands its files to
 * forceCopy, which builds a copy under a temporary name and renames it into place; replacing a
 * whole folder goes through replaceDir, which calls copyDir again on a work folder.
 * writeFileContent makes missing folders and commits a save file, and replaceInFile and
 * checkWritingRightInFolder build on it. No state is kept between calls. Listings leave hidden
 * entries out, while copying, measuring and removing content include them.
 */
#include "FileUtils.h"

#include "platform/files/FileWriteReason.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

const QDir::SortFlags walkOrder = QDir::Name | QDir::IgnoreCase;
// Copies, sizes and removals need the hidden entries: without them a copy would lack files such as
// ".config", and rmdir would fail on a folder that only looks emptied.
const QDir::Filters allEntriesWithHidden = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
const QDir::Filters visibleEntries = QDir::AllEntries | QDir::NoDotAndDotDot;
const QDir::Filters visibleFilesAndFolders = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot;
const QDir::Filters visibleFolders = QDir::Dirs | QDir::NoDotAndDotDot;

const QString invalidNameCharacters = QStringLiteral("/\\|?<>\":*");

QFileInfoList entries(const QString &folder, QDir::Filters filters)
{
    return QDir(folder).entryInfoList(filters, walkOrder);
}

// A link is removed as a link: removing "its content" would reach outside the folder.
bool isRealFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

// Copies the whole device; false on a read error or a failed write. A write that a nearly full
// disk cut short sets no reason: the write of what is left gives it.
bool copyContent(QIODevice &from, QFileDevice &to)
{
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 count = from.read(buffer.data(), buffer.size());
        if (count < 0)
            return false;
        // This is the end of the source. Bytes may still sit in the target's buffer, so the result
        // of flush decides whether the copy succeeded.
        if (count == 0)
            return to.flush();
        // write may take less than it is offered: if it accepts 1000000 of 1048576 bytes, the next
        // turn offers the remaining 48576 from that offset.
        for (qint64 done = 0; done < count;) {
            const qint64 written = to.write(buffer.constData() + done, count - done);
            if (written <= 0)
                return false;
            done += written;
        }
    }
}

bool renameOver(const QString &from, const QString &to)
{
    // The system's rename replaces an existing target in one step, where QFile::rename refuses
    // one. Both names must lie on the same filesystem, which is why forceCopy puts its temporary
    // file in the target's folder.
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool isProtectedFolder(const QString &path)
{
    const QString cleaned = QDir::cleanPath(path);
    // Refuses a bare name such as "data", and paths that clean to the current folder, such as "./"
    // or "a/..".
    if (path.isEmpty() || !path.contains(QLatin1Char('/')) || cleaned == QLatin1String("."))
        return true;
    const QString root = QStringLiteral("/");
    const QString home = QDir::cleanPath(QDir::homePath());
    const QFileInfo info(cleaned);
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    // The cleaned absolute path is compared, so "/tmp/.." is recognised as the root.
    if (absolute == root || absolute == home)
        return true;
    // The canonical path follows links, so a link that leads to the root or the home folder is
    // refused as well. It is empty for a path that does not exist, hence the test before
    // comparing.
    const QString canonical = info.canonicalFilePath();
    return !canonical.isEmpty()
           && (canonical == root || canonical == QFileInfo(home).canonicalFilePath());
}

QString scaledSize(qint64 size, int shift, const QString &unit)
{
    // Dividing by 2^shift gives the unit: 5000 with shift 10 is 5000 / 1024 = 4.88, shown without
    // decimals as "5 kB".
    const float scaled = float(size) / float(qint64(1) << shift);
    return QString::number(double(scaled), 'f', 0) + QLatin1Char(' ') + unit;
}

QString digest(const QString &path, QCryptographicHash::Algorithm algorithm)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(algorithm);
    // A read error part way gives an empty string instead of the digest of a part.
    if (!hash.addData(&file))
        return QString();
    return StringUtils::byteArrayToString(hash.result(), 16);
}

// Walks depth first, keeping two paths: the real folder for disk access and the prefix for the
// names handed out. With prefix "p/", the file "b/c.txt" below the start is appended as
// "p/b/c.txt". The filter is tested against sub-folder names, so files directly in the start
// folder are listed whatever it says.
int listFiles(const QString &path, QStringList &list, bool recursive,
              const QRegularExpression *folderFilter, const QString &prefix)
{
    const QString folder = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    if (!QFileInfo(folder).isDir())
        return 0;
    int count = 0;
    for (const QFileInfo &entry : entries(folder, visibleFilesAndFolders)) {
        const QString name = entry.fileName();
        if (entry.isFile()) {
            list << prefix + name;
            ++count;
            continue;
        }
        if (!recursive || !entry.isDir())
            continue;
        // A refused folder is skipped with all that lies below it, even where a deeper folder
        // would match.
        if (folderFilter && !folderFilter->match(name).hasMatch())
            continue;
        count += listFiles(folder + name, list, true, folderFilter, prefix + name + QLatin1Char('/'));
    }
    return count;
}

QRegularExpression anchored(const QRegularExpression *filter)
{
    // Anchoring makes the pattern match the whole name: "src" accepts the folder "src" but not
    // "src2". The options, such as case insensitivity, must be carried over by hand because a new
    // expression is built from the text.
    return QRegularExpression(QRegularExpression::anchoredPattern(filter->pattern()),
                              filter->patternOptions());
}

// Builds the copy in a work folder beside the target, then swaps it in: until the swap the old
// target is untouched, so a failed copy leaves it as it was.
bool replaceDir(const QString &source, const QString &target, QString *error)
{
    const QFileInfo targetInfo(target);
    const QString targetPath = QDir::cleanPath(targetInfo.absoluteFilePath());
    // QTemporaryDir deletes its folder and content when it goes out of scope, which clears a
    // partial copy when copyDir fails. Lying in the target's parent folder, it lets the swap be
    // done by plain renames.
    QTemporaryDir work(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                       + QStringLiteral(".XXXXXX"));
    if (!work.isValid()) {
        SLLOG(LogFailure) << "unable to mkdir" << work.path();
        return false;
    }
    const QString fresh = work.path() + QStringLiteral("/new");
    // fresh does not exist yet and merge is true, so this call creates the folder and fills it
    // without coming back to replaceDir.
    if (!FileUtils::copyDir(source, fresh, true, error))
        return false;
    const QString previous = work.path() + QStringLiteral("/old");
    // QDir::rename does not replace an existing folder, so the old one must move aside before the
    // new one can take its name.
    if (!QDir().rename(targetPath, previous)) {
        SLLOG(LogFailure) << "unable to removeRecursively" << targetPath;
        return false;
    }
    if (!QDir().rename(fresh, targetPath)) {
        QDir().rename(previous, targetPath);
        SLLOG(LogFailure) << "unable to rename" << fresh << "to" << targetPath;
        return false;
    }
    // The new folder is in place by now, so leftovers of the old one are logged but do not make
    // the copy fail.
    if (!work.remove())
        SLLOG(LogFailure) << "unable to removeRecursively" << previous;
    return true;
}

} // namespace

// With merge, files of the same name are replaced and other content of the target stays. The walk
// stops at the first failure and leaves what it has copied so far. A missing source returns false
// without setting error.
bool FileUtils::copyDir(const QString &source, const QString &target, bool merge, QString *error)
{
    const QDir sourceDir(source);
    if (!sourceDir.exists()) {
        SLLOG(LogProgrammingError) << sourceDir.absolutePath() << "Doesnt exists";
        return false;
    }
    const QDir targetDir(target);
    if (!merge && targetDir.exists())
        return replaceDir(source, target, error);
    const QString targetPath = targetDir.absolutePath();
    if (!targetDir.exists() && !QDir().mkpath(targetPath)) {
        const QString reason = folderCreationError(targetPath);
        SLLOG(LogFailure) << "unable to mkdir" << targetPath << reason;
        if (error)
            *error = unwrittenFileText(targetPath, reason);
        return false;
    }
    for (const QFileInfo &entry : entries(sourceDir.absolutePath(), allEntriesWithHidden)) {
        const QString to = targetPath + QLatin1Char('/') + entry.fileName();
        // isDir follows links, so a link to a folder is copied as a real folder with its content.
        if (entry.isDir()) {
            // A deeper call has already filled error with the path that failed, so it is passed up
            // unchanged.
            if (!copyDir(entry.absoluteFilePath(), to, true, error))
                return false;
            continue;
        }
        QString reason;
        if (!forceCopy(entry.absoluteFilePath(), to, &reason)) {
            SLLOG(LogFailure) << "unable to copy" << entry.absoluteFilePath() << "to" << to << reason;
            if (error)
                *error = unwrittenFileText(to, reason);
            return false;
        }
    }
    return true;
}

bool FileUtils::forceCopy(const QString &source, const QString &target, QString *error)
{
    QFile from(source);
    if (!from.exists()) {
        SLLOG(LogFailure) << source << " cannot be found !! (forceCopy)";
        if (error)
            *error = qt_error_string(ENOENT);
        return false;
    }
    // The target's folder must exist before the temporary file can be made in it.
    if (!fileMkPath(target, error))
        return false;
    const QFileInfo targetInfo(target);
    const auto copyFailed = [&](const QFileDevice &file, const QString &reason) {
        SLLOG(LogFailure) << "FileUtils::forceCopy can't copy" << source << target << " error="
                          << int(file.error()) << reason;
        if (error)
            *error = reason;
        return false;
    };
    if (!from.open(QIODevice::ReadOnly))
        return copyFailed(from, from.errorString());
    // The copy is made beside the target and renamed over it, so a failed copy leaves the old one.
    QTemporaryFile copy(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                        + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return copyFailed(copy, copy.errorString());
    if (!copyContent(from, copy)) {
        // The two failures are told apart by the copy's error state: if the write side reports
        // none, the reading of the source failed, or its reason would be lost.
        if (copy.error() != QFileDevice::NoError)
            return copyFailed(copy, FileWriteReason::of(copy));
        return copyFailed(from, from.errorString());
    }
    // QTemporaryFile creates files that only the owner can read and write. The source's
    // permissions are set before the rename, so the file does not first appear under its final
    // name with the narrow ones.
    copy.setPermissions(from.permissions());
    // copyContent has flushed the data by now, so the renamed file is complete. If the target is a
    // link, the link itself is replaced, not the file it points to.
    if (!renameOver(copy.fileName(), targetInfo.absoluteFilePath())) {
        // errno is read at once, before logging or other calls can change it.
        const QString reason = qt_error_string(errno);
        SLLOG(LogFailure) << "FileUtils::forceCopy can't remove " << target << reason;
        if (error)
            *error = reason;
        return false;
    }
    // The temporary name is gone after the rename, so the destructor must not try to remove it.
    copy.setAutoRemove(false);
    return true;
}

qint64 FileUtils::segmentedCopy(QIODevice &source, QIODevice &target, int chunkSize)
{
    qint64 total = 0;
    // With 10 bytes available and a chunkSize of 4, the chunks are 4, 4 and 2 and the result is
    // 10. An empty chunk ends the loop, so a read that gives nothing cannot make it spin.
    while (source.bytesAvailable() > 0) {
        const QByteArray chunk = source.read(chunkSize);
        if (chunk.isEmpty())
            break;
        const qint64 written = target.write(chunk);
        // A failed write returns -1, which must not be subtracted from the total. A short one is
        // counted first and ends the loop below.
        if (written > 0)
            total += written;
        if (written != chunk.size())
            break;
    }
    return total;
}

bool FileUtils::fileMkPath(const QString &filePath, QString *err)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    // The result of mkpath is not used: what counts is whether the folder is there afterwards,
    // whoever made it.
    QDir().mkpath(folder);
    if (QFileInfo(folder).isDir())
        return true;
    const QString reason = folderCreationError(folder);
    SLLOG(LogFailure) << "can't create the folder" << folder << reason;
    // folderCreationError may find no obstacle and return an empty text; the caller still gets a
    // reason.
    if (err)
        *err = reason.isEmpty() ? qt_error_string(ENOENT) : reason;
    return false;
}

bool FileUtils::old::forceDirectoryCreationForAFile(const QString &path, QString *err)
{
    const int lastSlash = path.lastIndexOf(QLatin1Char('/'));
    // For "a/b/c.txt" this is "a/b/", and the loop then makes "a" and "a/b". A path without "/"
    // has no folder part, so the loop makes nothing.
    const QString folder = lastSlash < 0 ? path : path.left(lastSlash + 1);
    if (QDir(folder).exists())
        return true;
    bool failed = false;
    for (int slash = folder.indexOf(QLatin1Char('/')); slash >= 0;
         slash = folder.indexOf(QLatin1Char('/'), slash + 1)) {
        // An absolute path begins with a slash, so its first level is empty and is skipped.
        const QString level = folder.left(slash);
        // Another writer may make the same level at the same time.
        if (level.isEmpty() || QDir(level).exists() || QDir().mkdir(level) || QDir(level).exists())
            continue;
        failed = true;
        const QString text = QStringLiteral("Mkdir fail on \"%1\"").arg(level);
        if (err)
            *err = text;
        SLLOG(LogFailure) << text;
    }
    if (!failed)
        return true;
    // This sentence replaces the text of the failed level in err; the level itself can still be
    // found in the log.
    const QString text = QStringLiteral("The folder '%1' cannot be created!").arg(folder);
    if (err)
        *err = text;
    SLLOG(LogFailure) << text;
    return false;
}

bool FileUtils::commitSaveFile(WholeSaveFile &file, QString *error)
{
    return file.commitWhole(error);
}

QString FileUtils::saveFileOpenError(const QSaveFile &file)
{
    const QFileInfo target(file.fileName());
    // QSaveFile's own text for this case names the file, which whoever shows the reason names
    // already.
    QString reason = target.exists() && !target.isWritable() ? tr("write access is refused") : file.errorString();
    // A new file needs write access to its folder, an existing one to itself, so the question to
    // the system is put to whichever applies.
    const QString written = target.exists() ? target.absoluteFilePath() : target.absolutePath();
    if (::access(QFile::encodeName(written).constData(), W_OK) != 0) {
        // The save file's own text may already be the system's (a read-only disk).
        const QString system = qt_error_string(errno);
        if (!reason.contains(system))
            reason += QStringLiteral(" (%1)").arg(system);
    }
    return reason;
}

QString FileUtils::folderCreationError(const QString &folder)
{
    QString level = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Climbs to the nearest existing level: for "/data/a/b" with only "/data" present, it stops at
    // "/data". entryExists also counts a link to nothing, so such a link stops the climb and is
    // reported as not being a folder.
    while (!entryExists(level) && level != QLatin1String("/"))
        level = QFileInfo(level).absolutePath();
    if (!QFileInfo(level).isDir())
        return qt_error_string(ENOTDIR);
    // Making an entry in a folder takes both write and search permission on it.
    if (::access(QFile::encodeName(level).constData(), W_OK | X_OK) != 0)
        return qt_error_string(errno);
    // An empty result means that no obstacle was found, not that the folder exists.
    return QString();
}

QString FileUtils::unwrittenFileText(const QString &path, const QString &reason)
{
    // Passing both values in one arg call fills them in a single pass, so a "%2" inside the path
    // is not taken for a placeholder.
    return tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString FileUtils::unremovedFileText(const QString &path, const QString &reason)
{
    return tr("The file %1 could not be removed: %2").arg(QDir::toNativeSeparators(path), reason);
}

bool FileUtils::writeFileContent(const QString &path, const QByteArray &bytes, QString *err)
{
    // An empty path fails without setting err.
    if (path.isEmpty())
        return false;
    if (!fileMkPath(path, err))
        return false;
    WholeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const QString reason = saveFileOpenError(file);
        SLLOG(LogFailure) << "cannot open file " << path << reason;
        if (err)
            *err = reason;
        return false;
    }
    // Success only when every byte reached the disk; otherwise the old file stays as it was.
    file.write(bytes);
    QString reason;
    if (!commitSaveFile(file, &reason)) {
        SLLOG(LogFailure) << "cannot write file " << path << reason;
        if (err)
            *err = reason;
        return false;
    }
    return true;
}

// An empty result stands for an empty file as well as for one that could not be opened;
// isUnreadableEntry can tell the two apart.
QByteArray FileUtils::readFileContent(const QString &path, bool log)
{
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (log)
            SLLOG(LogInfo) << "FileUtils::readFileContent error : " << path << " cannot be opened !";
        return QByteArray();
    }
    return file.readAll();
}

bool FileUtils::replaceInFile(const QString &path, const QString &before, const QString &after)
{
    // The file is taken as UTF-8 text. Empty and unreadable files both end here with false, and an
    // unreadable one is not logged.
    QString text = QString::fromUtf8(readFileContent(path, false));
    if (text.isEmpty())
        return false;
    text.replace(before, after, Qt::CaseSensitive);
    return writeFileContent(path, text.toUtf8());
}

QString FileUtils::md5(const QString &path)
{
    return digest(path, QCryptographicHash::Md5);
}

QString FileUtils::sha1(const QString &path)
{
    return digest(path, QCryptographicHash::Sha1);
}

bool FileUtils::entryExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo entry(path);
    // exists follows links and is false for a link to nothing, so isSymLink is asked as well.
    return entry.exists() || entry.isSymLink();
}

bool FileUtils::isUnreadableEntry(const QString &path)
{
    if (!entryExists(path))
        return false;
    // This test must come before the open: opening a pipe for reading can block until a writer
    // appears.
    if (!QFileInfo(path).isFile())
        return true;
    QFile file(path);
    return !file.open(QIODevice::ReadOnly);
}

bool FileUtils::directoryIsEmpty(const QString &path)
{
    // Hidden entries are not seen, so a folder holding only ".git" counts as empty. A missing
    // folder gives an empty list and counts as empty too.
    return QDir(QDir::cleanPath(path)).entryList(visibleEntries).isEmpty();
}

bool FileUtils::folderExists(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    return QFileInfo(QDir::cleanPath(path)).isDir();
}

// Adds up file sizes over the whole tree; folders themselves add nothing. The recursion passes the
// same count and lastModified on, so both accumulate: a file of 100 bytes plus one of 50 in a
// sub-folder return 150 and raise *count by 2.
quint64 FileUtils::folderSize(const QString &path, int *count, QDateTime *lastModified)
{
    const QString folder = QDir::cleanPath(path);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    quint64 size = 0;
    for (const QFileInfo &entry : entries(folder, allEntriesWithHidden)) {
        if (entry.isDir()) {
            size += folderSize(entry.absoluteFilePath(), count, lastModified);
            continue;
        }
        // These files change neither the size, the count nor the date.
        if (entry.fileName().compare(QLatin1String(".DS_Store"), Qt::CaseInsensitive) == 0)
            continue;
        size += quint64(entry.size());
        if (count)
            ++*count;
        if (lastModified) {
            const QDateTime modified = entry.lastModified();
            // A null date is a valid start: the first file met replaces it, and later files do so
            // only if they are newer.
            if (lastModified->isNull() || *lastModified < modified)
                *lastModified = modified;
        }
    }
    return size;
}

bool FileUtils::listDirectoriesInFileSystem(const QString &path, QStringList &list, bool recursive)
{
    const QDir dir(path.isEmpty() ? QStringLiteral(".") : path);
    if (!dir.exists())
        return false;
    for (const QFileInfo &entry : dir.entryInfoList(visibleFolders, walkOrder)) {
        // A folder is appended before its sub-folders, so parents precede their children in the
        // list.
        list << entry.absoluteFilePath();
        if (recursive)
            listDirectoriesInFileSystem(entry.absoluteFilePath(), list, true);
    }
    return true;
}

int FileUtils::listFilesInFileSystem(const QString &path, QStringList &list, bool recursive,
                                     const QRegularExpression *folderFilter, const QString &prefix)
{
    if (path.isEmpty())
        return 0;
    // An empty prefix stays empty, which gives names relative to the start folder, while "p"
    // becomes "p/".
    QString start = prefix;
    if (!start.isEmpty() && !start.endsWith(QLatin1Char('/')))
        start += QLatin1Char('/');
    if (!folderFilter)
        return listFiles(path, list, recursive, nullptr, start);
    const QRegularExpression exact = anchored(folderFilter);
    return listFiles(path, list, recursive, &exact, start);
}

int FileUtils::old::listFilesInFileSystem(const QString &path, QStringList &list, bool recursive,
                                          const QRegularExpression *folderFilter,
                                          const QString &prefix)
{
    const QString folder = path.isEmpty() ? QStringLiteral(".") : path;
    // DirectoryWatcher passes the listed folder itself as prefix, so its entries come out as full
    // paths: with "/d", the file "x/a.txt" becomes "/d/x/a.txt".
    const QString start = prefix.endsWith(QLatin1Char('/')) ? prefix : prefix + QLatin1Char('/');
    if (!folderFilter)
        return listFiles(folder, list, recursive, nullptr, start);
    const QRegularExpression exact = anchored(folderFilter);
    return listFiles(folder, list, recursive, &exact, start);
}

bool FileUtils::removeContentDirectory(const QString &path, bool recursive)
{
    // The root and the home folder are never emptied, whatever a caller computed.
    if (isProtectedFolder(path) || !QFileInfo(path).isDir())
        return false;
    // QDir::System adds links to nothing, pipes and sockets, which the other filters would leave
    // behind.
    for (const QFileInfo &entry : entries(path, allEntriesWithHidden | QDir::System)) {
        const QString entryPath = entry.absoluteFilePath();
        bool removed = true;
        if (isRealFolder(entry)) {
            // Without recursive, sub-folders stay where they are and the call can still return
            // true.
            if (!recursive)
                continue;
            removed = QDir(entryPath).removeRecursively();
        } else {
            removed = QFile::remove(entryPath);
        }
        if (!removed) {
            SLLOG(LogProgrammingError) << "enable to removeRecursively" << entryPath;
            return false;
        }
    }
    return true;
}

bool FileUtils::old::removeDirectory(const QString &path, bool recursive, QString *err, int maxDepth)
{
    const auto fail = [err](const QString &text) {
        if (err)
            *err = text;
        return false;
    };
    if (path.isEmpty())
        return false;
    // maxDepth counts the start folder: with 1 it may hold files but no sub-folder, because the
    // nested call gets 0 and fails here. What was removed before that point is not restored.
    if (maxDepth <= 0)
        return fail(QStringLiteral("FileUtils::removeDirectory ") + path
                    + QStringLiteral(" profondeur max atteinte !"));
    if (!QFileInfo(path).isDir())
        return fail(QStringLiteral("FileUtils::removeDirectory: ") + path
                    + QStringLiteral(" doesn't exist"));
    const QString removeFileFailed = QStringLiteral("Failed to remove file: %1 (%2)");
    bool result = true;
    for (const QFileInfo &entry : entries(path, allEntriesWithHidden | QDir::System)) {
        if (isRealFolder(entry)) {
            if (!recursive)
                return fail(removeFileFailed.arg(entry.fileName(),
                                                 QStringLiteral("non recursive operation")));
            // The nested call has set err for the exact entry, so it is not overwritten here.
            if (!removeDirectory(entry.absoluteFilePath(), true, err, maxDepth - 1))
                return false;
            continue;
        }
        if (entry.isFile() || entry.isSymLink()) {
            QFile file(entry.absoluteFilePath());
            if (!file.remove())
                return fail(removeFileFailed.arg(entry.fileName(), file.errorString()));
            continue;
        }
        // Pipes, sockets and devices are not removed, so rmdir below finds the folder not empty
        // and reports that.
        result = false;
    }
    if (::rmdir(QFile::encodeName(path).constData()) != 0) {
        const QString reason = qt_error_string(errno);
        return fail(QStringLiteral("Failed to remove directory: %1 (%2)").arg(path, reason));
    }
    return result;
}

int FileUtils::removeEmptyDirs(const QString &path, bool recursive)
{
    // An empty path would name the current folder, and its sub-folders as "/" + name.
    if (path.isEmpty())
        return 0;
    const QString folder = QDir::cleanPath(path);
    int removed = 0;
    // Sub-folders go first, so that a folder holding nothing but empty folders becomes empty
    // itself: for a chain a/b/c without files, the result is 3.
    if (recursive) {
        // Linked folders are not walked: their empty folders lie outside this tree.
        for (const QFileInfo &entry : entries(folder, visibleFolders | QDir::NoSymLinks))
            removed += removeEmptyDirs(folder + QLatin1Char('/') + entry.fileName(), true);
    }
    const QDir dir(folder);
    // The visible check ignores hidden files, but rmdir refuses a folder that still has any, so
    // such a folder stays and is not counted.
    if (dir.exists() && dir.entryList(visibleEntries).isEmpty() && QDir().rmdir(folder))
        ++removed;
    return removed;
}

bool FileUtils::checkWritingRightInFolder(const QString &folder, const QString &label, QString *err)
{
    QString path = QDir::cleanPath(folder);
    if (path.isEmpty()) {
        if (err)
            *err = QStringLiteral("Folder is not valid ! (empty)");
        return false;
    }
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // Writing a real file tests what permission bits alone may not show, such as a full disk.
    // writeFileContent makes missing folders, so a successful check can leave a new folder behind.
    const QString probe = path + QStringLiteral("check_write");
    QString writeError;
    if (writeFileContent(probe, QByteArrayLiteral("data_test"), &writeError)) {
        QFile::remove(probe);
        return true;
    }
    // With a label, the message names the label instead of the real path; without one it is the
    // bare reason.
    if (err) {
        *err = label.isEmpty() ? writeError : tr("Cant write in %1 error=%2").arg(label, writeError);
        *err += QLatin1Char('\n') + tr("Win10 : ransomware blocking alert");
    }
    return false;
}

QString FileUtils::labelWorkingFolderBlocked(const QString &folder, const QString &documentationUrl)
{
    const QString link = QStringLiteral("<a href='%1'>%2</a>").arg(documentationUrl, tr("Documentation"));
    QString text = tr("Your working folder %1 seem not accessible en write, change it or consult %2")
                       .arg(folder, link);
    // The text is HTML because of the link, where a line break must be written as a tag.
    return text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

bool FileUtils::checkNameFileValidity(const QString &name)
{
    // An empty name passes, as it holds no forbidden character.
    for (const QChar c : name) {
        if (invalidNameCharacters.contains(c))
            return false;
    }
    return true;
}

QString FileUtils::fixNameFileValidity(const QString &name)
{
    QString fixed = name;
    // Works on a copy, one character for one: "a:b?.txt" becomes "a_b_.txt". Different names can
    // end up the same, as "a:b" and "a?b" both give "a_b".
    for (QChar &c : fixed) {
        if (invalidNameCharacters.contains(c))
            c = QLatin1Char('_');
    }
    return fixed;
}

QString FileUtils::normalizeFilename(const QString &name)
{
    static const QRegularExpression unwanted(QStringLiteral("[^a-zA-Z0-9()\\s\\-\\_\\.]"));
    // Decomposition splits an accented letter into its base letter and a mark, and the removal
    // then takes the mark alone: "Été.txt" becomes "Ete.txt". Without this step the whole letter
    // would be lost.
    QString text = name.normalized(QString::NormalizationForm_D).simplified().trimmed();
    return text.remove(unwanted);
}

QString FileUtils::regExpFilename()
{
    // The set has no dot, so it matches a name without extension: "report_1" whole, but not
    // "report_1.pdf".
    return QStringLiteral("[\\w()\\s\\-\\_]+");
}

QString FileUtils::fileSizeToString(qint64 size)
{
    const bool french = QLocale().name().left(2) == QLatin1String("fr");
    const QString bytes = french ? QStringLiteral("octets") : QStringLiteral("B");
    const QString kilo = french ? QStringLiteral("Ko") : QStringLiteral("kB");
    const QString mega = french ? QStringLiteral("Mo") : QStringLiteral("MB");
    const QString giga = french ? QStringLiteral("Go") : QStringLiteral("GB");
    if (size == 0)
        return QStringLiteral("0 ") + kilo;
    // The upper limits belong to the smaller unit: 1024 gives "1024 B" and 1025 gives "1 kB";
    // likewise 1048576 gives "1024 kB" and 1048577 "1 MB".
    if (size <= 1024)
        return QString::number(size) + QLatin1Char(' ') + bytes;
    if (size <= 1048576)
        return scaledSize(size, 10, kilo);
    if (size <= 1073741824)
        return scaledSize(size, 20, mega);
    return scaledSize(size, 30, giga);
}

QString FileUtils::elidedFolder(const QFontMetrics &metrics, const QString &path, int width)
{
    const QString elided = metrics.elidedText(path, Qt::ElideLeft, width);
    // A leading slash means that the absolute path fitted uncut; without any slash there is no
    // folder border to cut at.
    if (elided.startsWith(QLatin1Char('/')) || !elided.contains(QLatin1Char('/')))
        return elided;
    // Cuts the remains of a half-shown folder name: "…ments/work/a" becomes ".../work/a". If
    // nothing would follow the slash, the text as elided says more and is kept.
    const QString fromFolder = QStringLiteral("...") + elided.mid(elided.indexOf(QLatin1Char('/')));
    return fromFolder == QLatin1String(".../") ? elided : fromFolder;
}

QIcon FileUtils::iconFromFilename(const QString &fileName)
{
    // The sample file stands in for the type, so a file that does not exist yet can have an icon:
    // "Report.PDF" looks for "file.pdf". suffix takes the part after the last dot, so "a.tar.gz"
    // looks for "file.gz".
    const QString sample = ApplicationUtils::pathDatas() + QStringLiteral("suffix_icons/file.")
                           + QFileInfo(fileName).suffix().toLower();
    const QFileIconProvider provider;
    const QIcon icon = provider.icon(QFileInfo(QFileInfo::exists(sample) ? sample : fileName));
    // Without a desktop theme the provider has no icon for a path that does not exist.
    return icon.isNull() ? provider.icon(QFileIconProvider::File) : icon;
}

void FileUtils::setFileHiddenOnWindows(const QString &path)
{
    // Hidden is a file attribute on Windows only; on Linux a leading "." hides a file, which is
    // the caller's choice of name.
    Q_UNUSED(path)
}
