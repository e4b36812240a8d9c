/*
 * Tests FileDownloader against an HTTP server running in this process, so no outside network is
 * needed. Each test gets a fresh server and temporary folder from init(), downloads to "file.bin"
 * there and then checks the signals, the error text and what is left in the folder. The working
 * file beside the destination is "file.bin.part", and several tests put something in its place or
 * look for leftovers. Most runs block in DownloadRun::run(); the last test instead deletes the
 * downloader in the middle of a transfer.
 */
#include "fetchwire/Download/FileDownloader.h"
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace {

// Gives 307200 bytes in which neighbouring 1024-byte blocks differ, so a lost, repeated or swapped
// block shows in the comparison. Byte 0 is 0, while byte 1024 is (7168 + 1) & 0xff = 1: the factor
// 7 alone would repeat in every block, and i / 1024 shifts it.
QByteArray payload()
{
    QByteArray bytes;
    for (int i = 0; i < 300 * 1024; ++i)
        bytes.append(char((i * 7 + i / 1024) & 0xff));
    return bytes;
}

// An HTTP server on a free loopback port, in a thread of this process:
// "/file.bin" answers the payload, "/stalled" sends one chunk and then waits until the
// server is stopped; anything else is a 404.
class LocalHttpServer
{
public:
    LocalHttpServer()
        : mPayload(payload())
    {
        mServer.Get("/file.bin", [this](const httplib::Request &, httplib::Response &response) {
            ++mRequests;
            response.set_content(mPayload.constData(), size_t(mPayload.size()), "application/octet-stream");
        });
        mServer.Get("/stalled", [this](const httplib::Request &, httplib::Response &response) {
            ++mRequests;
            response.set_chunked_content_provider("application/octet-stream",
                                                  [this](size_t offset, httplib::DataSink &sink) {
                                                      return stall(offset, sink);
                                                  });
        });
        mServer.Get("/missing", [this](const httplib::Request &, httplib::Response &response) {
            ++mRequests;
            response.status = 404;
        });
        mPort = mServing.start(mServer);
    }

    ~LocalHttpServer()
    {
        {
            // The flag changes under the mutex so that a handler between testing it and going to
            // sleep cannot miss the notification. The release comes before stop(), since a handler
            // still waiting would keep its server thread busy.
            std::lock_guard<std::mutex> lock(mMutex);
            mReleased = true;
        }
        mRelease.notify_all();
        mServing.stop();
    }

    bool isBound() const { return mPort > 0; }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(mPort).arg(path);
    }
    const QByteArray &body() const { return mPayload; }
    int requests() const { return mRequests; }
    // Blocks until "/stalled" has sent its first chunk.
    void waitUntilStalled() { mStalled.get_future().wait(); }

private:
    // The provider is called again with a growing offset. At offset 0 it sends 4096 bytes and
    // signals the test; at offset 4096 it waits for the destructor, and false then ends the
    // response as broken off.
    bool stall(size_t offset, httplib::DataSink &sink)
    {
        if (offset == 0) {
            const std::string chunk(4096, 'x');
            if (!sink.write(chunk.data(), chunk.size()))
                return false;
            mStalled.set_value();
            return true;
        }
        std::unique_lock<std::mutex> lock(mMutex);
        // The predicate covers spurious wake-ups and a release that came before this wait.
        mRelease.wait(lock, [this] { return mReleased; });
        return false;
    }

    const QByteArray mPayload;
    httplib::Server mServer;
    // Declared after mServer, so it is destroyed before the server it runs.
    LoopbackServing mServing;
    int mPort = -1;
    // Atomic because the handlers count in server threads while the test reads the number in its
    // own.
    std::atomic<int> mRequests{0};
    // A promise can be fulfilled once and its future taken once, so each server instance serves a
    // single "/stalled" request and a single waitUntilStalled().
    std::promise<void> mStalled;
    std::mutex mMutex;
    std::condition_variable mRelease;
    bool mReleased = false;
};

// Runs one download to its end; the signals are recorded in the downloader's thread.
struct DownloadRun
{
    explicit DownloadRun(FileDownloader &downloader)
        : done(&downloader, &FileDownloader::done)
        , progress(&downloader, &FileDownloader::progress)
    {
    }

    void run(FileDownloader &downloader, const QString &url, const QString &destination)
    {
        // The spies may be read once wait() has returned; before that the transfer may still be
        // adding to them.
        downloader.download(url, destination);
        downloader.wait();
    }

    // Exactly one done signal is required. With none or two, both succeeded() and failed() are
    // false, so a repeated signal fails a test of either kind.
    bool succeeded() const { return done.count() == 1 && done.at(0).at(0).toBool(); }
    bool failed() const { return done.count() == 1 && !done.at(0).at(0).toBool(); }

    QSignalSpy done;
    QSignalSpy progress;
};

// Hidden entries are listed too, so a leftover with a leading dot cannot go unnoticed.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestFileDownloader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void downloads_data();
    void downloads();
    void notFoundLeavesNothing_data();
    void notFoundLeavesNothing();
    void failedRenameReportsFailure();
    void partialThatCannotBeRemoved();
    void destroyingStopsTheTransfer();

private:
    LocalHttpServer *mServer = nullptr;
    QTemporaryDir *mDir = nullptr;
    // Outlives the single tests, because the cookie path is set once in initTestCase() and stays
    // in use for all of them.
    QTemporaryDir mCookies;
};

void TestFileDownloader::initTestCase()
{
    // Test mode sends the standard locations to separate folders, away from the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mCookies.isValid());
    HTTPCurl::setCookiepath(mCookies.path());
    // Relies on the initializer object that main() creates before the tests run.
    QVERIFY(FetchwireInitializer::initialized());
}

void TestFileDownloader::init()
{
    mServer = new LocalHttpServer;
    QVERIFY2(mServer->isBound(), "cannot bind a loopback port");
    mDir = new QTemporaryDir;
    QVERIFY(mDir->isValid());
}

void TestFileDownloader::cleanup()
{
    // The server goes first; its destructor releases a handler that may still be stalled.
    delete mServer;
    mServer = nullptr;
    delete mDir;
    mDir = nullptr;
}

void TestFileDownloader::downloads_data()
{
    QTest::addColumn<QByteArray>("existingDestination");
    QTest::addColumn<QByteArray>("stalePartial");

    // An empty value means that the file is not created before the download.
    QTest::newRow("new file") << QByteArray() << QByteArray();
    QTest::newRow("replaces an existing destination") << QByteArray("old content") << QByteArray();
    QTest::newRow("stale partial file removed first") << QByteArray() << QByteArray("truncated");
}

void TestFileDownloader::downloads()
{
    QFETCH(QByteArray, existingDestination);
    QFETCH(QByteArray, stalePartial);

    const QString destination = mDir->filePath(QStringLiteral("file.bin"));
    if (!existingDestination.isEmpty())
        QVERIFY(TestSupport::writeFile(destination, existingDestination));
    if (!stalePartial.isEmpty())
        QVERIFY(TestSupport::writeFile(destination + QStringLiteral(".part"), stalePartial));

    FileDownloader downloader;
    DownloadRun run(downloader);
    run.run(downloader, mServer->url(QStringLiteral("/file.bin")), destination);

    QVERIFY2(run.succeeded(), qPrintable(downloader.error()));
    QCOMPARE(downloader.error(), QString());
    QCOMPARE(TestSupport::readFile(destination), mServer->body());
    // The exact listing also proves that the ".part" file is gone after success.
    QCOMPARE(entries(mDir->path()), QStringList{QStringLiteral("file.bin")});

    // The client's progress reaches the downloader's receivers, up to the whole file.
    QVERIFY(!run.progress.isEmpty());
    double highest = 0;
    // The highest value is taken, so the check does not depend on which signal came last. qAsConst
    // keeps the loop from detaching the list.
    for (const QList<QVariant> &arguments : qAsConst(run.progress))
        highest = qMax(highest, arguments.at(0).toDouble());
    QCOMPARE(highest, 100.0);
}

void TestFileDownloader::notFoundLeavesNothing_data()
{
    QTest::addColumn<QByteArray>("existingDestination");

    QTest::newRow("no destination") << QByteArray();
    QTest::newRow("existing destination kept") << QByteArray("previous download");
}

void TestFileDownloader::notFoundLeavesNothing()
{
    QFETCH(QByteArray, existingDestination);

    const QString destination = mDir->filePath(QStringLiteral("file.bin"));
    if (!existingDestination.isEmpty())
        QVERIFY(TestSupport::writeFile(destination, existingDestination));

    FileDownloader downloader;
    DownloadRun run(downloader);
    run.run(downloader, mServer->url(QStringLiteral("/missing")), destination);

    QVERIFY(run.failed());
    QCOMPARE(downloader.error(), QStringLiteral("Resource not found"));
    QVERIFY(!QFileInfo::exists(destination + QStringLiteral(".part")));
    // A failed download must leave the folder as it was: empty when there was no destination, or
    // holding the old file with its old content.
    if (existingDestination.isEmpty()) {
        QVERIFY(entries(mDir->path()).isEmpty());
    } else {
        QCOMPARE(entries(mDir->path()), QStringList{QStringLiteral("file.bin")});
        QCOMPARE(TestSupport::readFile(destination), existingDestination);
    }

    // The same downloader runs again; the error is that of the last download.
    DownloadRun again(downloader);
    // Fresh spies start from zero here. Those of the first run are still connected and now reach a
    // count of two, so run can no longer be asked for a result.
    again.run(downloader, mServer->url(QStringLiteral("/file.bin")), destination);
    QVERIFY2(again.succeeded(), qPrintable(downloader.error()));
    QCOMPARE(downloader.error(), QString());
    QCOMPARE(TestSupport::readFile(destination), mServer->body());
}

void TestFileDownloader::failedRenameReportsFailure()
{
    // A non-empty folder at the destination cannot be replaced by a file, not even by root.
    const QString destination = mDir->filePath(QStringLiteral("file.bin"));
    // The file inside makes "file.bin" a non-empty folder, so the transfer itself can complete and
    // the failure comes at the final rename.
    QVERIFY(TestSupport::writeFile(destination + QStringLiteral("/inside.txt"), "kept"));

    FileDownloader downloader;
    DownloadRun run(downloader);
    run.run(downloader, mServer->url(QStringLiteral("/file.bin")), destination);

    QVERIFY(run.failed());
    QVERIFY2(downloader.error().startsWith(QStringLiteral("Unable to rename ")), qPrintable(downloader.error()));
    QVERIFY(QFileInfo(destination).isDir());
    QCOMPARE(TestSupport::readFile(destination + QStringLiteral("/inside.txt")), QByteArray("kept"));
    // Nothing but the folder remains: the downloaded partial file was removed after the failed
    // rename.
    QCOMPARE(entries(mDir->path()), QStringList{QStringLiteral("file.bin")});
}

void TestFileDownloader::partialThatCannotBeRemoved()
{
    const QString destination = mDir->filePath(QStringLiteral("file.bin"));
    const QString partial = destination + QStringLiteral(".part");
    // Here the folder stands where the partial file would go, and its content keeps it from being
    // removed like a stale file.
    QVERIFY(TestSupport::writeFile(partial + QStringLiteral("/inside.txt"), "kept"));

    FileDownloader downloader;
    DownloadRun run(downloader);
    run.run(downloader, mServer->url(QStringLiteral("/file.bin")), destination);

    QVERIFY(run.failed());
    QCOMPARE(downloader.error(), QStringLiteral("Unable to remove ") + partial);
    // No request reached the server, so the failure came before the transfer started.
    QCOMPARE(mServer->requests(), 0);
    QVERIFY(!QFileInfo::exists(destination));
}

void TestFileDownloader::destroyingStopsTheTransfer()
{
    const QString destination = mDir->filePath(QStringLiteral("file.bin"));
    auto *downloader = new FileDownloader;
    QSignalSpy done(downloader, &FileDownloader::done);
    downloader->download(mServer->url(QStringLiteral("/stalled")), destination);
    // Without this wait the deletion could come before the transfer has begun, and the test would
    // not exercise an interruption.
    mServer->waitUntilStalled();

    // The server sends nothing more: only the interruption can end the transfer.
    delete downloader;

    // The spy outlives the downloader, so it can still be read: destruction must report one failed
    // download and leave no partial file behind.
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), false);
    QVERIFY(entries(mDir->path()).isEmpty());
}

// libcurl is initialised before the application object, as the program does.
int main(int argc, char *argv[])
{
    // Being declared first, it is also destroyed last, after the test object and the application.
    FetchwireInitializer curl;
    QCoreApplication app(argc, argv);
    TestFileDownloader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filedownloader.moc"
