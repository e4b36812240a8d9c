/*
 * Decodes queued thumbnails in a worker that ends when the queue is empty and is started again by
 * the next request. The mutex guards the folder and the queue, which both threads use. run() takes
 * a request, stamped with the folder, reads the file scaled down and passes the image to
 * deliver(), which posts it to the thread this object lives in. There the folder is compared again
 * before imageLoaded is sent.
 */
#include "ImageIconViewThread.h"

#include "zarncommon/Images/ImageUtils.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMutexLocker>
#include <QPointer>

namespace ResourcesExplorer {

ImageIconViewThread::ImageIconViewThread(QObject *parent)
    : QThread(parent)
{
    connect(this, &QThread::finished, this, &ImageIconViewThread::onWorkerFinished);
}

ImageIconViewThread::~ImageIconViewThread()
{
    // Keeps onWorkerFinished() from starting the worker again for requests still queued. The wait
    // that follows is needed because run() uses the members.
    mStopping = true;
    stopAndWait();
}

void ImageIconViewThread::setFolderImages(const QString &folder)
{
    // The worker ends at its next check; onWorkerFinished() starts it again if requests for the
    // new folder have come in by then.
    requestInterruption();
    QMutexLocker locker(&mMutex);
    mFolder = folder;
    mQueue.clear();
}

QString ImageIconViewThread::folderImages() const
{
    QMutexLocker locker(&mMutex);
    return mFolder;
}

QList<ImageAsyncLoadingInfos> ImageIconViewThread::queued() const
{
    QMutexLocker locker(&mMutex);
    return mQueue;
}

void ImageIconViewThread::stopAndWait()
{
    requestInterruption();
    wait();
}

void ImageIconViewThread::requestImage(const ImageAsyncLoadingInfos &info)
{
    addInList(info);
    if (!isRunning())
        start(QThread::InheritPriority);
}

void ImageIconViewThread::requestImage(const QString &keyImg, const QSize &size, bool b_cropSquare)
{
    requestImage(ImageAsyncLoadingInfos(keyImg, size, b_cropSquare));
}

void ImageIconViewThread::addInList(const ImageAsyncLoadingInfos &info)
{
    QMutexLocker locker(&mMutex);
    for (const ImageAsyncLoadingInfos &queued : qAsConst(mQueue)) {
        if (queued.isEquals(info))
            return;
    }
    // A newer request for a key supersedes every pending one of that key.
    QList<ImageAsyncLoadingInfos> queue;
    // With a at 256 and b at 256 pending, a request for a at 128 leaves b at 256, then a at 128:
    // the renewed key goes to the end.
    for (const ImageAsyncLoadingInfos &queued : qAsConst(mQueue)) {
        if (queued.key != info.key)
            queue << queued;
    }
    queue << info;
    mQueue = queue;
}

bool ImageIconViewThread::takeNext(ImageAsyncLoadingInfos &info)
{
    QMutexLocker locker(&mMutex);
    if (mQueue.isEmpty())
        return false;
    info = mQueue.takeFirst();
    // Stamped under the same lock as the removal, so the path and the later folder check use one
    // folder.
    info.folder = mFolder;
    return true;
}

void ImageIconViewThread::onWorkerFinished()
{
    // A request made while the worker was deciding to stop would otherwise wait for the next one.
    if (mStopping)
        return;
    bool pending;
    {
        QMutexLocker locker(&mMutex);
        pending = !mQueue.isEmpty();
    }
    if (pending)
        start(QThread::InheritPriority);
}

void ImageIconViewThread::deliver(const ImageAsyncLoadingInfos &infos, const QImage &image, bool isImage)
{
    // Results are handed over as QImage: pixmaps are made on the GUI thread only.
    QPointer<ImageIconViewThread> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, infos, image, isImage] {
            // The folder may have changed while this call waited in the event queue.
            if (!self || infos.folder != self->folderImages())
                return;
            if (!isImage) {
                emit self->imageLoaded(infos, QPixmap());
                return;
            }
            QPixmap pixmap = QPixmap::fromImage(image);
            if (infos.b_cropSquare)
                ImageUtils::resizeImageToSquare(pixmap, false);
            emit self->imageLoaded(infos, pixmap);
        },
        Qt::QueuedConnection);
}

void ImageIconViewThread::run()
{
    ImageAsyncLoadingInfos info;
    while (!isInterruptionRequested() && takeNext(info)) {
        if (isInterruptionRequested())
            return;
        const QString path = info.folder + info.key;
        // A missing file is passed over without a signal; a file whose format is not recognised
        // gets a null pixmap.
        if (!QFileInfo(path).isFile())
            continue;
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        if (reader.format().isEmpty()) {
            deliver(info, QImage(), false);
            continue;
        }
        const QSize own = reader.size();
        // For a box of 256 x 256, a picture of 1024 x 512 becomes 256 x 128, or 512 x 256 when it
        // is to be cropped. If the reader can't tell the size, target ends up invalid and the
        // picture is read unscaled.
        QSize target = own.scaled(info.size, info.b_cropSquare ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        // Never enlarged.
        if (own.width() < target.width() || own.height() < target.height())
            target = own;
        if (isInterruptionRequested())
            return;
        if (target.isValid())
            reader.setScaledSize(target);
        const QImage image = reader.read();
        if (isInterruptionRequested())
            return;
        if (image.isNull())
            continue;
        deliver(info, image, true);
    }
}

} // namespace ResourcesExplorer
