#pragma once

#include "zarnkit/zarnkit_global.h"

#include "ImageAsyncLoadingInfos.h"

#include <QCache>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>

class ImageIconViewThread;
class QPainter;

// Paints thumbnails into a widget's surface: draws them once cached, asks the loader thread
// for them otherwise and names the item to repaint when one arrives.
class ZARNKIT_EXPORT ImageLoaderDelegate : public QObject
{
    Q_OBJECT

public:
    explicit ImageLoaderDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QString &key, const QString &source, const QRectF &rect);
    void paint(QPainter *painter, const QString &key, const QString &source, const QRect &rect);
    void paint(QPainter *painter, const QString &source, const QRect &rect);

    void setCacheSize(int count);
    void clear();
    void setFolderImages(const QString &folder);
    // Drops every cached size of the item.
    void refreshKey(const QString &key);
    void setRenderImageAsSquare(bool square);
    static QSize sizeMaxImage();

    ImageIconViewThread *loaderThread() const;

signals:
    void requestRepaintItem(const QString &key);

public slots:
    void onImageLoaded(const ImageAsyncLoadingInfos &infos, const QPixmap &pixmap);

private:
    QPointer<ImageIconViewThread> mThread;
    QCache<QString, QPixmap> mCache;
    bool mRenderImageAsSquare = false;
    QString mFolder;
};
