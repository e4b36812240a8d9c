#include "ImageSynchroCentralizer.h"

#include "EntityRefImage.h"
#include "Project.h"
#include "SnapshotElement.h"

namespace {
const QString kProjectOwner = QStringLiteral("#project#");
}

ImageSynchroCentralizer::ImageSynchroCentralizer(Project *project)
    : QObject(project)
    , mProject(project)
{
}

void ImageSynchroCentralizer::reloadIndex()
{
    mImagesByPage.clear();
    updatePageIndex(kProjectOwner, mProject->imageRefs());
    const QList<SnapshotElement *> snapshots = mProject->allSnapshots();
    for (SnapshotElement *snapshot : snapshots)
        updatePageIndex(snapshot->pageKey(), snapshot->imageRefs());
}

void ImageSynchroCentralizer::updatePageIndex(const QString &pageKey, const QList<EntityRefImage *> &images)
{
    QStringList keys;
    for (const EntityRefImage *image : images) {
        const QString key = image->entityKey();
        if (!key.isEmpty() && !keys.contains(key))
            keys << key;
    }
    if (keys.isEmpty())
        mImagesByPage.remove(pageKey);
    else
        mImagesByPage.insert(pageKey, keys);
}

void ImageSynchroCentralizer::removePageIndex(const QString &pageKey)
{
    mImagesByPage.remove(pageKey);
}

QStringList ImageSynchroCentralizer::imageKeysOfPage(const QString &pageKey) const
{
    return mImagesByPage.value(pageKey);
}
