/*
 * Brings sources into one destination folder, as a batch on the thread or singly on the caller's
 * thread through importFileNow(); both go through importOne(). There a source gets a free name, is
 * downloaded if it is a web address, copied, and matched by SHA-1 against the known hashes.
 * Progress, failures and image options are shared between threads under mOptionsMutex. The
 * folders, sources and hashes have no lock, which is why importSources(), importFileNow() and
 * setFolders() stop the thread before they touch them.
 */
#include "ResourcesImporter.h"

#include "fetchwire/HTTP/HTTPCurl.h"
#include "platform/log/Log.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The failures a message names one by one; the others are counted.
const int kFailuresShown = 10;

// Result pages of the image search carry the image's own address in "imgurl".
const QString kImageSearchPrefix = QStringLiteral("http://www.google.fr/imgres?");

// Gives a folder a form that can be joined to a file name by plain concatenation: "a//b" becomes
// "a/b/". Empty stays empty, so that a key without a sub folder is "name" and not "/name".
QString folderForm(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    const QString cleaned = QDir::cleanPath(folder);
    return cleaned.endsWith(QLatin1Char('/')) ? cleaned : cleaned + QLatin1Char('/');
}

// Only these two schemes count, in any letter case; everything else is handled as a local path.
bool isWebAddress(const QString &source)
{
    return source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The last path component of a local path or of a URL's path (its query left out).
QString sourceFileName(const QString &source)
{
    if (isWebAddress(source))
        return QFileInfo(QUrl(source).path()).fileName();
    return QFileInfo(source).fileName();
}

} // namespace

ResourcesImporter::ResourcesImporter(QObject *parent)
    : Thread(parent)
{
}

ResourcesImporter::~ResourcesImporter()
{
    // run() uses the members, so the thread must be over before they are destroyed.
    stopAndWait();
}

void ResourcesImporter::importSources(int type, const QStringList &sources, const QString &baseFolder,
                                      const QString &subFolder)
{
    // run() reads what is set below, so no earlier run may be alive while it changes.
    stopAndWait();
    mHandledNames.clear();
    mType = type;
    mSources = sources;
    {
        QMutexLocker locker(&mOptionsMutex);
        mTotal = sources.size();
        // -1 makes lastProgress() return false; 0 would already say that the first source is done.
        mLastDone = -1;
        mLastName.clear();
        mFailures.clear();
        mBroughtIn = 0;
    }
    // Loads the hashes run() compares with, so it has to come before start().
    setFolders(baseFolder, subFolder);
    start(QThread::InheritPriority);
}

QString ResourcesImporter::importFileNow(const QString &source)
{
    stopAndWait();
    // Set whatever type the last batch had, so that importOne() copies the bytes unchanged instead
    // of scaling an image.
    mType = Files;
    {
        QMutexLocker locker(&mOptionsMutex);
        mFailures.clear();
        mBroughtIn = 0;
    }
    const QString destination = mBaseFolder + mSubFolder;
    mExistingNames = QDir(destination).entryList(QDir::Files, QDir::Unsorted);
    // No temporary folder is passed, because only a download would need one.
    const QString key = importOne(source, destination, QString());
    if (!key.isEmpty())
        countBroughtIn();
    return key;
}

void ResourcesImporter::setFolders(const QString &baseFolder, const QString &subFolder)
{
    stopAndWait();
    mBaseFolder = folderForm(baseFolder);
    mSubFolder = folderForm(subFolder);
    reloadHashes();
}

void ResourcesImporter::reloadHashes()
{
    QList<VFileData> values;
    VFileData::readFolder(mBaseFolder + mSubFolder, values);
    // Files with the same SHA-1 each keep an entry in the multi map; value() then returns the one
    // inserted last.
    mHashes.clear();
    for (const VFileData &value : values)
        mHashes.insert(value.sha1, value.fileName);
}

void ResourcesImporter::setImageOptions(const QSize &maxSize, int jpegQuality)
{
    QMutexLocker locker(&mOptionsMutex);
    mMaxImageSize = maxSize;
    mJpegQuality = jpegQuality;
}

int ResourcesImporter::totalCount() const
{
    QMutexLocker locker(&mOptionsMutex);
    return mTotal;
}

bool ResourcesImporter::lastProgress(int *n, QString *nameFile) const
{
    QMutexLocker locker(&mOptionsMutex);
    if (mLastDone < 0)
        return false;
    *n = mLastDone;
    *nameFile = mLastName;
    return true;
}

QStringList ResourcesImporter::handledNames() const
{
    // Being a set, it holds one name when two sources end in the same file. run() fills it without
    // a lock, so read it after the import has ended.
    return mHandledNames.values();
}

QStringList ResourcesImporter::failures() const
{
    QMutexLocker locker(&mOptionsMutex);
    return mFailures;
}

QString ResourcesImporter::failuresText() const
{
    QStringList lines;
    int broughtIn = 0;
    {
        // Both are copied under one lock so that the heading matches the lines; the text is built
        // after it is released.
        QMutexLocker locker(&mOptionsMutex);
        lines = mFailures;
        broughtIn = mBroughtIn;
    }
    return failuresText(lines, broughtIn);
}

QString ResourcesImporter::failuresText(const QStringList &lines, int broughtIn)
{
    if (lines.isEmpty())
        return QString();
    // With 13 failures and 4 sources brought in, this gives the "Not every file" heading, the
    // first 10 lines and then "and 3 other file(s)".
    const QString heading = broughtIn == 0 ? tr("No file could be imported:") : tr("Not every file could be imported:");
    QString text = heading + QLatin1Char('\n')
        + lines.mid(0, kFailuresShown).join(QLatin1Char('\n'));
    if (lines.size() > kFailuresShown)
        text += QLatin1Char('\n') + tr("and %n other file(s)", nullptr, lines.size() - kFailuresShown);
    return text;
}

QString ResourcesImporter::copyFailureText(const QString &source, const QString &target, const QString &reason)
{
    // A single arg() call replaces all three at once, so a "%1" inside a path is not taken for a
    // placeholder, as it could be with chained calls.
    return tr("The file %1 could not be copied to %2: %3")
        .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target), reason);
}

void ResourcesImporter::countBroughtIn()
{
    QMutexLocker locker(&mOptionsMutex);
    ++mBroughtIn;
}

void ResourcesImporter::addFailure(const QString &text)
{
    QMutexLocker locker(&mOptionsMutex);
    mFailures << text;
}

void ResourcesImporter::addCopyFailure(const QString &source, const QString &target, const QString &reason)
{
    addFailure(copyFailureText(source, target, reason));
}

QString ResourcesImporter::normalizedBaseName(const QString &baseName) const
{
    const QString normalized = FileUtils::normalizeFilename(baseName);
    // A name of which normalising leaves nothing still needs a base, or the file would be called
    // by its extension alone.
    if (!normalized.isEmpty())
        return normalized;
    return mType == Images ? QStringLiteral("Image") : QStringLiteral("File");
}

QString ResourcesImporter::cleanExtension(const QString &suffix)
{
    // Only the leading letters and digits: a query, quote or line break never reaches a name
    // or a side file.
    int length = 0;
    while (length < suffix.size()) {
        const QChar c = suffix.at(length);
        // isLetterOrNumber() also accepts letters such as "é", hence the limit to ASCII. "png?w=5"
        // stops at the "?" and gives "png".
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            break;
        ++length;
    }
    const QString extension = suffix.left(length);
    if (extension.isEmpty() || extension.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("JPG");
    return extension;
}

QString ResourcesImporter::unwrappedSource(const QString &source)
{
    if (!source.startsWith(kImageSearchPrefix, Qt::CaseInsensitive))
        return source;
    // FullyDecoded turns "%3A%2F%2F" back into "://", without which isWebAddress() would not
    // recognise the target. A missing parameter gives an empty string, and then the link itself is
    // returned.
    const QString target = QUrlQuery(QUrl(source)).queryItemValue(QStringLiteral("imgurl"), QUrl::FullyDecoded);
    // Only a web address: a link must never make the importer copy a local file.
    return isWebAddress(target) ? target : source;
}

void ResourcesImporter::stopAndWait()
{
    if (!isRunning())
        return;
    // This is only a request: run() looks at it after each source and importOne() after a
    // download, so wait() can last until the current copy is done.
    requestInterruption();
    wait();
}

void ResourcesImporter::run()
{
    emit importStarted();
    const QString destination = mBaseFolder + mSubFolder;
    // Read once per run; importOne() adds each new name, so that equal names within one batch do
    // not collide.
    mExistingNames = QDir(destination).entryList(QDir::Files, QDir::Unsorted);
    // Deletes itself and the downloads in it when run() returns, after an interruption too.
    QTemporaryDir tempFolder;
    SLLOG(LogInfo) << QStringLiteral("ResourcesImporter=") << mSources;

    for (int n = 0; n < mSources.size(); ++n) {
        if (!importOne(mSources.at(n), destination, tempFolder.path()).isEmpty())
            countBroughtIn();
        {
            // Stored before the signal goes out, so a window that connects late finds in
            // lastProgress() whatever it missed. n is the index: the last of 5 sources is told as
            // 4.
            QMutexLocker locker(&mOptionsMutex);
            mLastDone = n;
            mLastName = sourceFileName(mSources.at(n));
        }
        emit progress(n, mSources.size(), sourceFileName(mSources.at(n)));
        msleep(1);
        if (isInterruptionRequested())
            break;
    }
    // Also emitted after an interruption, so it does not mean that every source was handled.
    emit importFinished();
}

QString ResourcesImporter::importOne(QString source, const QString &destination, const QString &tempFolder)
{
    source = unwrappedSource(source);
    // What the user chose, named in a failure: a download is copied from a temporary file.
    const QString origin = source;
    const bool web = isWebAddress(source);
    const QString sourceName = sourceFileName(source);
    // The last dot splits the name: "a.b.JPEG" gives the base "a.b" and the suffix "JPEG", which
    // ends up as "jpg". Without a dot the whole name is the base.
    const int dot = sourceName.lastIndexOf(QLatin1Char('.'));
    const QString base = normalizedBaseName(dot < 0 ? sourceName : sourceName.left(dot));
    const QString extension = cleanExtension(dot < 0 ? QString() : sourceName.mid(dot + 1));
    const QString name = StringUtils::findNoExistantName(mExistingNames, base.toLower(), QStringLiteral("_(%1)"),
                                                         extension.toLower());

    if (web) {
        const QString downloaded = tempFolder + QLatin1Char('/') + name;
        HTTPCurl http;
        http.setThreadForInterrupt(this);
        if (!http.getFile(source, downloaded) || isInterruptionRequested()) {
            SLLOG(LogFailure) << QStringLiteral("ResourcesImporter download failed:") << source;
            // A download that was stopped on request is not a failure to report.
            if (!isInterruptionRequested())
                addFailure(tr("The file %1 could not be downloaded: %2").arg(source, http.errorMessage()));
            return QString();
        }
        // From here on a download is handled like any local file; origin keeps its address for the
        // messages.
        source = downloaded;
    }

    // The copy below makes the folders and says why it could not.
    const QString target = destination + name;
    QString hash;
    if (mType == Images) {
        QSize maxSize;
        int quality;
        {
            // setImageOptions() may be called during a run, so both values are taken together, and
            // the lock is released before the long copy.
            QMutexLocker locker(&mOptionsMutex);
            maxSize = mMaxImageSize;
            quality = mJpegQuality;
        }
        const ImageUtils::OptionImageCopy options(ImageUtils::OptionRotateFromExif | ImageUtils::OptionQuality85);
        QString reason;
        if (!ImageUtils::copyImageFile(source, target, true, maxSize, options, quality, &reason)) {
            addCopyFailure(origin, target, reason);
            return QString();
        }
    } else {
        if (mCheckDuplicates) {
            // The copy leaves files unchanged, so the source's hash is also the target's and a
            // duplicate is found before anything is written. The image copy can alter the content,
            // so an image is hashed from its target below.
            hash = FileUtils::sha1(source);
            if (mHashes.contains(hash)) {
                emit resourceAlreadyExists(mSubFolder + mHashes.value(hash));
                return mSubFolder + mHashes.value(hash);
            }
        }
        QString reason;
        if (!FileUtils::forceCopy(source, target, &reason)) {
            addCopyFailure(origin, target, reason);
            return QString();
        }
    }

    if (mCheckDuplicates) {
        if (hash.isEmpty())
            hash = FileUtils::sha1(target);
        if (mHashes.contains(hash)) {
            // The new copy is removed and the file already there stands in for it. The key
            // returned is not empty, so the source counts as brought in.
            QFile::remove(target);
            const QString existing = mHashes.value(hash);
            emit resourceAlreadyExists(mSubFolder + existing);
            mHandledNames.insert(existing);
            return mSubFolder + existing;
        }
        // A file without its side file would escape the duplicate check: both or neither.
        QString reason;
        if (!VFileData(name, QString(), name, hash).writeFile(target, &reason)) {
            QFile::remove(target);
            addFailure(FileUtils::unwrittenFileText(VFileData::vdataFilePath(target), reason));
            return QString();
        }
        mHashes.insert(hash, name);
    }
    // Emitted once the file, and with the duplicate check on its side file too, is in place. With
    // the check off the hash is empty.
    emit resourceImported(mSubFolder + name, hash);
    emit resourceImported(mSubFolder + name);
    mExistingNames << name;
    mHandledNames.insert(name);
    return mSubFolder + name;
}
