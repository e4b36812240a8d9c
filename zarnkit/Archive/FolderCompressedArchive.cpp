/*
 * Packs a folder tree into a zip archive and unpacks one into a folder. Packing lists the files
 * first, adds them one by one and commits the archive last. Unpacking checks the entries, extracts
 * them into a staging folder and only then moves them into place. compress() and uncompress()
 * store the worker and normalise the folder before the shared steps, which rely on its trailing
 * slash and poll the worker between entries. When those steps fail, setFailureMessage() picks the
 * text for errorMessage().
 */
#include "FolderCompressedArchive.h"

#include "widgetry/Widgets/ThreadWorker/ThreadWorker.h"
#include "WholeZipArchive.h"
#include "zarncommon/Files/FileUtils.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <JlCompress.h>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <cstdio>

namespace {

bool isWriting(QuaZip::Mode mode)
{
    return mode == QuaZip::mdCreate || mode == QuaZip::mdAppend || mode == QuaZip::mdAdd;
}

// Replaces the target in one step, whatever was there.
bool renameOver(const QString &source, const QString &target)
{
    // QFile::rename() refuses an existing target, hence the C function. It needs both paths on one
    // file system.
    return std::rename(QFile::encodeName(source).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

bool isInside(const QString &path, const QString &root)
{
    // The added slash keeps "/data/themes2" from counting as inside "/data/themes". The root
    // itself does not count as inside either.
    return path.startsWith(root + QLatin1Char('/'));
}

// Names are refused rather than repaired: absolute, with a drive, with a backslash or with a
// ".." folder.
bool safeName(const QString &name)
{
    // A name such as "C:x" is not absolute on Unix, so the drive is tested separately.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(name)
        || name.contains(QLatin1Char('\\')) || drive.match(name).hasMatch())
        return false;
    // Compares whole path parts: "a/../b" is refused, while "a..b" is an ordinary name and passes.
    return !name.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

// A folder already on disk between the root and the target may be a link leading elsewhere.
bool existingPartStaysInside(const QString &target, const QString &root,
                             const QString &canonicalRoot)
{
    // The canonical path is empty when the folder does not exist yet, so there is nothing below it
    // to resolve.
    if (canonicalRoot.isEmpty())
        return true;
    QString path = QFileInfo(target).path();
    // Climbs from the target's parent to the deepest part that exists. Its canonical path has the
    // links above it resolved too, so one comparison is enough. A dangling link does not exist()
    // but is caught by isSymLink(); its canonical path is empty and the target is refused.
    while (isInside(path, root)) {
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink()) {
            const QString canonical = info.canonicalFilePath();
            return canonical == canonicalRoot || isInside(canonical, canonicalRoot);
        }
        path = info.path();
    }
    return true;
}

// The Unix file type bits, whatever system the archive says made the entry.
bool isLink(const QuaZipFileInfo64 &info)
{
    // The upper 16 bits hold the Unix mode: 0120777 masks to 0120000 and is a link, 0100644 masks
    // to 0100000 and is not.
    return info.isSymbolicLink() || ((info.externalAttr >> 16) & 0170000u) == 0120000u;
}

// Moves the extracted entries from the staging folder to the folder, in archive order.
bool moveIn(const QString &staging, const QString &folder, const QStringList &names,
            QStringList *moved)
{
    for (const QString &name : names) {
        const QString destination = folder + name;
        if (name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(destination))
                return false;
        } else if (!FileUtils::fileMkPath(destination)
                   || !renameOver(staging + name, destination)) {
            return false;
        }
        // Added only after the step succeeded, so on failure the list holds what reached the
        // folder and nothing that is still in staging.
        moved->append(destination);
    }
    return true;
}

} // namespace

FolderCompressedArchive::FolderCompressedArchive(const QString &archivePath)
    : mArchivePath(archivePath)
{
}

void FolderCompressedArchive::setFolder(const QString &folder)
{
    mFolder = folder;
}

// Matched against the "/" separated path of a file, such as "sub/a.txt". Naming a folder excludes
// nothing, because listFiles() tests files only.
void FolderCompressedArchive::excludeFile(const QString &relativePath)
{
    mExcludedFiles.append(relativePath);
}

// Works only for a file that listFiles() finds: a path that is missing on disk or excluded gets no
// entry. A second call for the same path replaces the earlier bytes.
void FolderCompressedArchive::replaceFileData(const QString &relativePath, const QByteArray &data)
{
    mReplacedFiles.insert(relativePath, data);
}

bool FolderCompressedArchive::entriesStayInside(QuaZip &zip, const QString &folder)
{
    const QString root = QDir::cleanPath(folder);
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return false;
        const QString name = info.name;
        if (!safeName(name) || isLink(info))
            return false;
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
        const bool isFolder = name.endsWith(QLatin1Char('/'));
        // A folder entry "./" cleans to the root itself and is accepted, while a file entry that
        // cleans to the root is refused.
        if (!isInside(target, root) && !(isFolder && target == root))
            return false;
        if (!existingPartStaysInside(target, root, canonicalRoot))
            return false;
    }
    // goToNextFile() returns false at the end of the list and on a read error alike; the zip error
    // tells them apart.
    return zip.getZipError() == UNZ_OK;
}

QString FolderCompressedArchive::errorMessage() const
{
    return mErrorMessage;
}

bool FolderCompressedArchive::compress(ThreadWorker *worker)
{
    mWorker = worker;
    if (mFolder.isEmpty())
        return false;
    mFolder = QDir::cleanPath(mFolder) + QLatin1Char('/');
    // Rebuilt on each run, so exclusions must be added before compress() is called.
    mExcludedSet = QSet<QString>(mExcludedFiles.cbegin(), mExcludedFiles.cend());
    mWriteFailure.clear();
    if (compressDir(mArchivePath, mFolder, true))
        return true;
    setFailureMessage();
    return false;
}

bool FolderCompressedArchive::uncompress(ThreadWorker *worker)
{
    mWorker = worker;
    if (mFolder.isEmpty())
        return false;
    // cleanPath() drops a trailing slash and one is put back, since moveIn() joins folder and
    // entry name with nothing between them.
    mFolder = QDir::cleanPath(mFolder) + QLatin1Char('/');
    mWriteFailure.clear();
    if (extractDir(mArchivePath, mFolder, nullptr))
        return true;
    setFailureMessage();
    return false;
}

void FolderCompressedArchive::setFailureMessage()
{
    // Tested first, because an interrupted run returns false just as a failed one does.
    if (interruptionRequested())
        mErrorMessage = tr("Compression canceled !");
    else if (!mWriteFailure.isEmpty())
        mErrorMessage = FileUtils::unwrittenFileText(mArchivePath, mWriteFailure);
    else
        mErrorMessage = messageZipErrorOccuredDuringOperation();
}

bool FolderCompressedArchive::interruptionRequested() const
{
    // Without a worker the operation runs to its end and reports no progress.
    return mWorker && mWorker->isInterruptionRequested();
}

bool FolderCompressedArchive::compressDir(QString archivePath, QString folder, bool recursive)
{
    return compressDir(archivePath, folder, recursive, QDir::Filters());
}

bool FolderCompressedArchive::compressDir(QString archivePath, QString folder, bool recursive,
                                          QDir::Filters filters)
{
    Q_UNUSED(recursive)
    Q_UNUSED(filters)
    // Listed before the archive is begun beside its path, where the folder may hold it.
    QList<QFileInfo> files;
    if (!listFiles(folder, QString(), files))
        return false;
    WholeZipArchive archive(archivePath);
    if (!archive.open(&mWriteFailure))
        return false;
    if (!compressSubDir(&archive.zip(), folder, folder, files)) {
        // Read while the archive still exists; it is destroyed uncommitted on return.
        mWriteFailure = archive.writeFailure();
        return false;
    }
    return archive.commit(&mWriteFailure);
}

bool FolderCompressedArchive::compressSubDir(QuaZip *zip, QString folder,
                                             const QString &rootFolder,
                                             const QList<QFileInfo> &files)
{
    if (!zip || !isWriting(zip->getMode()))
        return false;

    const QDir root(rootFolder);
    if (folder != rootFolder) {
        QuaZipFile folderEntry(zip);
        const QuaZipNewInfo info(root.relativeFilePath(folder) + QLatin1Char('/'), folder);
        if (!folderEntry.open(QIODevice::WriteOnly, info, nullptr, 0, 0))
            return false;
        folderEntry.close();
    }

    const int total = files.size();
    int count = 0;
    for (const QFileInfo &file : qAsConst(files)) {
        const QString path = file.absoluteFilePath();
        // An archive from an earlier run may lie in the folder and must not be packed into the new
        // one. The comparison is textual, so it matches an archive path given in the same absolute
        // form.
        if (path == mArchivePath)
            continue;
        const QString name = root.relativeFilePath(path);
        const auto replaced = mReplacedFiles.constFind(name);
        const bool added = replaced != mReplacedFiles.cend()
            ? compressFileDatas(zip, path, replaced.value(), name)
            : JlCompress::compressFile(zip, path, name);
        if (!added)
            return false;
        if (mWorker) {
            mWorker->emitWorkingProgress(count, total);
            if (mWorker->isInterruptionRequested())
                return false;
        }
        ++count;
    }
    return true;
}

bool FolderCompressedArchive::compressFileDatas(QuaZip *zip, const QString &sourceFile,
                                                const QByteArray &data, QString entryName)
{
    if (!zip || !isWriting(zip->getMode()))
        return false;
    QuaZipFile entry(zip);
    // The source file supplies the entry's time, the caller its bytes. Negative window bits make
    // zlib write raw deflate data without its own header, as the zip format requires.
    if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(entryName, sourceFile), nullptr, 0,
                    Z_DEFLATED, Z_DEFAULT_COMPRESSION, false, -MAX_WBITS, 8, 0))
        return false;
    if (!copyData(data, entry) || entry.getZipError() != ZIP_OK)
        return false;
    entry.close();
    // Checked again after close(), which finishes the entry and can itself fail.
    return entry.getZipError() == ZIP_OK;
}

bool FolderCompressedArchive::listFiles(const QString &folder, const QString &prefix,
                                        QList<QFileInfo> &files)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        // Folders are only walked, with the prefix growing from "" to "sub/" and so on. An empty
        // folder therefore adds nothing to the list and gets no entry.
        if (entry.isDir()) {
            if (!listFiles(entry.absoluteFilePath(), prefix + entry.fileName() + QLatin1Char('/'),
                           files))
                return false;
        } else if (!mExcludedSet.contains(prefix + entry.fileName())) {
            files.append(entry);
        }
    }
    return true;
}

bool FolderCompressedArchive::extractDir(const QString &archivePath, const QString &folder,
                                         QStringList *extractedFiles)
{
    QuaZip zip(archivePath);
    return extractDir(zip, folder, extractedFiles);
}

bool FolderCompressedArchive::extractDir(QuaZip &zip, const QString &folder,
                                         QStringList *extractedFiles)
{
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    if (!zip.goToFirstFile() || !entriesStayInside(zip, folder)) {
        zip.close();
        return false;
    }

    // Entries are unpacked beside the folder first, so a failure leaves the folder untouched.
    const QString root = QDir::cleanPath(folder);
    const QFileInfo rootInfo(root);
    if (!QDir().mkpath(rootInfo.absolutePath())) {
        zip.close();
        return false;
    }
    // For "/data/themes" the staging folder is "/data/.themes.unzip-" plus six random characters.
    // Sharing the parent normally keeps it on the same file system, which renameOver() needs.
    // QTemporaryDir deletes it with whatever is left inside on every return.
    const QTemporaryDir staging(rootInfo.absolutePath() + QStringLiteral("/.")
                                + rootInfo.fileName() + QStringLiteral(".unzip-XXXXXX"));
    if (!staging.isValid()) {
        zip.close();
        return false;
    }
    const QString stagingRoot = staging.path() + QLatin1Char('/');

    const int total = zip.getEntriesCount();
    int i = 0;
    QStringList names;
    QStringList moved;
    // Starts again at the first entry, because entriesStayInside() left the archive past the last
    // one.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        if (!JlCompress::extractFile(&zip, QString(), stagingRoot + name)) {
            zip.close();
            return false;
        }
        // Recorded before the interruption test, so the entry just unpacked is moved along with
        // the earlier ones.
        names.append(name);
        if (mWorker) {
            mWorker->emitWorkingProgress(i, total);
            if (mWorker->isInterruptionRequested()) {
                // What was unpacked before the interruption stays.
                zip.close();
                moveIn(stagingRoot, folder, names, &moved);
                return false;
            }
        }
        ++i;
    }
    zip.close();
    if (zip.getZipError() != UNZ_OK)
        return false;
    if (!moveIn(stagingRoot, folder, names, &moved)) {
        JlCompress::removeFile(moved);
        return false;
    }
    // Filled only on success; uncompress() passes null because it does not need the list.
    if (extractedFiles)
        *extractedFiles = moved;
    return true;
}

bool FolderCompressedArchive::copyData(const QByteArray &data, QIODevice &device)
{
    // A short write and the -1 of a failed one both differ from the size; empty data gives 0 on
    // both sides and succeeds.
    return device.write(data) == data.size();
}

QString FolderCompressedArchive::messageZipErrorOccuredDuringOperation()
{
    return tr("Error occured during zip operation !");
}
