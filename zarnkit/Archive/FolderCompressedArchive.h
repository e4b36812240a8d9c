#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class QIODevice;
class QuaZip;
class ThreadWorker;

// Packs every file of a folder tree into a zip archive, or unpacks an archive into a folder,
// reporting progress to a worker and stopping when it is interrupted. Entries are the files'
// paths relative to the folder, "/" separated.
class ZARNKIT_EXPORT FolderCompressedArchive
{
    Q_DECLARE_TR_FUNCTIONS(FolderCompressedArchive)

public:
    explicit FolderCompressedArchive(const QString &archivePath);

    void setFolder(const QString &folder);
    void excludeFile(const QString &relativePath);
    // The bytes are stored as that entry instead of the file's content.
    void replaceFileData(const QString &relativePath, const QByteArray &data);

    // The archive is written beside its path and renamed over it once complete; a disk that
    // refuses it is named in errorMessage() with the system's reason.
    [[nodiscard]] bool compress(ThreadWorker *worker);
    // Nothing is written when any entry is unsafe: a name that is absolute, has a drive, a
    // backslash or a ".." folder, lands outside the folder, or is a symbolic link.
    [[nodiscard]] bool uncompress(ThreadWorker *worker);
    QString errorMessage() const;

    // Checks every entry of an archive opened for reading before anything is written into the
    // folder: false when one has an unsafe name, is a symbolic link or would land outside.
    // Leaves the archive's current entry past the last one.
    static bool entriesStayInside(QuaZip &zip, const QString &folder);

private:
    [[nodiscard]] bool compressDir(QString archivePath, QString folder, bool recursive, QDir::Filters filters);
    [[nodiscard]] bool compressDir(QString archivePath, QString folder, bool recursive);
    [[nodiscard]] bool compressSubDir(QuaZip *zip, QString folder, const QString &rootFolder,
                        const QList<QFileInfo> &files);
    [[nodiscard]] bool compressFileDatas(QuaZip *zip, const QString &sourceFile, const QByteArray &data,
                           QString entryName);
    bool listFiles(const QString &folder, const QString &prefix, QList<QFileInfo> &files);
    [[nodiscard]] bool extractDir(QuaZip &zip, const QString &folder, QStringList *extractedFiles);
    [[nodiscard]] bool extractDir(const QString &archivePath, const QString &folder, QStringList *extractedFiles);
    [[nodiscard]] static bool copyData(const QByteArray &data, QIODevice &device);
    static QString messageZipErrorOccuredDuringOperation();

    void setFailureMessage();
    bool interruptionRequested() const;

    QString mFolder;
    QString mArchivePath;
    QStringList mExcludedFiles;
    QSet<QString> mExcludedSet;
    QMap<QString, QByteArray> mReplacedFiles;
    QString mErrorMessage;
    // Why the archive's own file could not be written, in the system's words.
    QString mWriteFailure;
    ThreadWorker *mWorker = nullptr;
};
