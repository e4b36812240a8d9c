#include "EntityFile.h"

#include "platform/log/Log.h"
#include "src/WebSynchronization/SynchronizationContext.h"

EntityFile::EntityFile(QObject *parent)
    : EntitySynchronisable(parent)
{
}

// Without its source the file is left out of the run: recording it as written would keep it
// from being copied once it exists, since its modification id never changes.
bool EntityFile::isNull() const
{
    if (EntitySynchronisable::isNull())
        return true;
    if (!mSourcePath.isEmpty())
        return false;
    if (!mMissingLogged) {
        SLLOG(LogFailure) << QStringLiteral("attached file missing, not published:") << key();
        mMissingLogged = true;
    }
    return true;
}

int EntityFile::version() const
{
    return 16;
}

QStringList EntityFile::targetFiles(SynchronizationContext *context) const
{
    return {shortenFileName(key(), context && context->isPreview())};
}

bool EntityFile::synchronize(SynchronizationContext *context)
{
    if (isNull())
        return false;
    return copyFile(context, mSourcePath, firstTargetFile(context));
}
