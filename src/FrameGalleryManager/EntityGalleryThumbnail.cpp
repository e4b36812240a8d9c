/*
 * Makes one square thumbnail of an album photo and writes it below the published folder. The
 * setters supply the album, the source path and the source state. From these, targetFiles()
 * derives where the file goes, and modificationId() derives the number that stands for its current
 * state. detachedWrite() resolves and checks both paths first, then returns a closure over plain
 * values, so the write itself uses neither the entity nor the context. synchronize() builds the
 * same closure and runs it at once.
 */
#include "EntityGalleryThumbnail.h"

#include "GalleryTools.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntitySynchronisable/EntityFile.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

const int ThumbnailQuality = 80;

bool writeThumbnail(const QString &source, const QString &target, int side)
{
    ImageUtils::ImageCopy copy;
    // A drawing has no pixels to crop, so it is copied unchanged and the side plays no part.
    if (ImageUtils::imageNameIsVectoriel(source)) {
        copy.kind = ImageUtils::ImageCopy::PlainCopy;
        return OutputFile::writeImageCopy(copy, source, target);
    }
    QImageReader reader(source);
    // The format is taken from the bytes and not from the suffix: a PNG named "a.jpg" reports
    // "png", and that is also the format handed to the encoder below. Format and size are asked
    // before read(), because a scaled size has an effect only if it is set before decoding.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    // Only a centred square of side "side" is kept: a large JPEG is read at a fraction of its size.
    if (format == "jpeg" && size.isValid())
        reader.setScaledSize(ImageUtils::reducedDecodeSize(size, QSize(side, side)));
    QImage image = reader.read();
    if (image.isNull()) {
        SLLOG(LogFailure) << QStringLiteral("can't read") << source;
        // A file that exists but cannot be decoded is reported through OutputFile, whose answer
        // becomes the result; a missing file is a plain failure.
        if (QFileInfo::exists(source))
            return OutputFile::failUnreadableImage(source);
        return false;
    }
    ImageUtils::resizeImageToSquare(image, QSize(side, side));
    copy.kind = ImageUtils::ImageCopy::Encoded;
    copy.image = image;
    copy.format = format;
    copy.quality = ThumbnailQuality;
    copy.progressive = true;
    if (!OutputFile::writeImageCopy(copy, source, target)) {
        SLLOG(LogFailure) << QStringLiteral("can't save") << target;
        return false;
    }
    return true;
}

} // namespace

EntityGalleryThumbnail::EntityGalleryThumbnail(Project *project, QObject *parent)
    : EntitySynchronisable(parent)
    , mProject(project)
{
}

void EntityGalleryThumbnail::setGallery(const QString &albumKey, const QString &outputName)
{
    mAlbumKey = albumKey;
    mOutputName = outputName;
}

void EntityGalleryThumbnail::setSourcePath(const QString &source)
{
    mSource = source;
}

QString EntityGalleryThumbnail::sourceFileName() const
{
    // Section -1 is what follows the last slash: "trip/a.jpg" gives "a.jpg", and a path without a
    // slash comes back whole.
    return mSource.section(QLatin1Char('/'), -1);
}

QString EntityGalleryThumbnail::targetFile() const
{
    return GalleryTools::galleryPublishedFolder(mProject, mAlbumKey, mOutputName) + QStringLiteral("thumb/")
        + sourceFileName();
}

void EntityGalleryThumbnail::setSourceState(const QString &file, const QStringList &counters)
{
    mSourceState = QStringList{QString::number(EntityFile::sourceStamp(file))} + counters;
}

int EntityGalleryThumbnail::side() const
{
    if (ImageUtils::imageNameIsVectoriel(mSource))
        return 0;
    // The default is resolved here and not stored, so a change of the project's default also
    // reaches modificationId(). With mSize at -1 and a default of 150, the result is the same as
    // for an explicit 150.
    return mSize > 0 ? mSize : ProjectGenerationOptions::thumbnailSize();
}

int EntityGalleryThumbnail::modificationId() const
{
    return modificationIdOf(mSourceState + QStringList{QString::number(side())});
}

int EntityGalleryThumbnail::version() const
{
    return 19;
}

QStringList EntityGalleryThumbnail::targetFiles(SynchronizationContext *context) const
{
    // A null context counts as a normal run, not as a preview.
    return {shortenFileName(targetFile(), context && context->isPreview())};
}

bool EntityGalleryThumbnail::synchronize(SynchronizationContext *context)
{
    // An empty function means the write was refused. It must be tested before the call, since
    // calling an empty std::function throws.
    const std::function<bool()> write = detachedWrite(context);
    return write && write();
}

std::function<bool()> EntityGalleryThumbnail::detachedWrite(SynchronizationContext *context) const
{
    // The context's project goes first. The member is a QPointer, so it reads as null once its
    // project is destroyed, and the check below covers that too.
    Project *project = context && context->project() ? context->project() : mProject.data();
    if (!project)
        return {};
    // Key and name come from page data and gallery.xml: the photo is read inside its album only.
    const QString source = GalleryTools::photoFilePath(project, mSource.section(QLatin1Char('/'), 0, 0),
                                                       mSource.section(QLatin1Char('/'), 1));
    const QString target = OutputPath::resolve(context ? context->rootPath() : QString(), firstTargetFile(context));
    if (source.isEmpty() || target.isEmpty()) {
        SLLOG(LogFailure) << QStringLiteral("EntityGalleryThumbnail") << QStringLiteral("refused") << mSource << target;
        return {};
    }
    // Computed now because side() reads members. The closure holds two strings and an int and no
    // pointer to this object.
    const int square = side();
    return [=] { return writeThumbnail(source, target, square); };
}
