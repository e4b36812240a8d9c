/*
 * Publishes a picture by resizing its source file into the output folder, with a second, smaller
 * file for large backgrounds. An index entry fills the entity through setFromEntry, and
 * setSourcePath then refines the source state with the file's own stamp. shape() turns the
 * transformation, type and quality into the write's parameters. Both modificationId and
 * detachedWrite take them from there, so a changed parameter changes the id as well as the file.
 * synchronize simply runs the closure that detachedWrite prepares.
 */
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

// Progressive output is the base for all scalings. Double scaling and skipped scaling add one flag
// each, and any other value leaves the base alone.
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

// What one write needs, gathered by value so that a closure can carry it without the entity.
struct EntityImage::Shape
{
    QSize size;
    bool keepRatio = true;
    ImageUtils::OptionImageCopy options;
    int quality = -1;
    // The box of the reduced copy, empty when there is none.
    QSize reduced;
};

EntityImage::EntityImage(Project *project, QObject *parent)
    : EntitySynchronisable(parent)
{
    // Without a project or its options the quality stays at -1, the same value the members start
    // with.
    const ProjectGenerationOptions *options = project ? project->generationOptions() : nullptr;
    mQuality = options ? options->jpegCompression() : -1;
}

void EntityImage::setFromEntry(const ImageSynchroEntry *entry)
{
    if (!entry)
        return;
    setKey(entry->publishFile());
    mEntryMod = entry->mod();
    // The entry's 64-bit time is cut to its low 32 bits to fit the int id: 0x100000005 gives 5.
    // The full value stays in mEntryMod for setSourcePath.
    setModificationId(int(mEntryMod & 0xffffffffLL));
    mSourceKey = entry->key();
    mTransformation = entry->transformation();
    mType = entry->type();
}

void EntityImage::setSourcePath(const QString &path)
{
    // Call this after setFromEntry, because the stamp is made with mEntryMod. A stamp of 0 stands
    // for no usable file and falls back to the id that setFromEntry gave.
    const int stamp = EntityFile::sourceStamp(path, mEntryMod);
    setModificationId(stamp != 0 ? stamp : int(mEntryMod & 0xffffffffLL));
}

EntityImage::Shape EntityImage::shape() const
{
    Shape shape;
    shape.size = publicationSize();
    shape.keepRatio = mTransformation.keepRatio();
    shape.options = copyOptions(mTransformation.imageScaling());
    shape.quality = mQuality;
    // Backgrounds alone may be copied plainly and may get a reduced box. For other types, reduced
    // keeps its default QSize, which counts as empty and so means no second file.
    if (mType == BackgroundImage) {
        shape.options |= ImageUtils::OptionAllowPlainCopy;
        ComponentBackground::fitToMaxPixels(shape.size, &shape.reduced);
    }
    return shape;
}

int EntityImage::modificationId() const
{
    const Shape made = shape();
    // Copied as it is, the image follows its file alone; the reduced box follows the size.
    if (made.options.testFlag(ImageUtils::OptionNoResize))
        return modificationIdOf({QString::number(mModificationId), QStringLiteral("as is")});
    // Every parameter passed to the full-size copy is part of the id, so a new one added to Shape
    // belongs in this list too.
    return modificationIdOf({QString::number(mModificationId), QString::number(made.size.width()),
                             QString::number(made.size.height()), QString::number(made.keepRatio ? 1 : 0),
                             QString::number(int(made.options)), QString::number(made.quality)});
}

int EntityImage::version() const
{
    return 17;
}

QSize EntityImage::publicationSize() const
{
    // QSize is valid from 0 x 0 upwards, so the default size replaces just an unset or negative
    // one.
    const QSize size = mTransformation.outputSize();
    return size.isValid() ? size : ProjectGenerationOptions::defaultImageSize();
}

bool EntityImage::hasReducedCopy() const
{
    return mType == BackgroundImage && ComponentBackground::fitToMaxPixels(mTransformation.outputSize());
}

QStringList EntityImage::targetFiles(SynchronizationContext *context) const
{
    // The order matters: detachedWrite takes the first name for the full image and the second for
    // the reduced copy.
    const bool shorten = context && context->isPreview();
    QStringList files = {shortenFileName(key(), shorten)};
    if (hasReducedCopy())
        files << shortenFileName(HTMLFormatingUtils::xsImagePath(key()), shorten);
    return files;
}

bool EntityImage::synchronize(SynchronizationContext *context)
{
    // An empty function tests as false, so a write that could not be prepared gives false here
    // instead of throwing when called.
    const std::function<bool()> write = detachedWrite(context);
    return write && write();
}

// Does the checks and path work now and leaves the copying to the returned closure. An empty
// function means there is no project or a path was refused.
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

    const Shape made = shape();
    if (mType != BackgroundImage) {
        // Captures local values, not the entity or the context, so the closure does not depend on
        // either staying alive or unchanged.
        return [=] {
            if (OutputFile::copyImageFile(source, target, made.keepRatio, made.size, made.options, made.quality))
                return true;
            logCopyFailure(source, target);
            return false;
        };
    }

    // value(1) gives an empty string where the list has one name, instead of reading past its end.
    const QString reducedTarget
        = made.reduced.isEmpty() ? QString() : OutputPath::resolve(context->rootPath(), targets.value(1));
    return [=] {
        // The full image comes first. If the reduced copy then fails, the result is false although
        // the full image has already been written.
        if (!OutputFile::copyImageFile(source, target, made.keepRatio, made.size, made.options, made.quality)) {
            logCopyFailure(source, target);
            return false;
        }
        if (made.reduced.isEmpty())
            return true;
        // The reduced box already follows the ratio: write it at that exact size.
        if (!reducedTarget.isEmpty()
            && OutputFile::copyImageFile(source, reducedTarget, false, made.reduced, made.options, made.quality))
            return true;
        logCopyFailure(source, reducedTarget);
        return false;
    };
}
