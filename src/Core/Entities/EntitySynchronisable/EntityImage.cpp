#include "EntityImage.h"

#include "EntityFile.h"
#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QFileInfo>

namespace {

const int BackgroundImage = 1;

ImageUtils::OptionImageCopy copyOptions(int scaling)
{
    ImageUtils::OptionImageCopy options = ImageUtils::OptionProgressive;
    if (scaling == ImageTransformation::DoubleScaling)
        options |= ImageUtils::OptionDoubleSize;
    else if (scaling == ImageTransformation::SkipScaling)
        options |= ImageUtils::OptionNoResize;
    return options;
}

void logCopyFailure(const QString &source, const QString &target)
{
    SLLOG(LogFailure) << QStringLiteral("ImageUtils::copyImageFile ") << QStringLiteral("sourceFile=") + source
                      << QStringLiteral("exists=") << QFileInfo::exists(source) << QStringLiteral("target=") + target
                      << QStringLiteral("exists=") << QFileInfo::exists(target);
}

} // namespace

EntityImage::EntityImage(QObject *parent)
    : EntitySynchronisable(parent)
{
}

void EntityImage::setFromEntry(const ImageSynchroEntry *entry)
{
    if (!entry)
        return;
    setKey(entry->publishFile());
    mEntryMod = entry->mod();
    setModificationId(int(mEntryMod & 0xffffffffLL));
    mSourceKey = entry->key();
    mTransformation = entry->transformation();
    mType = entry->type();
}

void EntityImage::setSourcePath(const QString &path)
{
    const int stamp = EntityFile::sourceStamp(path, mEntryMod);
    setModificationId(stamp != 0 ? stamp : int(mEntryMod & 0xffffffffLL));
}

int EntityImage::version() const
{
    return 17;
}

QSize EntityImage::publicationSize() const
{
    const QSize size = mTransformation.outputSize();
    return size.isValid() ? size : ProjectGenerationOptions::defaultImageSize();
}

bool EntityImage::hasReducedCopy() const
{
    return mType == BackgroundImage && ComponentBackground::fitToMaxPixels(mTransformation.outputSize());
}

QStringList EntityImage::targetFiles(SynchronizationContext *context) const
{
    const bool shorten = context && context->isPreview();
    QStringList files = {shortenFileName(key(), shorten)};
    if (hasReducedCopy())
        files << shortenFileName(HTMLFormatingUtils::xsImagePath(key()), shorten);
    return files;
}

bool EntityImage::synchronize(SynchronizationContext *context)
{
    const std::function<bool()> write = detachedWrite(context);
    return write && write();
}

std::function<bool()> EntityImage::detachedWrite(SynchronizationContext *context) const
{
    Project *project = context ? context->project() : nullptr;
    if (!project)
        return {};
    const QStringList targets = targetFiles(context);
    // The index may come from an imported project: neither name may lead out of its folder.
    const QString source = OutputPath::resolve(project->path(Project::ResourcesFolder), mSourceKey);
    const QString target = OutputPath::resolve(context->rootPath(), targets.first());
    if (source.isEmpty() || target.isEmpty())
        return {};

    const QSize size = publicationSize();
    ImageUtils::OptionImageCopy options = copyOptions(mTransformation.imageScaling());
    const int quality = project->generationOptions() ? project->generationOptions()->jpegCompression() : -1;
    const bool keepRatio = mTransformation.keepRatio();

    if (mType != BackgroundImage) {
        return [=] {
            if (OutputFile::copyImageFile(source, target, keepRatio, size, options, quality))
                return true;
            logCopyFailure(source, target);
            return false;
        };
    }

    options |= ImageUtils::OptionAllowPlainCopy;
    QSize reduced;
    const bool withReduced = ComponentBackground::fitToMaxPixels(size, &reduced);
    const QString reducedTarget = withReduced ? OutputPath::resolve(context->rootPath(), targets.value(1)) : QString();
    return [=] {
        if (!OutputFile::copyImageFile(source, target, keepRatio, size, options, quality)) {
            logCopyFailure(source, target);
            return false;
        }
        if (!withReduced)
            return true;
        // The reduced box already follows the ratio: write it at that exact size.
        if (!reducedTarget.isEmpty()
            && OutputFile::copyImageFile(source, reducedTarget, false, reduced, options, quality))
            return true;
        logCopyFailure(source, reducedTarget);
        return false;
    };
}
