#pragma once

#include "src/sitelune_global.h"

#include "ImageAsyncLoadingInfos.h"

#include <QList>
#include <QMutex>
#include <QPixmap>
#include <QThread>

class QImage;

namespace ResourcesExplorer {

// Decodes the thumbnails of one folder in a worker thread, oldest request first, at most one
// pending request per key. The worker makes a QImage; the GUI thread turns it into the pixmap
// of imageLoaded, and drops results made for a folder that is no longer current.
class SITELUNE_EXPORT ImageIconViewThread : public QThread
{
    Q_OBJECT
public:
    explicit ImageIconViewThread(QObject *parent = nullptr);
    ~ImageIconViewThread() override;

    // Stops the worker and empties the queue; keys are then relative to this folder (plain
    // concatenation: give it with its trailing "/").
    void setFolderImages(const QString &folder);
    QString folderImages() const;
    // The pending requests, oldest first.
    QList<ImageAsyncLoadingInfos> queued() const;
    void stopAndWait();

public slots:
    void requestImage(const ImageAsyncLoadingInfos &info);
    void requestImage(const QString &keyImg, const QSize &size, bool b_cropSquare = false);

signals:
    // On the GUI thread. A null pixmap: the file is not an image.
    void imageLoaded(const ImageAsyncLoadingInfos &infos, const QPixmap &img);

protected:
    void run() override;

private:
    void addInList(const ImageAsyncLoadingInfos &info);
    bool takeNext(ImageAsyncLoadingInfos &info);
    void deliver(const ImageAsyncLoadingInfos &infos, const QImage &image, bool isImage);
    void onWorkerFinished();

    QString mFolder;
    QList<ImageAsyncLoadingInfos> mQueue;
    mutable QMutex mMutex;
    bool mStopping = false;
};

} // namespace ResourcesExplorer
