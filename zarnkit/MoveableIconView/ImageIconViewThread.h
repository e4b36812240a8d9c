#pragma once

#include "zarnkit/zarnkit_global.h"

#include "ImageAsyncLoadingInfos.h"
#include "zarncommon/Threads/Thread.h"

#include <QList>
#include <QMutex>
#include <QPixmap>

// Loads thumbnails one at a time, newest request first, from files, resources or over HTTP.
// The worker starts with the first request and ends when its queue is empty.
class ZARNKIT_EXPORT ImageIconViewThread : public Thread
{
    Q_OBJECT

public:
    explicit ImageIconViewThread(QObject *parent = nullptr);
    ~ImageIconViewThread() override;

    // Stops a running worker (without waiting) and empties the queue. Relative sources are
    // appended to the folder as they are, so it ends with a separator.
    void setFolderImages(const QString &folder);
    QString rootPathImages() const;
    bool isEmpty() const;
    bool isDistantSource(const QString &source) const;
    using Thread::stopAndWait;
    void stopAndWait();

signals:
    void imageLoaded(const ImageAsyncLoadingInfos &infos, const QPixmap &pixmap);

public slots:
    void requestImage(const ImageAsyncLoadingInfos &infos);

protected:
    void run() override;

    void addInList(const ImageAsyncLoadingInfos &infos);
    ImageAsyncLoadingInfos takeNext();
    QList<ImageAsyncLoadingInfos> pendingRequests() const;
    QString resolvePath(const QString &source) const;

private:
    void loadRequest(const ImageAsyncLoadingInfos &infos);

    mutable QMutex mQueueMutex;
    QString mRootPath;
    QList<ImageAsyncLoadingInfos> mQueue;
};
