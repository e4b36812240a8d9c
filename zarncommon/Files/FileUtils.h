#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QCoreApplication>
#include <QIcon>
#include <QString>
#include <QStringList>

class QDateTime;
class QFontMetrics;
class QIODevice;
class QRegularExpression;

// Copying, listing, measuring, removing, reading and writing files and folders, file names and
// sizes as text. Stateless: safe from worker threads on different files.
class QSaveFile;
class WholeSaveFile;

class ZARNCOMMON_EXPORT FileUtils
{
    Q_DECLARE_TR_FUNCTIONS(FileUtils)
public:
    // Older variants still called by parts of the program.
    class ZARNCOMMON_EXPORT old
    {
    public:
        // Creates, level by level, the folders up to the last "/" of the path.
        [[nodiscard]] static bool forceDirectoryCreationForAFile(const QString &path, QString *err = nullptr);
        // Removes the folder and its content, descending at most maxDepth levels.
        [[nodiscard]] static bool removeDirectory(const QString &path, bool recursive, QString *err, int maxDepth);
        // As FileUtils::listFilesInFileSystem, but an empty path lists "." and the prefix always
        // ends with "/" (names come out as "/a.txt").
        static int listFilesInFileSystem(const QString &path, QStringList &list, bool recursive,
                                         const QRegularExpression *folderFilter = nullptr,
                                         const QString &prefix = QString());
    };

    // Without merge an existing target is replaced whole, and left as it was when the copy fails.
    // error names the file or folder that could not be written, and why.
    [[nodiscard]] static bool copyDir(const QString &source, const QString &target, bool merge,
                                      QString *error = nullptr);
    // Replaces the target only once the whole copy is made; the system's reason of a failure
    // goes to error.
    [[nodiscard]] static bool forceCopy(const QString &source, const QString &target, QString *error = nullptr);
    // Returns the number of bytes written; stops at the first short write.
    [[nodiscard]] static qint64 segmentedCopy(QIODevice &source, QIODevice &target, int chunkSize);
    [[nodiscard]] static bool fileMkPath(const QString &filePath, QString *err = nullptr);
    // Writes the file whole or not at all.
    // Commits a save file only when every byte written to it reached the disk, its last
    // buffered ones included: QSaveFile::commit() misses a write that a nearly full disk cut
    // short and a failed final flush, and would put a cut file in place of the old one. The
    // system's reason of a failure goes to error: the file's own error text no longer holds it.
    [[nodiscard]] static bool commitSaveFile(WholeSaveFile &file, QString *error = nullptr);
    // Why a save file did not open, without the file's name (the caller names the file), with
    // the system's reason added where QSaveFile gives only its own.
    static QString saveFileOpenError(const QSaveFile &file);
    // Why the folder cannot be made, in the system's words, found without making anything: the
    // nearest existing level is no folder, or may not be written.
    static QString folderCreationError(const QString &folder);
    // The sentence that names a file that could not be written and why, for the user.
    static QString unwrittenFileText(const QString &path, const QString &reason);
    // The same for a file that could not be removed.
    static QString unremovedFileText(const QString &path, const QString &reason);
    [[nodiscard]] static bool writeFileContent(const QString &path, const QByteArray &bytes, QString *err = nullptr);
    static QByteArray readFileContent(const QString &path, bool log = true);
    [[nodiscard]] static bool replaceInFile(const QString &path, const QString &before, const QString &after);
    // Lowercase hexadecimal digests; empty when the file cannot be read.
    static QString md5(const QString &path);
    static QString sha1(const QString &path);

    // Something stands at the path, a link to nothing included.
    static bool entryExists(const QString &path);
    // Something stands at the path that is not a regular file open for reading: a folder, a
    // link to nothing, a pipe, a device, a file that may not be read. Never opens anything but
    // a regular file.
    static bool isUnreadableEntry(const QString &path);
    static bool directoryIsEmpty(const QString &path);
    static bool folderExists(const QString &path);
    // The caller initialises *count and *lastModified.
    static quint64 folderSize(const QString &path, int *count = nullptr,
                              QDateTime *lastModified = nullptr);
    static bool listDirectoriesInFileSystem(const QString &path, QStringList &list, bool recursive);
    // Appends prefix + relative name of each file; descends only into folders whose name the
    // filter matches whole (all folders without filter). Returns the number of files appended.
    static int listFilesInFileSystem(const QString &path, QStringList &list, bool recursive,
                                     const QRegularExpression *folderFilter = nullptr,
                                     const QString &prefix = QString());

    // Empties the folder, which stays; refuses "", ".", names without "/", "/" and the home folder.
    [[nodiscard]] static bool removeContentDirectory(const QString &path, bool recursive);
    // Returns the number of folders removed, the start folder included.
    static int removeEmptyDirs(const QString &path, bool recursive);

    static bool checkWritingRightInFolder(const QString &folder, const QString &label,
                                          QString *err = nullptr);
    static QString labelWorkingFolderBlocked(const QString &folder, const QString &documentationUrl);

    static bool checkNameFileValidity(const QString &name);
    static QString fixNameFileValidity(const QString &name);
    static QString normalizeFilename(const QString &name);
    static QString regExpFilename();

    static QString fileSizeToString(qint64 size);
    static QString elidedFolder(const QFontMetrics &metrics, const QString &path, int width);
    static QIcon iconFromFilename(const QString &fileName);
    static void setFileHiddenOnWindows(const QString &path);
};
