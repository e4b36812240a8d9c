/*
 * Tests the thumbnail loader: its request queue, its path resolution, the images it delivers and
 * how it stops. Queue tests use QueueProbe, which fills the queue without going through
 * requestImage, so no worker takes entries away. Image tests go through load, which sends one
 * request and runs an event loop until the worker's signal arrives or time runs out. ImageServer
 * serves the HTTP cases and can hold an answer back, so that a loader can be destroyed in the
 * middle of a download.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "testsupport/LoopbackServing.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/MoveableIconView/ImageIconViewThread.h"
#include "zarnkit/MoveableIconView/ImageLoaderDelegate.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// An upper bound for waits that otherwise end as soon as the awaited event comes; reaching it
// means a failure.
const int GenerousMs = 30000;

// Exposes the queue and the path resolution of the loader.
class QueueProbe : public ImageIconViewThread
{
public:
    using ImageIconViewThread::addInList;
    using ImageIconViewThread::pendingRequests;
    using ImageIconViewThread::resolvePath;
    using ImageIconViewThread::takeNext;
};

ImageAsyncLoadingInfos request(const QString &uuid, const QString &source = QStringLiteral("a.png"),
                               const QSize &size = QSize(200, 200), bool square = false)
{
    return ImageAsyncLoadingInfos(uuid, source, size, square);
}

QStringList uuids(const QList<ImageAsyncLoadingInfos> &requests)
{
    QStringList list;
    // Writes each entry as key@width, such as k@300, so one comparison covers both the order and
    // the size. The height is left out.
    for (const ImageAsyncLoadingInfos &infos : requests)
        list << infos.internalUuid() + QLatin1Char('@') + QString::number(infos.size().width());
    return list;
}

// A minimal EXIF block (big-endian TIFF, one IFD entry: the orientation).
QByteArray exifSegment(quint16 orientation)
{
    QByteArray tiff = QByteArray::fromHex("4d4d002a00000008" "0001" "0112000300000001");
    tiff.append(char(orientation >> 8)).append(char(orientation & 0xff));
    tiff.append(QByteArray::fromHex("0000" "00000000"));
    // The explicit length of 6 keeps the two zero bytes, which a constructor without a length
    // would take as the end.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // A JPEG segment's length counts its own two bytes but not the marker: 26 bytes of tiff and
    // the 6 before them make 32, so 34 is written.
    const int length = payload.size() + 2;
    return QByteArray::fromHex("ffe1") + char(length >> 8) + char(length & 0xff) + payload;
}

// Server whose "/stall" handler holds its answer until released.
class ImageServer
{
public:
    explicit ImageServer(const QByteArray &png)
        : mPng(png.toStdString())
    {
        mServer.Get("/image.png", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(mPng, "image/png");
        });
        mServer.Get("/doc.pdf", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("%PDF-1.4 not an image", "application/pdf");
        });
        // Reports its arrival, then waits with the mutex given up, so release and waitStallArrived
        // can get in. The 60 second limit ends the handler even if nobody calls release. mReleased
        // stays true, so a request that comes later does not stall.
        mServer.Get("/stall", [this](const httplib::Request &, httplib::Response &res) {
            std::unique_lock<std::mutex> locker(mMutex);
            mStallArrived = true;
            mCondition.notify_all();
            mCondition.wait_for(locker, std::chrono::seconds(60), [this] { return mReleased; });
            mStallEnded = true;
            res.set_content(mPng, "image/png");
        });
    }
    // The handlers use the mutex, the condition and the flags, which would be destroyed before
    // mServing, so serving must end here first.
    ~ImageServer() { stop(); }

    bool start()
    {
        mPort = mServing.start(mServer);
        return mPort > 0;
    }

    void stop()
    {
        // Releasing comes first: a handler still held in the stall would otherwise stay there
        // until its time limit. A test may call stop itself and the destructor then calls it
        // again, so both steps have to accept a repeat.
        release();
        mServing.stop();
    }

    void release()
    {
        const std::lock_guard<std::mutex> locker(mMutex);
        mReleased = true;
        mCondition.notify_all();
    }

    bool waitStallArrived()
    {
        std::unique_lock<std::mutex> locker(mMutex);
        // The condition is tested before waiting, so an arrival before this call is not missed;
        // false means the time ran out.
        return mCondition.wait_for(locker, std::chrono::milliseconds(GenerousMs),
                                   [this] { return mStallArrived; });
    }

    bool stallEnded()
    {
        const std::lock_guard<std::mutex> locker(mMutex);
        return mStallEnded;
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(mPort).arg(path);
    }

private:
    std::string mPng;
    httplib::Server mServer;
    LoopbackServing mServing;
    int mPort = 0;
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mStallArrived = false;
    bool mStallEnded = false;
    bool mReleased = false;
};

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void equalRequestQueuedOnce();
    void newSizeReplacesQueuedRequest();
    void longQueueDropsOldestAndServesNewest();
    void pathResolution_data();
    void pathResolution();

    void thumbnailSize_data();
    void thumbnailSize();
    void exifOrientationComesBackUpright();
    void transparentPngOnWhite();
    void delegateQueuesOnceAndDrawsWhenCached();

    void imageFromHttpServerArrives();
    void distantNonImageDeliversNothing();
    void destroyingDuringStalledDownloadReturns();

private:
    QPixmap load(const ImageAsyncLoadingInfos &infos, const QString &folder = QString());
    QString writeImage(const QString &name, const QImage &image, const char *format);

    QTemporaryDir mDir;
};

void TestThumbnails::initTestCase()
{
    QVERIFY(mDir.isValid());
}

// Key, size and square flag make two requests equal; the source does not count. The second request
// is dropped, and the first one's source stays.
void TestThumbnails::equalRequestQueuedOnce()
{
    QueueProbe thread;
    thread.addInList(request(QStringLiteral("k"), QStringLiteral("a.png")));
    thread.addInList(request(QStringLiteral("k"), QStringLiteral("other.png")));
    QCOMPARE(thread.pendingRequests().size(), 1);
    QCOMPARE(thread.pendingRequests().first().source(), QStringLiteral("a.png"));

    // The square flag makes another request.
    thread.addInList(request(QStringLiteral("k"), QStringLiteral("a.png"), QSize(200, 200), true));
    QCOMPARE(thread.pendingRequests().size(), 1);
    QVERIFY(thread.pendingRequests().first().square());
}

// The replaced request moves to the end: k at 100 leaves the front and k at 300 is added behind
// k2.
void TestThumbnails::newSizeReplacesQueuedRequest()
{
    QueueProbe thread;
    thread.addInList(request(QStringLiteral("k"), QStringLiteral("a.png"), QSize(100, 100)));
    thread.addInList(request(QStringLiteral("k2"), QStringLiteral("b.png"), QSize(100, 100)));
    thread.addInList(request(QStringLiteral("k"), QStringLiteral("a.png"), QSize(300, 300)));
    QCOMPARE(uuids(thread.pendingRequests()), QStringList({"k2@100", "k@300"}));
}

void TestThumbnails::longQueueDropsOldestAndServesNewest()
{
    QueueProbe thread;
    for (int i = 0; i < 150; ++i)
        thread.addInList(request(QStringLiteral("i%1").arg(i)));

    // While 100 or more wait, each take drops i<k> (the oldest) and serves i<149-k>.
    int take = 0;
    while (thread.pendingRequests().size() >= 100) {
        const int before = thread.pendingRequests().size();
        QCOMPARE(thread.takeNext().internalUuid(), QStringLiteral("i%1").arg(149 - take));
        QCOMPARE(thread.pendingRequests().size(), before - 2);
        QCOMPARE(thread.pendingRequests().first().internalUuid(),
                 QStringLiteral("i%1").arg(take + 1));
        ++take;
    }
    // Starting at 150, each take removes two, so after 25 takes 100 are left and one more is due:
    // 26 takes leave 98. By then i0 to i25 were dropped and i149 to i124 served, which makes i123
    // the next and i26 the oldest.
    QCOMPARE(take, 26);
    QCOMPARE(thread.pendingRequests().size(), 98);
    // Below 100 nothing is dropped any more.
    QCOMPARE(thread.takeNext().internalUuid(), QStringLiteral("i123"));
    QCOMPARE(thread.pendingRequests().size(), 97);
    QCOMPARE(thread.pendingRequests().first().internalUuid(), QStringLiteral("i26"));
}

void TestThumbnails::pathResolution_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("path");

    QTest::newRow("relative under root") << "/tmp/img/" << "a.png" << "/tmp/img/a.png";
    // Root and source are simply joined, so the root must bring its own separator.
    QTest::newRow("root without separator") << "/tmp/img" << "a.png" << "/tmp/imga.png";
    QTest::newRow("resource ignores root") << "/tmp/img/" << ":/x/a.png" << ":/x/a.png";
    QTest::newRow("absolute ignores root") << "/tmp/img/" << "/data/a.png" << "/data/a.png";
    QTest::newRow("url without root") << "" << "http://host/a.png" << "http://host/a.png";
    // With a root set, a URL gets no special treatment and is joined like a relative name; remote
    // images need an empty root.
    QTest::newRow("url under root is relative") << "/tmp/img/" << "http://host/a.png"
                                                << "/tmp/img/http://host/a.png";
}

void TestThumbnails::pathResolution()
{
    QFETCH(QString, root);
    QFETCH(QString, source);
    QFETCH(QString, path);

    QueueProbe thread;
    thread.setFolderImages(root);
    QCOMPARE(thread.resolvePath(source), path);
}

QString TestThumbnails::writeImage(const QString &name, const QImage &image, const char *format)
{
    const QString path = mDir.filePath(name);
    if (!image.save(path, format))
        return QString();
    return path;
}

QPixmap TestThumbnails::load(const ImageAsyncLoadingInfos &infos, const QString &folder)
{
    ImageIconViewThread thread;
    thread.setFolderImages(folder);
    // Received queued on this thread, so a result that comes before the loop runs waits for it.
    QPixmap result;
    QEventLoop loop;
    connect(&thread, &ImageIconViewThread::imageLoaded, &loop,
            [&](const ImageAsyncLoadingInfos &, const QPixmap &pixmap) {
                result = pixmap;
                loop.quit();
            });
    // If nothing arrives, the timer ends the loop and the caller gets a null pixmap. Tied to the
    // loop, it has no effect once the loop is gone because the result came first.
    QTimer::singleShot(GenerousMs, &loop, &QEventLoop::quit);
    thread.requestImage(infos);
    loop.exec();
    return result;
}

void TestThumbnails::thumbnailSize_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<bool>("square");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("small kept") << QSize(100, 50) << QSize(200, 200) << false << QSize(100, 50);
    QTest::newRow("small square enlarged") << QSize(100, 50) << QSize(200, 200) << true
                                           << QSize(200, 200);
    // 800 by 600 in a box of 200 is scaled by 1/4, which gives 200 by 150.
    QTest::newRow("large fits the box") << QSize(800, 600) << QSize(200, 200) << false
                                        << QSize(200, 150);
    QTest::newRow("large square cropped") << QSize(800, 600) << QSize(200, 200) << true
                                          << QSize(200, 200);
    // A zero size still gives a thumbnail: the large image comes back 200 by 200, not the 200 by
    // 150 it gets when 200 by 200 is requested without the square flag, while a small one keeps
    // its size.
    QTest::newRow("zero size large") << QSize(800, 600) << QSize(0, 0) << false << QSize(200, 200);
    QTest::newRow("zero size small") << QSize(100, 50) << QSize(0, 0) << false << QSize(100, 50);
}

void TestThumbnails::thumbnailSize()
{
    QFETCH(QSize, imageSize);
    QFETCH(QSize, requested);
    QFETCH(bool, square);
    QFETCH(QSize, expected);

    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString name = QStringLiteral("%1x%2.jpg").arg(imageSize.width()).arg(imageSize.height());
    QVERIFY(!writeImage(name, image, "JPG").isEmpty());

    // The file name serves as key and as source, so the folder needs its trailing slash for the
    // path to resolve.
    const QPixmap pixmap = load(request(name, name, requested, square), mDir.path() + QLatin1Char('/'));
    QVERIFY2(!pixmap.isNull(), "no thumbnail delivered");
    QCOMPARE(pixmap.size(), expected);
}

void TestThumbnails::exifOrientationComesBackUpright()
{
    // Stored sideways: left half red, right half blue; orientation 6 turns it clockwise, so
    // upright it stands 20 wide by 40 high, red on top.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, 20, 20, Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "JPG", 100));
    // The segment goes right after the two-byte start marker, ahead of everything else the encoder
    // wrote.
    jpeg.insert(2, exifSegment(6));
    const QString path = mDir.filePath(QStringLiteral("rotated.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();

    const QImage thumbnail = load(request(path, path, QSize(200, 200))).toImage();
    QCOMPARE(thumbnail.size(), QSize(20, 40));
    const QColor top = thumbnail.pixelColor(10, 5);
    const QColor bottom = thumbnail.pixelColor(10, 35);
    // JPEG does not keep colours exactly, so bounds are used; rows 5 and 35 lie well away from the
    // border at row 20.
    QVERIFY2(top.red() > 200 && top.blue() < 60, qPrintable(top.name()));
    QVERIFY2(bottom.blue() > 200 && bottom.red() < 60, qPrintable(bottom.name()));
}

void TestThumbnails::transparentPngOnWhite()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(0, 0, 10, 20, Qt::black);
    const QString path = writeImage(QStringLiteral("transparent.png"), image, "PNG");
    QVERIFY(!path.isEmpty());

    const QImage thumbnail = load(request(path, path, QSize(200, 200))).toImage();
    QCOMPARE(thumbnail.size(), QSize(20, 20));
    // Exact colours can be compared: PNG is lossless and 20 by 20 fits the box unscaled.
    QCOMPARE(thumbnail.pixelColor(15, 10), QColor(Qt::white));
    QCOMPARE(thumbnail.pixelColor(5, 10), QColor(Qt::black));
}

// The first paint finds nothing cached, leaves the surface alone and asks for the image;
// requestRepaintItem then names the key, and the second paint draws it. refreshKey throws the
// cached image away, so the last paint leaves the surface white again.
void TestThumbnails::delegateQueuesOnceAndDrawsWhenCached()
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = writeImage(QStringLiteral("red.png"), image, "PNG");
    QVERIFY(!path.isEmpty());

    ImageLoaderDelegate delegate;
    QSignalSpy repaint(&delegate, &ImageLoaderDelegate::requestRepaintItem);
    QImage surface(20, 20, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        // Each painter lives in its own block, so it has let go of the surface before the pixel is
        // read.
        QPainter painter(&surface);
        delegate.paint(&painter, QStringLiteral("k"), path, QRect(0, 0, 20, 20));
    }
    QCOMPARE(surface.pixelColor(10, 10), QColor(Qt::white));
    QVERIFY(repaint.wait(GenerousMs));
    QCOMPARE(repaint.first().first().toString(), QStringLiteral("k"));
    {
        QPainter painter(&surface);
        delegate.paint(&painter, QStringLiteral("k"), path, QRect(0, 0, 20, 20));
    }
    QCOMPARE(surface.pixelColor(10, 10), QColor(Qt::red));

    // Every size of item k goes; item k2 stays.
    delegate.onImageLoaded(request(QStringLiteral("k2"), path, QSize(40, 40)), QPixmap(4, 4));
    delegate.refreshKey(QStringLiteral("k"));
    surface.fill(Qt::white);
    {
        QPainter painter(&surface);
        delegate.paint(&painter, QStringLiteral("k"), path, QRect(0, 0, 20, 20));
    }
    QCOMPARE(surface.pixelColor(10, 10), QColor(Qt::white));
    // The last paint asked for the file again, so the loader may still be at work; it is stopped
    // before the delegate goes.
    delegate.loaderThread()->stopAndWait();
}

void TestThumbnails::imageFromHttpServerArrives()
{
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ImageServer server(pngBytes(image));
    QVERIFY2(server.start(), "cannot start the test HTTP server on 127.0.0.1");

    const QString url = server.url(QStringLiteral("/image.png"));
    const QPixmap pixmap = load(request(QStringLiteral("remote"), url, QSize(200, 200)));
    QVERIFY2(!pixmap.isNull(), "no thumbnail delivered for the served image");
    QCOMPARE(pixmap.size(), QSize(60, 30));
    QCOMPARE(pixmap.toImage().pixelColor(30, 15), QColor(Qt::red));
}

void TestThumbnails::distantNonImageDeliversNothing()
{
    ImageServer server(QByteArray("unused"));
    QVERIFY2(server.start(), "cannot start the test HTTP server on 127.0.0.1");

    ImageIconViewThread thread;
    QSignalSpy loaded(&thread, &ImageIconViewThread::imageLoaded);
    // The request itself succeeds but the content is not an image; the worker then has to end by
    // itself, without a signal.
    thread.requestImage(request(QStringLiteral("pdf"), server.url(QStringLiteral("/doc.pdf"))));
    // The spy records in the worker: once the worker has ended, every emission is counted.
    QVERIFY(thread.wait(GenerousMs));
    QCOMPARE(loaded.count(), 0);
}

void TestThumbnails::destroyingDuringStalledDownloadReturns()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ImageServer server(pngBytes(image));
    QVERIFY2(server.start(), "cannot start the test HTTP server on 127.0.0.1");

    auto *thread = new ImageIconViewThread;
    thread->requestImage(request(QStringLiteral("stalled"), server.url(QStringLiteral("/stall")),
                                 QSize(100, 100)));
    // Makes sure the download is really under way, or the destructor would have nothing to
    // interrupt.
    QVERIFY(server.waitStallArrived());

    delete thread;
    // The server still holds its answer: the destructor returned because the download stopped.
    const bool stillStalled = !server.stallEnded();
    // Runs after the flag was read, because stop releases the handler and lets it set mStallEnded.
    // Had the destructor waited for the download, the handler would have reached its 60 second
    // limit and the flag would be true.
    server.stop();
    QVERIFY2(stillStalled, "the loader's destructor waited for the stalled download to finish");
}

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    // Declared before the application and the test, so it outlives the loaders that the tests
    // create.
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    TestThumbnails test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_thumbnails.moc"
