#include "EntityGalleryPhoto.h"

#include "GalleryTools.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Images/ImageUtils.h"

EntityGalleryPhoto::EntityGalleryPhoto(Project *project, QObject *parent)
    : EntitySynchronisable(parent)
    , mProject(project)
{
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
    return mSource.section(QLatin1Char('/'), -1);
}

QString EntityGalleryPhoto::targetFile() const
{
    return GalleryTools::galleryPublishedFolder(mProject, mAlbumKey, mOutputName) + sourceFileName();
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
    if (source.isEmpty() || target.isEmpty()) {
        SLLOG(LogFailure) << QStringLiteral("EntityGalleryPhoto") << QStringLiteral("refused") << mSource << target;
        return {};
    }
    const ProjectGenerationOptions *options = project->generationOptions();
    const QSize box = mSize.width() > 0 && mSize.height() > 0 ? mSize
                      : options                                 ? options->galleryPhotoMaxSize()
                                                                : QSize(ProjectGenerationOptions::defaultGalleryMaxPhotoSize(),
                                                                        ProjectGenerationOptions::defaultGalleryMaxPhotoSize() * 9 / 16);
    const int quality = options ? options->jpegCompression() : -1;
    ImageUtils::OptionImageCopy flags = ImageUtils::OptionProgressive;
    if (mPhotoFit == 0)
        flags |= ImageUtils::OptionScaleByExpanding;
    if (mScalingMode == 2)
        flags |= ImageUtils::OptionNoResize;
    if (mScalingMode == 1)
        flags |= ImageUtils::OptionDoubleSize;
    return [=] {
        if (OutputFile::copyImageFile(source, target, true, box, flags, quality))
            return true;
        SLLOG(LogFailure) << QStringLiteral("EntityGalleryPhoto") << QStringLiteral("can't save") << source << target;
        return false;
    };
}
