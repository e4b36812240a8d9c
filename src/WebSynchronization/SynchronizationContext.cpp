#include "SynchronizationContext.h"

#include "EntityRefImage.h"
#include "Project.h"

SynchronizationContext::SynchronizationContext(Project *project, QObject *parent)
    : QObject(parent)
    , mProject(project)
{
}

Project *SynchronizationContext::project() const
{
    return mProject.data();
}

QString SynchronizationContext::publishedImagePath(const EntityRefImage *image, bool shorten) const
{
    Q_UNUSED(shorten)
    if (!image || image->isEmpty())
        return QString();
    return mPublishedImages.value(image->entityKey());
}

void SynchronizationContext::setPublishedImagePath(const QString &imageKey, const QString &path)
{
    mPublishedImages.insert(imageKey, path);
}
