/*
 * Serves thumbnails from a cache that is filled on demand. On a miss, paint() draws nothing and
 * queues a request; onImageLoaded() later stores the pixmap under the same hash and emits
 * requestRepaintItem(), so that the next paint() can find it. Size and shape are part of the hash,
 * so a resized tile is a miss and gets a new thumbnail.
 */
#include "ImageLoaderDelegate.h"

#include "ImageIconViewThread.h"

#include <QPainter>

namespace {
const int MaxCachedThumbnails = 1000;
}

ImageLoaderDelegate::ImageLoaderDelegate(QObject *parent)
    : QObject(parent)
    , mThread(new ImageIconViewThread(this))
{
    connect(mThread, &ImageIconViewThread::imageLoaded, this, &ImageLoaderDelegate::onImageLoaded);
    mCache.setMaxCost(MaxCachedThumbnails);
}

void ImageLoaderDelegate::paint(QPainter *painter, const QString &key, const QString &source,
                                const QRectF &rect)
{
    if (source.isEmpty())
        return;
    // Thumbnails are made at twice the painted size.
    const QSize size(qRound(rect.toRect().width() * 2.0), qRound(rect.toRect().height() * 2.0));
    const ImageAsyncLoadingInfos infos(key, source, size, mRenderImageAsSquare);
    const QPixmap *pixmap = mCache.object(infos.hash());
    if (!pixmap) {
        if (mThread)
            mThread->requestImage(infos);
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (mRenderImageAsSquare) {
        painter->drawPixmap(rect, *pixmap, QRectF(pixmap->rect()));
        return;
    }
    // A 400x200 thumbnail in a 100x100 rect is drawn at 100x50, centred, with 25 pixels free above
    // and below.
    const QSize fitted = pixmap->size().scaled(rect.size().toSize(), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), QSizeF(fitted));
    target.moveCenter(rect.center());
    painter->drawPixmap(target, *pixmap, QRectF(pixmap->rect()));
}

void ImageLoaderDelegate::paint(QPainter *painter, const QString &key, const QString &source,
                                const QRect &rect)
{
    paint(painter, key, source, QRectF(rect));
}

void ImageLoaderDelegate::paint(QPainter *painter, const QString &source, const QRect &rect)
{
    // The source doubles as the key, so requestRepaintItem() reports the source.
    paint(painter, source, source, QRectF(rect));
}

void ImageLoaderDelegate::onImageLoaded(const ImageAsyncLoadingInfos &infos, const QPixmap &pixmap)
{
    // Each pixmap costs 1, which makes the maximum cost a number of thumbnails. The cache owns the
    // copy and deletes it on eviction.
    mCache.insert(infos.hash(), new QPixmap(pixmap), 1);
    emit requestRepaintItem(infos.internalUuid());
}

void ImageLoaderDelegate::setCacheSize(int count)
{
    mCache.setMaxCost(count);
}

void ImageLoaderDelegate::clear()
{
    mCache.clear();
}

void ImageLoaderDelegate::setFolderImages(const QString &folder)
{
    // The same relative source names another file in the new folder, so the old thumbnails must
    // go.
    mCache.clear();
    if (mThread)
        mThread->setFolderImages(folder);
    mFolder = folder;
}

void ImageLoaderDelegate::refreshKey(const QString &key)
{
    // The underscore keeps key 12 from also dropping the entries of key 123.
    const QString prefix = key + QLatin1Char('_');
    const QList<QString> keys = mCache.keys();
    for (const QString &cached : keys) {
        if (cached.startsWith(prefix))
            mCache.remove(cached);
    }
}

void ImageLoaderDelegate::setRenderImageAsSquare(bool square)
{
    mRenderImageAsSquare = square;
}

QSize ImageLoaderDelegate::sizeMaxImage()
{
    return QSize(256, 256);
}

ImageIconViewThread *ImageLoaderDelegate::loaderThread() const
{
    return mThread;
}
