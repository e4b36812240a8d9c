#include "EntityGalleryPhoto.h"

#include "src/WebSynchronization/SynchronizationContext.h"

EntityGalleryPhoto::EntityGalleryPhoto(const QString &sourcePath, const QString &target, QObject *parent)
    : EntitySynchronisable(parent)
    , mSourcePath(sourcePath)
{
    mKey = target;
}

int EntityGalleryPhoto::version() const
{
    return 22;
}

QStringList EntityGalleryPhoto::targetFiles(SynchronizationContext *context) const
{
    return {shortenFileName(mKey, context && context->isPreview())};
}

bool EntityGalleryPhoto::synchronize(SynchronizationContext *context)
{
    // A photo missing from the project leaves a hole in the album, not a failed run.
    if (mSourcePath.isEmpty())
        return true;
    return copyFile(context, mSourcePath, firstTargetFile(context));
}
