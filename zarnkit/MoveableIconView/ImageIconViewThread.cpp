/*
 * Turns queued thumbnail requests into pixmaps on a worker thread. requestImage() queues a request
 * and starts the worker if it is idle; run() then hands requests to loadRequest(), which finds the
 * source, decodes it at a reduced size, rotates it and emits imageLoaded(). The queue and the root
 * folder are shared between threads under mQueueMutex. Stopping is cooperative: the worker checks
 * for an interruption between steps, and a request that is dropped or fails emits nothing.
 */
#include "ImageIconViewThread.h"

#include "fetchwire/HTTP/HTTPCurl.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Images/ExifUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMutexLocker>
#include <QPainter>
#include <QTransform>

namespace {

const int MaxPendingRequests = 100;
const QSize DefaultThumbnailSize(200, 200);

QSize targetSize(const QSize &imageSize, const ImageAsyncLoadingInfos &infos)
{
    // A 400x200 image requested at 100x100 becomes 100x50, or 200x100 for a square, where the
    // short side must still cover the whole square.
    QSize target = imageSize.scaled(infos.size(), infos.square() ? Qt::KeepAspectRatioByExpanding
                                                                 : Qt::KeepAspectRatio);
    if (target.isEmpty())
        target = DefaultThumbnailSize;
    // Decoding never enlarges: a 50x50 image requested at 100x100 stays 50x50.
    if (target.width() > imageSize.width() || target.height() > imageSize.height())
        target = imageSize;
    return target;
}

QPixmap toPixmap(const QImage &image, const QString &format)
{
    if (format != QLatin1String("png") && format != QLatin1String("svg"))
        return QPixmap::fromImage(image);
    // Thumbnails show transparent parts on white.
    QPixmap pixmap(image.size());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.drawImage(0, 0, image);
    return pixmap;
}

} // namespace

ImageIconViewThread::ImageIconViewThread(QObject *parent)
    : Thread(parent)
{
    qRegisterMetaType<ImageAsyncLoadingInfos>("ImageAsyncLoadingInfos");
}

ImageIconViewThread::~ImageIconViewThread()
{
    // A download in progress polls this request, so the wait ends soon.
    requestInterruption();
    wait();
}

void ImageIconViewThread::setFolderImages(const QString &folder)
{
    if (isRunning())
        requestInterruption();
    // Root and queue change under one lock, so no request queued for the old folder stays behind
    // to be resolved against the new one.
    const QMutexLocker locker(&mQueueMutex);
    mRootPath = folder;
    mQueue.clear();
}

QString ImageIconViewThread::rootPathImages() const
{
    const QMutexLocker locker(&mQueueMutex);
    return mRootPath;
}

bool ImageIconViewThread::isEmpty() const
{
    const QMutexLocker locker(&mQueueMutex);
    return mQueue.isEmpty();
}

// With a root folder set, even a URL counts as local. rootPathImages() locks mQueueMutex, which is
// not recursive, so the caller must not hold it.
bool ImageIconViewThread::isDistantSource(const QString &source) const
{
    return rootPathImages().isEmpty() && HTTPCurl::isDistantUrl(source);
}

void ImageIconViewThread::stopAndWait()
{
    requestInterruption();
    wait();
}

void ImageIconViewThread::requestImage(const ImageAsyncLoadingInfos &infos)
{
    // Queued before the start, because a worker that finds the queue empty ends at once.
    addInList(infos);
    if (!isRunning())
        start(QThread::InheritPriority);
}

void ImageIconViewThread::addInList(const ImageAsyncLoadingInfos &infos)
{
    const QMutexLocker locker(&mQueueMutex);
    for (const ImageAsyncLoadingInfos &queued : qAsConst(mQueue)) {
        if (queued.isEquals(infos))
            return;
    }
    // An item keeps one pending request, so a new size replaces the old one. Walking backwards
    // keeps removeAt() from shifting entries still to be visited.
    for (int i = mQueue.size() - 1; i >= 0; --i) {
        if (mQueue.at(i).internalUuid() == infos.internalUuid())
            mQueue.removeAt(i);
    }
    mQueue.append(infos);
}

ImageAsyncLoadingInfos ImageIconViewThread::takeNext()
{
    const QMutexLocker locker(&mQueueMutex);
    // Drops the oldest request while the queue is long: with 120 queued, each call shortens it by
    // two until fewer than 100 remain.
    if (mQueue.size() >= MaxPendingRequests)
        mQueue.removeFirst();
    // setFolderImages() can empty the queue after run() has checked it, hence the invalid request
    // as a result.
    if (mQueue.isEmpty())
        return ImageAsyncLoadingInfos();
    return mQueue.takeLast();
}

QList<ImageAsyncLoadingInfos> ImageIconViewThread::pendingRequests() const
{
    const QMutexLocker locker(&mQueueMutex);
    return mQueue;
}

QString ImageIconViewThread::resolvePath(const QString &source) const
{
    const QString root = rootPathImages();
    if (root.isEmpty() && HTTPCurl::isDistantUrl(source))
        return source;
    if (source.startsWith(QLatin1String(":/")) || source.startsWith(QLatin1Char('/')))
        return source;
    return root + source;
}

void ImageIconViewThread::run()
{
    for (;;) {
        // An interrupted worker leaves the remaining requests queued; the next requestImage()
        // starts a worker that finds them.
        if (isEmpty() || isInterruptionRequested())
            return;
        const ImageAsyncLoadingInfos infos = takeNext();
        if (isInterruptionRequested())
            return;
        loadRequest(infos);
        if (isInterruptionRequested())
            return;
    }
}

void ImageIconViewThread::loadRequest(const ImageAsyncLoadingInfos &infos)
{
    const QString path = resolvePath(infos.source());
    const bool exists = QFileInfo::exists(path);
    // A path that exists locally wins over a download.
    const bool distant = !exists && isDistantSource(path);
    if (!exists && !distant)
        return;
    if (isInterruptionRequested())
        return;

    QImageReader reader;
    // The EXIF rotation is applied below, once.
    reader.setAutoTransform(false);
    // Declared outside the branches because the reader still decodes from them further down.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    int rotation = 0;
    if (exists) {
        reader.setFileName(path);
        rotation = ExifUtils::imageExifRotation(path);
    } else {
        HTTPCurl http;
        // The download aborts as soon as this worker is asked to stop.
        http.setThreadForInterrupt(this);
        http.getData(path, bytes);
        if (isInterruptionRequested())
            return;
        // The rotation is read through a buffer of its own, so the reader's buffer still stands at
        // the start of the data.
        QBuffer exifBuffer(&bytes);
        rotation = ExifUtils::imageExifRotation(&exifBuffer);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    }

    const QString format = QString::fromLatin1(reader.format()).toLower();
    const bool isImage = !format.isEmpty() || path.endsWith(QLatin1String("svg"), Qt::CaseInsensitive);
    if (!isImage) {
        // A download that yields no image ends silently, while a local file of another type is
        // shown as an icon.
        if (distant)
            return;
        const QIcon icon = FileUtils::iconFromFilename(path);
        emit imageLoaded(infos, icon.pixmap(infos.size(), QIcon::Normal, QIcon::Off));
        return;
    }
    if (isInterruptionRequested())
        return;

    const QSize imageSize = reader.size();
    if (isInterruptionRequested())
        return;
    const QSize target = targetSize(imageSize, infos);
    if (isInterruptionRequested())
        return;
    reader.setScaledSize(target);
    QImage image = reader.read();
    // Rotating after the scaled read moves fewer pixels; a quarter turn makes 100x50 into 50x100.
    if (!image.isNull() && rotation != 0)
        image = image.transformed(QTransform().rotate(rotation), Qt::FastTransformation);
    if (isInterruptionRequested())
        return;
    if (image.isNull())
        return;

    QPixmap pixmap = toPixmap(image, format);
    if (infos.square()) {
        ImageUtils::resizeImageToSquare(pixmap, false);
        // Brings the squared pixmap to the requested size, which also enlarges images that
        // targetSize() left small.
        pixmap = pixmap.scaled(infos.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    emit imageLoaded(infos, pixmap);
}
