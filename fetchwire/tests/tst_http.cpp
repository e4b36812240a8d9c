/*
 * Tests HTTPCurl against a small HTTP server that runs on threads of the same process, and against
 * bare listeners for URLs that must not be fetched. Tests and handlers share counters, flags and
 * received form parts, guarded by one mutex: a test sends a request, the handler records or waits,
 * and the test reads copies. The largest test is table-driven, with transfer_data() stating each
 * request and its expected outcome and transfer() running it. The cookie location is one setting
 * for the whole process, so initTestCase() moves it to a temporary folder.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "testsupport/LoopbackServing.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Threads/Thread.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <curl/curl.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Upper bound for waits that normally end quickly. Only a failing run uses it up, so a slow
// machine gets plenty of time at no cost to a passing one.
const int GenerousMs = 30000;

// A form part as the server received it, in arrival order.
struct ReceivedPart
{
    QString name;
    QString fileName;
    QByteArray content;
};

// HTTP server on 127.0.0.1 running in a thread of the test process.
class TestServer
{
public:
    // The routes are registered before start(), so no request can arrive ahead of its handler.
    TestServer() { addRoutes(); }
    // Members are destroyed in reverse order, which would take the mutex and the condition away
    // before mServing. Stopping here, while all members still live, keeps running handlers from
    // using them afterwards. Following cleanupTestCase(), this is a second stop.
    ~TestServer() { stop(); }

    bool start()
    {
        mPort = mServing.start(mServer);
        return mPort > 0;
    }

    void stop()
    {
        releaseWaiters();
        mServing.stop();
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(mPort).arg(path);
    }

    int port() const { return mPort; }

    int requestCount()
    {
        const std::lock_guard<std::mutex> locker(mMutex);
        return mRequests;
    }

    // Returns a copy made under the lock, so the caller may keep pointers into its own vector
    // while a handler replaces mParts.
    std::vector<ReceivedPart> parts()
    {
        const std::lock_guard<std::mutex> locker(mMutex);
        return mParts;
    }

    // Blocks until the /slow handler has begun, or gives false after GenerousMs. The flag is
    // looked at before waiting, so an arrival ahead of this call is not missed.
    bool waitSlowArrived()
    {
        std::unique_lock<std::mutex> locker(mMutex);
        return mCondition.wait_for(locker, std::chrono::milliseconds(GenerousMs),
                                   [this] { return mSlowArrived; });
    }

    // Ends every handler that waits, so that stopping never waits on them.
    void releaseWaiters()
    {
        const std::lock_guard<std::mutex> locker(mMutex);
        mReleased = true;
        mCondition.notify_all();
    }

private:
    // Handlers call this themselves; /setcookie and /cookies do not, so requestCount() leaves
    // those requests out.
    void count()
    {
        const std::lock_guard<std::mutex> locker(mMutex);
        ++mRequests;
    }

    // The handlers run on server threads and reach the members through this, so what they share
    // with the test is touched under mMutex.
    void addRoutes()
    {
        using namespace httplib;
        mServer.Get("/ok", [this](const Request &, Response &res) {
            count();
            res.set_content("hello body", "text/plain");
        });
        mServer.Get("/missing", [this](const Request &, Response &res) {
            count();
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        mServer.Get("/unavailable", [this](const Request &, Response &res) {
            count();
            res.status = 503;
            res.set_content("try later", "text/plain");
        });
        mServer.Get("/redirect", [this](const Request &, Response &res) {
            count();
            res.set_redirect("/ok");
        });
        mServer.Get("/to", [this](const Request &req, Response &res) {
            count();
            res.set_redirect(req.get_param_value("to"));
        });
        // Announces a length of 5000, unlike /unsized, which delivers the same bytes. The tests of
        // limits and progress rely on the difference.
        mServer.Get("/sized", [this](const Request &, Response &res) {
            count();
            res.set_content(std::string(5000, 'x'), "application/octet-stream");
        });
        // Chunked: no length is announced.
        mServer.Get("/unsized", [this](const Request &, Response &res) {
            count();
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t offset, DataSink &sink) {
                                                 // offset counts the bytes sent so far. The provider
                                                 // is called at 0, 1000, 2000, 3000 and 4000 and
                                                 // writes a piece each time; at 5000 it ends the
                                                 // body.
                                                 if (offset >= 5000) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string piece(1000, 'x');
                                                 return sink.write(piece.data(), piece.size());
                                             });
        });
        mServer.Get("/slow", [this](const Request &, Response &res) {
            count();
            std::unique_lock<std::mutex> locker(mMutex);
            mSlowArrived = true;
            mCondition.notify_all();
            // Waiting gives up the mutex, so other handlers and releaseWaiters() can go on. Should
            // a client ignore its interruption, the answer comes after 10 seconds, inside the 30
            // that the test waits, and the request then succeeds where the test demands a failure.
            mCondition.wait_for(locker, std::chrono::seconds(10), [this] { return mReleased; });
            res.set_content("late", "text/plain");
        });
        mServer.Get("/headers", [this](const Request &req, Response &res) {
            count();
            res.set_content(req.get_header_value("User-Agent") + "\n"
                                + req.get_header_value("Cache-Control"),
                            "text/plain");
        });
        // Answers once `meet` requests have arrived, so that the clients overlap.
        mServer.Get("/setcookie", [this](const Request &req, Response &res) {
            const int meet = std::stoi(req.get_param_value("meet"));
            {
                std::unique_lock<std::mutex> locker(mMutex);
                ++mCookieArrivals;
                mCondition.notify_all();
                mCondition.wait_for(locker, std::chrono::milliseconds(GenerousMs),
                                    [&] { return mReleased || mCookieArrivals >= meet; });
            }
            // With neither Expires nor Max-Age this is a session cookie, and the cookie test
            // expects such cookies in the file too.
            res.set_header("Set-Cookie", req.get_param_value("name") + "="
                                             + req.get_param_value("value") + "; Path=/");
            res.set_content("set", "text/plain");
        });
        mServer.Get("/cookies", [](const Request &req, Response &res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
        mServer.Post("/form", [this](const Request &req, Response &res,
                                     const ContentReader &reader) {
            count();
            std::vector<ReceivedPart> parts;
            // The reader calls the first function with the headers of each part and the second
            // with pieces of its content, possibly several, so bytes are appended to the part
            // added last. That part exists by then, because headers come before content.
            reader(
                [&](const MultipartFormData &part) {
                    parts.push_back({QString::fromStdString(part.name),
                                     QString::fromStdString(part.filename), QByteArray()});
                    return true;
                },
                [&](const char *data, size_t length) {
                    parts.back().content.append(data, int(length));
                    return true;
                });
            {
                // Replaces the former parts in one step after the form has been read, so parts()
                // gives the latest form and never half of one. The lock is not held while data
                // comes in from the network.
                const std::lock_guard<std::mutex> locker(mMutex);
                mParts = parts;
            }
            // The query chooses the answer, so transfer_data() can try many response bodies
            // without a route for each.
            res.set_content(req.get_param_value("answer"), "application/octet-stream");
        });
    }

    httplib::Server mServer;
    LoopbackServing mServing;
    int mPort = 0;
    std::mutex mMutex;
    std::condition_variable mCondition;
    int mRequests = 0;
    int mCookieArrivals = 0;
    bool mSlowArrived = false;
    bool mReleased = false;
    std::vector<ReceivedPart> mParts;
};

// Runs one GET in a worker Thread whose interruption the client follows.
class RequestThread : public Thread
{
    Q_OBJECT
public:
    // Set before start(). The test reads ok and error after wait() has returned, so these members
    // need no lock.
    QString url;
    // Starts as true because the test expects false, which only a request that was run and failed
    // can bring about.
    bool ok = true;
    ErrorableCode error;

protected:
    void run() override
    {
        HTTPCurl http;
        http.setThreadForInterrupt(this);
        QByteArray data;
        ok = http.getData(url, data);
        // Copied out because the client object ends with run().
        error = http.error();
    }
};

// The "#file_name#" key names the uploaded file and is left out when no name is given; transfer()
// then expects the server to see "uploadedFile".
QJsonObject formJson(const QString &fileName)
{
    QJsonObject json{{QStringLiteral("subject"), QStringLiteral("Hello")},
                     {QStringLiteral("count"), 3}};
    if (!fileName.isEmpty())
        json.insert(QStringLiteral("#file_name#"), fileName);
    return json;
}

QStringList names(const std::vector<ReceivedPart> &parts)
{
    QStringList list;
    for (const ReceivedPart &part : parts)
        list << part.name;
    return list;
}

// Gives the first part of that name, or a null pointer. The pointer leads into the caller's vector
// and is valid only while that vector lives unchanged, so keep the result of parts() in a variable
// first.
const ReceivedPart *findPart(const std::vector<ReceivedPart> &parts, const QString &name)
{
    for (const ReceivedPart &part : parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

// True when no group or other bit is set and the owner may read: 0600 passes, 0640 fails on
// ReadGroup. Asking for the owner's bit as well makes a missing file, which has no permissions,
// fail too.
bool onlyOwnerMayRead(const QString &path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                            | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    return (permissions & others) == 0 && (permissions & QFileDevice::ReadOwner);
}

} // namespace

class TestHttp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void transfer_data();
    void transfer();
    void emptyUrlIsRefusedWithoutRequest();
    void urlTestOnlyMakesWebRequests_data();
    void urlTestOnlyMakesWebRequests();
    void errorMessageStaysWithItsClient();
    void interruptionStopsRunningRequest();
    void getFileReplacesOnlyOnSuccess_data();
    void getFileReplacesOnlyOnSuccess();
    void headersIdentifyTheClient();
    void progressGoesFromZeroToHundred();
    void cookiesAreSharedKeptAndCleared();

private:
    // Serves all the tests, so its request count keeps growing; compare it with an earlier reading
    // and not with a fixed number.
    TestServer mServer;
    QTemporaryDir mDir;
};

void TestHttp::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(FetchwireInitializer::initialized());
    QVERIFY(mDir.isValid());
    QVERIFY2(mServer.start(), "cannot start the test HTTP server on 127.0.0.1");
    // The cookie file belongs with the application's settings, not the shared temp folder.
    QCOMPARE(HTTPCurl::cookieFilePath(),
             ApplicationUtils::pathApplicationSettings() + QStringLiteral("eikooc.txt"));
    // Follows the check of the default location, which it overrides. From here on cookies go to a
    // folder that disappears with the test object.
    HTTPCurl::setCookiepath(mDir.filePath(QStringLiteral("cookies")));
}

void TestHttp::cleanupTestCase()
{
    mServer.stop();
}

void TestHttp::transfer_data()
{
    // An error of -1 means that none is expected. The HTTP code and the error are separate columns
    // because a transfer stopped by the limit fails although the server answered 200.
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("url"); // %1: the server's port
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("fileData");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("binaryBody");
    QTest::addColumn<bool>("redirected");
    QTest::addColumn<QStringList>("parts");

    const QString base = QStringLiteral("http://127.0.0.1:%1");
    const QByteArray none;
    const QByteArray big(5000, 'x');
    // Uses the same size formatting that the message is expected to use, so the rows do not depend
    // on how 1000 bytes are written out.
    const QString limitText = QStringLiteral("Download limit reached %1")
                                  .arg(FileUtils::fileSizeToString(1000));
    const QStringList noParts;

    QTest::newRow("200 body")
        << "GET" << base + "/ok" << qint64(-1) << QString() << none << false << none << true
        << 200 << -1 << QString() << QByteArray("hello body") << none << false << noParts;
    QTest::newRow("404")
        << "GET" << base + "/missing" << qint64(-1) << QString() << none << false << none
        << false << 404 << int(HTTPCurl::NOT_FOUND_4XX) << "Resource not found" << none << none
        << false << noParts;
    QTest::newRow("503")
        << "GET" << base + "/unavailable" << qint64(-1) << QString() << none << false << none
        << false << 503 << int(HTTPCurl::SERVER_ERROR_5XX) << "Server critical error" << none
        << none << false << noParts;
    QTest::newRow("redirect followed")
        << "GET" << base + "/redirect" << qint64(-1) << QString() << none << false << none
        << true << 200 << -1 << QString() << QByteArray("hello body") << none << true
        << noParts;
    // Completing an address that lacks its scheme must not count as a redirect.
    QTest::newRow("no scheme, not redirected")
        << "GET" << QStringLiteral("127.0.0.1:%1/ok") << qint64(-1) << QString() << none
        << false << none << true << 200 << -1 << QString() << QByteArray("hello body") << none
        << false << noParts;
    // Here the announced 5000 bytes give the excess away before the body arrives. The next row has
    // no length, so the limit can only be noticed while bytes come in.
    QTest::newRow("limit with length")
        << "GET" << base + "/sized" << qint64(1000) << QString() << none << false << none
        << false << 200 << int(HTTPCurl::DOWNLOAD_LIMIT_REACHED) << limitText << none << none
        << false << noParts;
    QTest::newRow("limit without length")
        << "GET" << base + "/unsized" << qint64(1000) << QString() << none << false << none
        << false << 200 << int(HTTPCurl::DOWNLOAD_LIMIT_REACHED) << limitText << none << none
        << false << noParts;
    // The limit is the largest size allowed: 5000 bytes pass a limit of 5000.
    QTest::newRow("limit equal to the size")
        << "GET" << base + "/unsized" << qint64(5000) << QString() << none << false << none
        << true << 200 << -1 << QString() << big << none << false << noParts;
    QTest::newRow("limit 0 is no limit")
        << "GET" << base + "/sized" << qint64(0) << QString() << none << false << none << true
        << 200 << -1 << QString() << big << none << false << noParts;
    QTest::newRow("head 200")
        << "HEAD" << base + "/ok" << qint64(-1) << QString() << none << false << none << true
        << 200 << -1 << QString() << none << none << false << noParts;
    QTest::newRow("head 404")
        << "HEAD" << base + "/missing" << qint64(-1) << QString() << none << false << none
        << false << 404 << int(HTTPCurl::NOT_FOUND_4XX) << "Resource not found" << none << none
        << false << noParts;
    QTest::newRow("form without file")
        << "POST" << base + "/form" << qint64(-1) << QString() << none << false
        << QByteArray("done") << true << 200 << -1 << QString() << QByteArray("done") << none
        << false << QStringList{"data_json", "submit"};
    // The length is given because the fifth byte is zero; without it the array would end after
    // four bytes. The zero byte also shows whether the upload is cut like a C string.
    QTest::newRow("form with named file")
        << "POST" << base + "/form" << qint64(-1) << "photo.png" << QByteArray("\x89PNG\0data", 9)
        << false << QByteArray("done") << true << 200 << -1 << QString() << QByteArray("done")
        << none << false << QStringList{"sendfile", "data_json", "submit"};
    // With the binary flag the answer is cut at ##SEPARATOR##: abc becomes the response and xyz
    // the binary response. The next two rows cover the edges: nothing after the separator gives an
    // empty binary response, and without a separator the whole answer stays the response.
    QTest::newRow("form with file, binary answer")
        << "POST" << base + "/form" << qint64(-1) << QString() << QByteArray("file bytes")
        << true << QByteArray("abc##SEPARATOR##xyz") << true << 200 << -1 << QString()
        << QByteArray("abc") << QByteArray("xyz") << false
        << QStringList{"sendfile", "data_json", "part_result_as_binary", "submit"};
    QTest::newRow("binary answer ending with the separator")
        << "POST" << base + "/form" << qint64(-1) << QString() << none << true
        << QByteArray("abc##SEPARATOR##") << true << 200 << -1 << QString() << QByteArray("abc")
        << none << false << QStringList{"data_json", "part_result_as_binary", "submit"};
    QTest::newRow("binary answer without separator")
        << "POST" << base + "/form" << qint64(-1) << QString() << none << true
        << QByteArray("abcxyz") << true << 200 << -1 << QString() << QByteArray("abcxyz") << none
        << false << QStringList{"data_json", "part_result_as_binary", "submit"};
}

void TestHttp::transfer()
{
    QFETCH(QString, method);
    QFETCH(QString, url);
    QFETCH(qint64, limit);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, fileData);
    QFETCH(bool, binary);
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(int, code);
    QFETCH(int, error);
    QFETCH(QString, message);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, binaryBody);
    QFETCH(bool, redirected);
    QFETCH(QStringList, parts);

    url = url.arg(mServer.port());
    HTTPCurl http;
    http.setLimitDownload(limit);
    // Starts filled, so a successful GET has to replace the buffer; appending would give
    // "stalehello body".
    QByteArray data("stale");
    bool result = false;
    const QJsonObject json = formJson(fileName);
    if (method == QLatin1String("GET")) {
        result = http.getData(url, data);
    } else if (method == QLatin1String("HEAD")) {
        result = http.testURLResponse(url);
        // testURLResponse() hands back no body, so the buffer is emptied to meet the empty body of
        // the HEAD rows.
        data.clear();
    } else {
        // A bare # would begin the URL's fragment, and the rest of the answer would not reach the
        // server. Encoded, abc##SEPARATOR##xyz travels as abc%23%23SEPARATOR%23%23xyz.
        const QString withAnswer =
            url + QStringLiteral("?answer=") + QString::fromLatin1(answer.toPercentEncoding());
        result = http.postForm(withAnswer, json, fileData, binary);
        data = http.response();
        QCOMPARE(http.binaryResponse(), binaryBody);
        QCOMPARE(http.isBinaryMode(), binary);
        QCOMPARE(http.lastJsonSent(), QJsonDocument(json));
    }

    QCOMPARE(result, ok);
    QCOMPARE(http.HTTPResponseCode(), code);
    // What a failed transfer leaves in the buffer depends on how the body was cut.
    if (ok)
        QCOMPARE(data, body);
    QCOMPARE(http.wasRedirected(), redirected);
    // Rows that ask for /ok directly expect false here, so redirectedURL() must not simply repeat
    // the requested address when nothing was redirected.
    QCOMPARE(http.redirectedURL().endsWith(QLatin1String("/ok")), redirected);
    if (error < 0) {
        QVERIFY2(!http.error().isValid(), qPrintable(http.error().toString(false)));
    } else {
        QVERIFY(http.isCurrentError(HTTPCurl::Error(error)));
        QCOMPARE(http.errorMessage(), message);
    }

    if (method != QLatin1String("POST"))
        return;
    const std::vector<ReceivedPart> received = mServer.parts();
    // Compares names and order, and also guards the pointers below: a mismatch leaves the function
    // here, and each POST row lists data_json and submit, so findPart() finds them. Rows with a
    // file or the binary flag list those parts too.
    QCOMPARE(names(received), parts);
    const ReceivedPart *jsonPart = findPart(received, QStringLiteral("data_json"));
    QCOMPARE(jsonPart->content, QJsonDocument(json).toJson(QJsonDocument::Indented));
    QCOMPARE(findPart(received, QStringLiteral("submit"))->content, QByteArray("send"));
    if (binary)
        QCOMPARE(findPart(received, QStringLiteral("part_result_as_binary"))->content,
                 QByteArray("1"));
    if (!fileData.isEmpty()) {
        const ReceivedPart *file = findPart(received, QStringLiteral("sendfile"));
        QCOMPARE(file->content, fileData);
        QCOMPARE(file->fileName, fileName.isEmpty() ? QStringLiteral("uploadedFile") : fileName);
    }
}

void TestHttp::emptyUrlIsRefusedWithoutRequest()
{
    HTTPCurl http;
    QByteArray data;
    // A failed request first: the refusal must not report the former error.
    QVERIFY(!http.getData(mServer.url(QStringLiteral("/missing")), data));
    // Taken after the first request, so an unchanged count at the end shows that none of the
    // refused calls reached the server.
    const int requests = mServer.requestCount();

    QVERIFY(!http.getData(QString(), data));
    QVERIFY(http.isCurrentError(HTTPCurl::EMPTY_URL));
    // The 404 of the earlier request must be gone as well, not only its error.
    QCOMPARE(http.HTTPResponseCode(), 0);
    QVERIFY(!http.postForm(QString(), formJson(QString())));
    QVERIFY(http.isCurrentError(HTTPCurl::EMPTY_URL));
    QVERIFY(!http.testURLResponse(QString()));
    QVERIFY(http.isCurrentError(HTTPCurl::EMPTY_URL));
    QCOMPARE(mServer.requestCount(), requests);
}

void TestHttp::urlTestOnlyMakesWebRequests_data()
{
    // {web} stands for the port of the test server and {raw} for that of a silent listener; both
    // are filled in at run time. In the redirect rows the target is percent-encoded so that it
    // arrives as one query value, and the digits of a port need no encoding.
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("ok");
    QTest::newRow("gopher") << "gopher://127.0.0.1:{raw}/_x" << false;
    QTest::newRow("dict") << "dict://127.0.0.1:{raw}/d:x" << false;
    QTest::newRow("file") << "file:///etc/hostname" << false;
    QTest::newRow("redirect to gopher") << "http://127.0.0.1:{web}/to?to=gopher%3A%2F%2F127.0.0.1%3A{raw}%2F_x" << false;
    QTest::newRow("redirect to file") << "http://127.0.0.1:{web}/to?to=file%3A%2F%2F%2Fetc%2Fhostname" << false;
    // libcurl follows ftp by default.
    QTest::newRow("ftp") << "ftp://127.0.0.1:{raw}/x" << false;
    QTest::newRow("redirect to ftp") << "http://127.0.0.1:{web}/to?to=ftp%3A%2F%2F127.0.0.1%3A{raw}%2Fx" << false;
    // The counterpart to the refusals: a client that turned everything down would fail here.
    QTest::newRow("no scheme is http") << "127.0.0.1:{web}/ok" << true;
}

// The URLs tested come from sites' pages: nothing but http and https may reach a listener.
void TestHttp::urlTestOnlyMakesWebRequests()
{
    QFETCH(QString, url);
    QFETCH(bool, ok);
    // A bare TCP listener notices a connection whatever protocol the client means to speak on it.
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    url.replace(QStringLiteral("{web}"), QString::number(mServer.port()));
    url.replace(QStringLiteral("{raw}"), QString::number(listener.serverPort()));

    HTTPCurl http;
    // Bounds the test should a request reach the listener, which never answers.
    http.setTimeOut(10);
    QCOMPARE(http.testURLResponse(url), ok);
    if (!ok)
        QVERIFY2(http.isCurrentError(CURLE_UNSUPPORTED_PROTOCOL), qPrintable(http.errorMessage()));
    // QTcpServer takes in connections through the event loop. Without this call
    // hasPendingConnections() could stay false although the client had connected, and the check
    // below would prove nothing.
    QCoreApplication::processEvents();
    QVERIFY(!listener.hasPendingConnections());
}

void TestHttp::errorMessageStaysWithItsClient()
{
    HTTPCurl small;
    HTTPCurl large;
    small.setLimitDownload(1000);
    large.setLimitDownload(2000);
    QByteArray data;
    // Both requests fail before either message is read. A text shared between clients would then
    // show the second one's limit of 2000 in both messages.
    QVERIFY(!small.getData(mServer.url(QStringLiteral("/unsized")), data));
    QVERIFY(!large.getData(mServer.url(QStringLiteral("/sized")), data));

    QCOMPARE(small.errorMessage(), QStringLiteral("Download limit reached %1")
                                       .arg(FileUtils::fileSizeToString(1000)));
    QCOMPARE(large.errorMessage(), QStringLiteral("Download limit reached %1")
                                       .arg(FileUtils::fileSizeToString(2000)));

    // A fixed text stays the one of its code, raised once or twice.
    QVERIFY(!small.getData(mServer.url(QStringLiteral("/missing")), data));
    QVERIFY(!large.getData(mServer.url(QStringLiteral("/missing")), data));
    QCOMPARE(Errorable::errorMessage(ErrorableCode(HTTPCurl::NOT_FOUND_4XX, QString())),
             QStringLiteral("Resource not found"));
}

void TestHttp::interruptionStopsRunningRequest()
{
    RequestThread thread;
    thread.url = mServer.url(QStringLiteral("/slow"));
    thread.start();
    // Without this wait the interruption could come before the request is under way, and the test
    // would not show that a running one stops.
    QVERIFY(mServer.waitSlowArrived());

    thread.requestInterruption();
    const bool returned = thread.wait(GenerousMs);
    // Comes before the checks, since a failing check leaves the function and the handler would go
    // on waiting.
    mServer.releaseWaiters();

    QVERIFY2(returned, "the request did not end when its thread was asked to stop");
    QVERIFY(!thread.ok);
    // This is libcurl's code for a transfer that one of its callbacks stopped, which tells an
    // interruption from a connection that failed by itself.
    QCOMPARE(thread.error, ErrorableCode(CURLE_ABORTED_BY_CALLBACK, QString()));
}

void TestHttp::getFileReplacesOnlyOnSuccess_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("content");

    const QByteArray old("previous content");
    QTest::newRow("success replaces") << "/ok" << qint64(-1) << true << QByteArray("hello body");
    QTest::newRow("404 keeps") << "/missing" << qint64(-1) << false << old;
    // Pieces of 1000 bytes pass 2500 with the third, so the transfer is stopped after part of the
    // body has come in.
    QTest::newRow("stopped mid-body keeps") << "/unsized" << qint64(2500) << false << old;
    QTest::newRow("refused server keeps") << "!" << qint64(-1) << false << old;
}

void TestHttp::getFileReplacesOnlyOnSuccess()
{
    QFETCH(QString, path);
    QFETCH(qint64, limit);
    QFETCH(bool, ok);
    QFETCH(QByteArray, content);

    QTemporaryDir folder;
    const QString destination = folder.filePath(QStringLiteral("download.bin"));
    QVERIFY(FileUtils::writeFileContent(destination, QByteArray("previous content")));

    // "!": a port on which nothing listens any more.
    QString url = mServer.url(path);
    if (path == QLatin1String("!")) {
        // Listening for a moment finds a free port. Once closed, nothing accepts connections there
        // and the client is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        url = QStringLiteral("http://127.0.0.1:%1/ok").arg(closed.serverPort());
        closed.close();
    }

    HTTPCurl http;
    http.setLimitDownload(limit);
    QCOMPARE(http.getFile(url, destination), ok);
    QCOMPARE(FileUtils::readFileContent(destination), content);
    // Hidden files are listed too, so a partly written file left beside the destination would show
    // up whatever its name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("download.bin")});
}

void TestHttp::headersIdentifyTheClient()
{
    HTTPCurl http;
    QByteArray data;
    QVERIFY(http.getData(mServer.url(QStringLiteral("/headers")), data));
    QCOMPARE(data, QByteArray("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
                              "(KHTML, like Gecko) Chrome/58.0.3029.110 Safari/537.36\n"
                              "no-cache"));

    // The route answers with User-Agent, a line break and Cache-Control, so one comparison covers
    // both: the extension follows the agent after a space, and no-cache stays although the agent
    // changed.
    http.setUserAgent(QStringLiteral("Sitelune/1.6"));
    http.setUserAgentExtension(QStringLiteral("(checker)"));
    QVERIFY(http.getData(mServer.url(QStringLiteral("/headers")), data));
    QCOMPARE(data, QByteArray("Sitelune/1.6 (checker)\nno-cache"));
}

void TestHttp::progressGoesFromZeroToHundred()
{
    HTTPCurl http;
    QSignalSpy spy(&http, &HTTPCurl::progress);
    QByteArray data;
    // This route announces its length, so a percentage can be worked out. At least two signals are
    // needed for first() and last() to be different ones.
    QVERIFY(http.getData(mServer.url(QStringLiteral("/sized")), data));
    QVERIFY(spy.count() >= 2);
    QCOMPARE(spy.first().first().toDouble(), 0.0);
    QCOMPARE(spy.last().first().toDouble(), 100.0);
}

void TestHttp::cookiesAreSharedKeptAndCleared()
{
    QTemporaryDir folder;
    // Neither of the two folders exists yet, so setCookiepath() has to make both. The setting
    // outlasts this test while the folder does not, so a test added after this one needs a cookie
    // path of its own.
    const QString cookieFolder = folder.filePath(QStringLiteral("settings/nested"));
    HTTPCurl::setCookiepath(cookieFolder);
    QVERIFY(QFileInfo(cookieFolder).isDir());
    const QString cookieFile = HTTPCurl::cookieFilePath();
    QCOMPARE(cookieFile, cookieFolder + QStringLiteral("/eikooc.txt"));

    // Two clients in two threads, answered only once both are connected.
    const auto fetch = [this](const QString &name, const QString &value) {
        // The values are captured by copy, because the arguments may be gone when the thread runs.
        // The client is created and destroyed inside the thread, so it no longer exists once
        // wait() returns. The thread is returned without being started and belongs to the caller.
        return QThread::create([this, name, value] {
            HTTPCurl http;
            QByteArray data;
            http.getData(mServer.url(QStringLiteral("/setcookie?meet=2&name=%1&value=%2")
                                         .arg(name, value)),
                         data);
        });
    };
    std::unique_ptr<QThread> first(fetch(QStringLiteral("first"), QStringLiteral("1")));
    std::unique_ptr<QThread> second(fetch(QStringLiteral("second"), QStringLiteral("2")));
    first->start();
    second->start();
    QVERIFY(first->wait(GenerousMs));
    QVERIFY(second->wait(GenerousMs));

    // Read after both threads have ended. The fields of the cookie file are separated by tabs,
    // with name and value last, so the cookie first=1 appears as a tab, first, a tab and 1. Both
    // cookies must be there: a client that wrote only its own over the file would lose the
    // other's.
    const QByteArray saved = FileUtils::readFileContent(cookieFile);
    QVERIFY2(saved.contains("\tfirst\t1") && saved.contains("\tsecond\t2"), saved.constData());
    QVERIFY(onlyOwnerMayRead(cookieFile));

    // This third client was given no cookie by the server, so what it sends comes from the shared
    // store.
    HTTPCurl http;
    QByteArray sent;
    QVERIFY(http.getData(mServer.url(QStringLiteral("/cookies")), sent));
    QVERIFY2(sent.contains("first=1") && sent.contains("second=2"), sent.constData());

    QVERIFY(HTTPCurl::clearLocalSessionCookie());
    QVERIFY(!QFileInfo::exists(cookieFile));
    // The same client asks again: clearing has to reach a client that already sent the cookies,
    // not just remove the file.
    QVERIFY(http.getData(mServer.url(QStringLiteral("/cookies")), sent));
    QCOMPARE(sent, QByteArray());
}

// TestHttp and RequestThread both use Q_OBJECT inside a .cpp file, so the generated .moc file has
// to be included at the end; without it their meta-objects would be missing when linking.
int main(int argc, char **argv)
{
    // libcurl is initialised before the application object, as the program does.
    FetchwireInitializer curl;
    QCoreApplication app(argc, argv);
    TestHttp test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_http.moc"
