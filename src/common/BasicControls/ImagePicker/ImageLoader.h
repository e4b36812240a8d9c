#pragma once

#include "src/sitelune_global.h"

#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QThread>

// Reads one image file on a worker thread, decoded directly at the size it will be shown at,
// so that large photos never block the interface. A new request cancels the running one: only
// the image of the last request is delivered. imageLoaded() is emitted on the thread the
// loader lives on (the GUI thread), where the receiver makes its pixmap.
//
// The GUI thread touches the path, size, flag and reader only after interrupting and waiting
// for the worker; the read itself cannot be interrupted, only its result suppressed.
class SITELUNE_EXPORT ImageLoader : public QThread
{
    Q_OBJECT
public:
    explicit ImageLoader(QObject *parent = nullptr);
    // Interrupts and waits for a running read.
    ~ImageLoader() override;

    // False, doing nothing, for an empty path. Crop: the image covers the size and its centre
    // is cut to it; otherwise it fits inside.
    bool load(const QString &path, const QSize &size, bool crop);

signals:
    // A null image for a missing or unreadable file.
    void imageLoaded(const QImage &image);
    // The worker's result, tagged with its request.
    void imageDecoded(const QImage &image, int request, QPrivateSignal);

protected:
    void run() override;

private slots:
    void onImageDecoded(const QImage &image, int request);

private:
    QString mPath;
    QSize mTargetSize;
    bool mCrop = true;
    QImageReader mReader;
    int mRequest = 0;
};
