/*
 * Decodes an image on a worker thread and hands it back on the loader's own thread. load stops the
 * previous run, prepares the shared reader and starts run; its result passes through the queued
 * onImageDecoded, which forwards only the latest request.
 */
#include "ImageLoader.h"

ImageLoader::ImageLoader(QObject *parent)
    : QThread(parent)
{
    // Queued: the worker's result reaches the loader on its own thread, where stale requests
    // are dropped.
    connect(this, &ImageLoader::imageDecoded, this, &ImageLoader::onImageDecoded, Qt::QueuedConnection);
}

ImageLoader::~ImageLoader()
{
    // Qt aborts the program when a running QThread is destroyed, hence the wait.
    if (isRunning()) {
        requestInterruption();
        wait();
    }
}

bool ImageLoader::load(const QString &path, const QSize &size, bool crop)
{
    if (path.isEmpty())
        return false;
    requestInterruption();
    wait();
    // A result of the earlier run may still be queued; the new number makes onImageDecoded drop
    // it.
    ++mRequest;
    mPath = path;
    mTargetSize = size;
    mCrop = crop;
    mReader.setFileName(path);
    const QSize fileSize = mReader.size();
    // For a 4000x3000 file and a 100x100 target, cropping decodes 133x100 and run cuts it to
    // 100x100; fitting decodes 100x75.
    if (fileSize.isValid() && !size.isEmpty())
        mReader.setScaledSize(fileSize.scaled(size, crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio));
    else
        mReader.setScaledSize(QSize());
    start(QThread::InheritPriority);
    return true;
}

void ImageLoader::run()
{
    if (isInterruptionRequested())
        return;
    QImage image = mReader.read();
    if (isInterruptionRequested())
        return;
    if (mCrop && !image.isNull() && !mTargetSize.isEmpty()) {
        QRect cut(QPoint(0, 0), mTargetSize);
        cut.moveCenter(image.rect().center());
        image = image.copy(cut);
    }
    if (isInterruptionRequested())
        return;
    mReader.setFileName(QString());
    emit imageDecoded(image, mRequest, QPrivateSignal());
}

void ImageLoader::onImageDecoded(const QImage &image, int request)
{
    if (request == mRequest)
        emit imageLoaded(image);
}
