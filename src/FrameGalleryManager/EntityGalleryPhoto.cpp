/*
 * Writes one album photo in two stages: detachedWrite() checks the paths and returns a function
 * that does the copying, and synchronize() simply runs that function at once. shape() turns the
 * size, scaling mode and fit into the box and copy options. The write and modificationId() both
 * use it, so a setting that alters the resized picture also alters its id. The setters therefore
 * have to be called before either is asked for.
 */
#include "EntityGalleryPhoto.h"

#include "GalleryTools.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntitySynchronisable/EntityFile.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Images/ImageUtils.h"

struct EntityGalleryPhoto::Shape
{
    QSize box;
    ImageUtils::OptionImageCopy options;
    int quality = -1;
};

EntityGalleryPhoto::EntityGalleryPhoto(Project *project, QObject *parent)
    : EntitySynchronisable(parent)
    , mProject(project)
{
    const ProjectGenerationOptions *options = project ? project->generationOptions() : nullptr;
    const int width = ProjectGenerationOptions::defaultGalleryMaxPhotoSize();
    // Without project options the box is 16:9 in whole numbers: a width of 1600 would give 1600 *
    // 9 / 16 = 900.
    mProjectBox = options ? options->galleryPhotoMaxSize() : QSize(width, width * 9 / 16);
    mQuality = options ? options->jpegCompression() : -1;
}

void EntityGalleryPhoto::setGallery(const QString &albumKey, const QString &outputName)
{
    mAlbumKey = albumKey;
    mOutputName = outputName;
}

void EntityGalleryPhoto::setSourcePath(const QString &source)
{
    mSource = source;
}

QString EntityGalleryPhoto::sourceFileName() const
{
    // The part after the last slash: "trip/a.jpg" gives "a.jpg".
    return mSource.section(QLatin1Char('/'), -1);
}

QString EntityGalleryPhoto::targetFile() const
{
    return GalleryTools::galleryPublishedFolder(mProject, mAlbumKey, mOutputName) + sourceFileName();
}

void EntityGalleryPhoto::setSourceState(const QString &file, const QStringList &counters)
{
    // Replaces any earlier state; the file's stamp comes first, then the counters in the order
    // given.
    mSourceState = QStringList{QString::number(EntityFile::sourceStamp(file))} + counters;
}

EntityGalleryPhoto::Shape EntityGalleryPhoto::shape() const
{
    Shape shape;
    // Both sides must be positive, so the initial -1 by -1 and a size with one zero side both fall
    // back to the project's box.
    shape.box = mSize.width() > 0 && mSize.height() > 0 ? mSize : mProjectBox;
    shape.quality = mQuality;
    shape.options = ImageUtils::OptionProgressive;
    // The flags add up: fit 0 with scaling mode 1 gives progressive, expanding and double size
    // together.
    if (mPhotoFit == 0)
        shape.options |= ImageUtils::OptionScaleByExpanding;
    if (mScalingMode == 2)
        shape.options |= ImageUtils::OptionNoResize;
    if (mScalingMode == 1)
        shape.options |= ImageUtils::OptionDoubleSize;
    return shape;
}

int EntityGalleryPhoto::modificationId() const
{
    const Shape made = shape();
    // Copied as it is, the photo follows its file alone.
    if (made.options.testFlag(ImageUtils::OptionNoResize))
        return modificationIdOf(mSourceState + QStringList{QStringLiteral("as is")});
    return modificationIdOf(mSourceState
                            + QStringList{QString::number(made.box.width()), QString::number(made.box.height()),
                                          QString::number(int(made.options)), QString::number(made.quality)});
}

int EntityGalleryPhoto::version() const
{
    return 22;
}

QStringList EntityGalleryPhoto::targetFiles(SynchronizationContext *context) const
{
    return {shortenFileName(targetFile(), context && context->isPreview())};
}

bool EntityGalleryPhoto::synchronize(SynchronizationContext *context)
{
    const std::function<bool()> write = detachedWrite(context);
    // A refused write comes back as an empty function, and calling one would throw, so it is
    // tested first and reported as false.
    return write && write();
}

std::function<bool()> EntityGalleryPhoto::detachedWrite(SynchronizationContext *context) const
{
    Project *project = context && context->project() ? context->project() : mProject.data();
    if (!project)
        return {};
    // Key and name come from page data and gallery.xml: the photo is read inside its album only.
    const QString source = GalleryTools::photoFilePath(project, mSource.section(QLatin1Char('/'), 0, 0),
                                                       mSource.section(QLatin1Char('/'), 1));
    const QString target = OutputPath::resolve(context ? context->rootPath() : QString(), firstTargetFile(context));
    // An empty path on either side means the photo could not be placed, and nothing is read or
    // written.
    if (source.isEmpty() || target.isEmpty()) {
        SLLOG(LogFailure) << QStringLiteral("EntityGalleryPhoto") << QStringLiteral("refused") << mSource << target;
        return {};
    }
    const Shape made = shape();
    // Captures copies of the paths and the shape and uses no member, so the function still works
    // after this unit has changed or been deleted.
    return [=] {
        if (OutputFile::copyImageFile(source, target, true, made.box, made.options, made.quality))
            return true;
        SLLOG(LogFailure) << QStringLiteral("EntityGalleryPhoto") << QStringLiteral("can't save") << source << target;
        return false;
    };
}
