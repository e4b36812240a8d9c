#include "ResourcesImporter.h"

#include "platform/log/Log.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

QString folderForm(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    const QString cleaned = QDir::cleanPath(folder);
    return cleaned.endsWith(QLatin1Char('/')) ? cleaned : cleaned + QLatin1Char('/');
}

} // namespace

ResourcesImporter::ResourcesImporter(QObject *parent)
    : QThread(parent)
{
}

ResourcesImporter::~ResourcesImporter()
{
    stopAndWait();
}

void ResourcesImporter::importSources(int type, const QStringList &sources, const QString &baseFolder,
                                      const QString &subFolder)
{
    stopAndWait();
    {
        QMutexLocker locker(&mMutex);
        mHandledNames.clear();
        mType = type;
        mSources = sources;
        mTotal = sources.size();
    }
    setFolders(baseFolder, subFolder);
    start(QThread::InheritPriority);
}

void ResourcesImporter::setFolders(const QString &baseFolder, const QString &subFolder)
{
    stopAndWait();
    mBaseFolder = folderForm(baseFolder);
    mSubFolder = folderForm(subFolder);
}

void ResourcesImporter::setImageOptions(const QSize &maxSize, int jpegQuality)
{
    QMutexLocker locker(&mMutex);
    mMaxImageSize = maxSize;
    mJpegQuality = jpegQuality;
}

int ResourcesImporter::totalCount() const
{
    QMutexLocker locker(&mMutex);
    return mTotal;
}

QStringList ResourcesImporter::handledNames() const
{
    QMutexLocker locker(&mMutex);
    return mHandledNames.values();
}

QString ResourcesImporter::normalizedBaseName(const QString &baseName) const
{
    const QString normalized = FileUtils::normalizeFilename(baseName);
    if (!normalized.isEmpty())
        return normalized;
    return mType == Images ? QStringLiteral("Image") : QStringLiteral("File");
}

void ResourcesImporter::stopAndWait()
{
    if (!isRunning())
        return;
    requestInterruption();
    wait();
}

void ResourcesImporter::run()
{
    emit importStarted();
    const QString destination = mBaseFolder + mSubFolder;
    QDir().mkpath(destination);
    QStringList existing = QDir(destination).entryList(QDir::Files, QDir::Unsorted);
    SLLOG(LogInfo) << QStringLiteral("ResourcesImporter=") << mSources;

    for (int n = 0; n < mSources.size() && !isInterruptionRequested(); ++n) {
        const QFileInfo source(mSources.at(n));
        emit progress(n, mSources.size(), source.fileName());
        if (!source.isFile())
            continue;
        QString extension = source.suffix();
        if (extension.isEmpty() || extension.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0)
            extension = QStringLiteral("JPG");
        const QString name = StringUtils::findNoExistantName(
            existing, normalizedBaseName(source.completeBaseName()).toLower(), QStringLiteral("_(%1)"),
            extension.toLower());
        if (!QFile::copy(source.filePath(), destination + name)) {
            SLLOG(LogFailure) << QStringLiteral("ResourcesImporter copy failed:") << source.filePath();
            continue;
        }
        existing << name;
        {
            QMutexLocker locker(&mMutex);
            mHandledNames.insert(name);
        }
        emit resourceImported(mSubFolder + name);
    }
    emit importFinished();
}
