/*
 * Tests MiniHttpServer over real loopback sockets: which port it takes, what it serves, what it
 * refuses, and how it fails, restarts and stops. The fixture's setup has to come first, because it
 * builds a temporary tree of served and unserved files and moves the server's default port to a
 * free block. The tests then start their own servers on that tree, send hand-written requests
 * through rawGet and compare status, type and body. Port tests occupy ports with plain QTcpServer
 * objects and predict the server's choice by probing just before the start.
 */
#include "src/WebSynchronization/Preview/MiniHttpServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// How many consecutive ports one start is expected to try. The test with all ports held also
// expects the literal count 10 of warnings, so the two numbers have to change together.
const int PortAttempts = 10;

// Last port a start may try, inclusive: a default port of 40000 gives 40009. It reads the default
// port at call time, so the result is only useful once initTestCase has set it.
int lastPort()
{
    return MiniHttpServer::defaultPort() + PortAttempts - 1;
}

// The first of ten consecutive ports that nobody holds: the tests' own, away from the
// program's, which a running program may be using.
int freePortBlock()
{
    // The number of tries is bounded so that a crowded machine ends in a clear setup failure and
    // not in an endless loop.
    for (int tries = 0; tries < 50; ++tries) {
        const int first = TestSupport::freePort();
        // The whole block must fit below the port limit: 65526 is accepted because its last port
        // is 65535, while 65527 is rejected.
        if (first <= 0 || first + PortAttempts - 1 > 65535)
            continue;
        bool free = true;
        // Each probe closes at the end of its own pass, so the block is seen to be free but not
        // reserved. Another process may still take a port later, hence the fresh firstFreePort
        // calls in the tests.
        for (int port = first; free && port < first + PortAttempts; ++port) {
            QTcpServer probe;
            // Any asks for IPv6 and IPv4 together, which is a wider check than the AnyIPv4 probe
            // in firstFreePort.
            free = probe.listen(QHostAddress::Any, quint16(port));
        }
        if (free)
            return first;
    }
    // Zero means that no block was found; initTestCase turns it into a failure.
    return 0;
}

// A parsed answer. The default values double as the result for a request that got no complete
// header, so a test can compare status with 0 instead of handling an error separately.
struct Reply
{
    int status = 0; // 0: no answer (refused or closed)
    QByteArray contentType;
    QByteArray body;
};

// A raw request, so that the target reaches the server exactly as written.
Reply rawGet(int port, const QByteArray &target)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!socket.waitForConnected())
        return {};
    // "Connection: close" asks the server to end the connection after its answer, and that is what
    // ends the read loop below. With a connection left open, the loop would sit until the wait
    // times out.
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // The body is empty on purpose: each successful wait leaves the new bytes in the socket's
    // buffer, and readAll takes them together afterwards. The wait returns false on disconnect or
    // timeout. No event loop runs here, so the server's answer cannot depend on events of the
    // test's thread.
    while (socket.waitForReadyRead()) {
    }
    const QByteArray data = socket.readAll();
    const int split = data.indexOf("\r\n\r\n");
    // Bytes without a complete header count as no answer, so the status stays 0.
    if (split < 0)
        return {};
    Reply reply;
    // Splitting at the line feed leaves a carriage return on each header line, which the trimmed
    // calls remove. "HTTP/1.1 200 OK" then splits into three parts and the second gives 200. If
    // that part is absent, value() returns an empty array and the status is 0.
    const QList<QByteArray> lines = data.left(split).split('\n');
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    reply.status = statusLine.value(1).toInt();
    // The name is matched without regard to case, and 13 is the length of "content-type:".
    // "Content-Type: text/html; charset=utf-8" becomes "text/html", so tests compare the type
    // without its parameters.
    for (const QByteArray &line : lines) {
        if (line.toLower().startsWith("content-type:"))
            reply.contentType = line.mid(13).split(';').first().trimmed();
    }
    // The four skipped bytes are the blank line that ends the header. The body is whatever arrived
    // before the connection ended; it is not checked against a declared length.
    reply.body = data.mid(split + 4);
    return reply;
}

// Occupies a port for as long as the returned object lives; dropping or resetting the pointer
// frees it. The result of listen is not reported, but if another program already has the port, it
// is busy all the same.
std::unique_ptr<QTcpServer> holdPort(int port, const QHostAddress &address = QHostAddress::AnyIPv4)
{
    auto holder = std::make_unique<QTcpServer>();
    holder->listen(address, quint16(port));
    return holder;
}

// The server must take this one: the first port from `from` that nobody holds.
int firstFreePort(int from)
{
    // The search ends at the last port of the block wherever it begins: with a default port of
    // 40000, starting from 40001 leaves nine candidates.
    for (int port = from; port <= lastPort(); ++port) {
        // The probe releases the port when it goes out of scope, so the server can take it next.
        // Call this before starting the server under test, because afterwards its own port would
        // be skipped.
        QTcpServer probe;
        if (probe.listen(QHostAddress::AnyIPv4, quint16(port)))
            return port;
    }
    // Zero means that the rest of the block is taken.
    return 0;
}

// Builds the address the server is expected to announce. An empty page gives a URL that ends in a
// slash. The port is filled in before the page, so a percent sign in a page name is not read as a
// place marker.
QString loopbackUrl(int port, const QString &page)
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(page);
}

// Connections that ask nothing, as a browser opens in advance.
std::vector<std::unique_ptr<QTcpSocket>> openIdleConnections(int port, int count)
{
    // The vector owns the sockets, so the connections stay open only while the caller keeps it.
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, quint16(port));
        // One failed connection gives an empty result and closes those already opened; the caller
        // notices by checking the size.
        if (!socket->waitForConnected())
            return {};
        sockets.push_back(std::move(socket));
    }
    return sockets;
}

} // namespace

// Qt Test calls the private slots by name: initTestCase once before the others, and a slot ending
// in _data to supply the rows for the test of the same name. The tests share only the temporary
// tree and the default port, and leave both unchanged after setup.
class TestPreviewServer : public QObject
{
    Q_OBJECT

private slots:
    // If a check fails in here, Qt Test skips the remaining tests, so they may rely on the tree,
    // the links and the port block.
    void initTestCase();

    void startServer_data();
    void startServer();
    void servesFilesWithTheirTypes_data();
    void servesFilesWithTheirTypes();
    void climbingOutOfTheRootIsRefused_data();
    void climbingOutOfTheRootIsRefused();
    void symbolicLinksServeOnlyInsideTheRoot_data();
    void symbolicLinksServeOnlyInsideTheRoot();
    void controlCharacterInThePathIsRefused_data();
    void controlCharacterInThePathIsRefused();
    void idleConnectionsDoNotDelayARequest();
    void sameRootKeepsTheServerAnotherRootRestarts();
    void busyPortMovesToTheNext_data();
    void busyPortMovesToTheNext();
    void secondServerTakesTheNextPort();
    void tenBusyPortsFailAndALaterStartRetries();
    void missingFolderFails();
    void stoppingFreesThePort_data();
    void stoppingFreesThePort();

private:
    // Path below the folder that most tests serve. Its siblings in the temporary directory are
    // what a request must not reach.
    QString site(const QString &relative = QString()) const { return mTmp.filePath(QStringLiteral("site/") + relative); }
    // The depth matters: a climbing row counts the folders between this one and "proj".
    QString previewFolder() const { return mTmp.filePath(QStringLiteral("proj/$preview/a/b/c")); }

    // Deletes the whole tree when the fixture is destroyed.
    QTemporaryDir mTmp;
};

void TestPreviewServer::initTestCase()
{
    QVERIFY(mTmp.isValid());
    const int ports = freePortBlock();
    QVERIFY2(ports > 0, "no ten consecutive free ports on this machine");
    // Must come before any server starts, since the tests work out their expected ports from this
    // value.
    MiniHttpServer::setDefaultPort(ports);
    QCOMPARE(MiniHttpServer::defaultPort(), ports);
    // The files outside "site" that must not leak contain the word SECRET, which the refusal tests
    // search for in replies. Keep the word in any such file you add. The PNG entry passes its
    // length, 16, because the literal contains zero bytes that would otherwise cut it short.
    const QList<QPair<QString, QByteArray>> files = {
        { QStringLiteral("site/index.html"), "<html>home</html>" },
        { QStringLiteral("site/style.css"), "body{color:red}" },
        { QStringLiteral("site/script.js"), "var a = 1;" },
        { QStringLiteral("site/logo.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0binary", 16) },
        { QStringLiteral("site/icon.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>" },
        { QStringLiteral("site/font.woff2"), "wOF2font" },
        { QStringLiteral("site/data.json"), "{\"a\":1}" },
        { QStringLiteral("site/sub/page.html"), "<html>sub page</html>" },
        { QStringLiteral("site/sub/index.html"), "<html>sub home</html>" },
        { QStringLiteral("secret.txt"), "TOP SECRET" },
        { QStringLiteral("proj/project-secret.txt"), "PROJECT SECRET" },
        { QStringLiteral("proj/$preview/a/b/c/page.html"), "<html>preview page</html>" },
        { QStringLiteral("outside/passwd"), "root:x:0:0:SECRET:/root:/bin/sh" },
    };
    for (const auto &file : files)
        QVERIFY(TestSupport::writeFile(mTmp.filePath(file.first), file.second));

    // Each pair is the link first and its target second. The first three lead out of "site", the
    // last two stay inside it.
    const QList<QPair<QString, QString>> links = {
        { QStringLiteral("site/passwd"), QStringLiteral("outside/passwd") },
        { QStringLiteral("site/outside-folder"), QStringLiteral("outside") },
        { QStringLiteral("site/sub/secret-up"), QStringLiteral("secret.txt") },
        { QStringLiteral("site/home.html"), QStringLiteral("site/index.html") },
        { QStringLiteral("site/sub-link"), QStringLiteral("site/sub") },
    };
    // QFile::link takes the target before the link name, hence the swapped order of the pair.
    for (const auto &link : links)
        QVERIFY(QFile::link(mTmp.filePath(link.second), mTmp.filePath(link.first)));
}

void TestPreviewServer::startServer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("page");

    // A path to a file makes its folder the root and its name the page, while a path to a folder
    // is itself the root and leaves the page empty.
    QTest::newRow("file: its folder, its name as page") << site(QStringLiteral("sub/page.html")) << QStringLiteral("page.html");
    QTest::newRow("folder: no page") << site(QStringLiteral("sub")) << QString();
    QTest::newRow("folder with slash: no page") << site(QStringLiteral("sub/")) << QString();
    QTest::newRow("preview folder served as given") << previewFolder() + QStringLiteral("/page.html") << QStringLiteral("page.html");
}

void TestPreviewServer::startServer()
{
    QFETCH(QString, path);
    QFETCH(QString, page);

    // Probed before the server starts, while its future port is still free.
    const int expectedPort = firstFreePort(MiniHttpServer::defaultPort());
    QVERIFY(expectedPort);
    MiniHttpServer server;
    QSignalSpy started(&server, &MiniHttpServer::serverStarted);
    QString err;
    QVERIFY2(server.startServer(path, &err), qPrintable(err));
    QVERIFY(server.isRunning());
    QCOMPARE(server.port(), expectedPort);
    QCOMPARE(server.url(), loopbackUrl(expectedPort, page));
    QCOMPARE(started.count(), 1);
    // The signal's first argument is the announced URL, which has to match what url() returns.
    QCOMPARE(started.first().first().toString(), server.url());

    // With an empty page the target is "/", which is answered with 200 because "sub" has an
    // index.html.
    const Reply reply = rawGet(server.port(), '/' + page.toUtf8());
    QCOMPARE(reply.status, 200);
}

void TestPreviewServer::servesFilesWithTheirTypes_data()
{
    QTest::addColumn<QByteArray>("target");
    // Path below "site" of the file whose bytes the reply must carry. It differs from the target
    // where a folder is asked for and its index is expected.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("type");

    QTest::newRow("html") << QByteArray("/index.html") << "index.html" << QByteArray("text/html");
    QTest::newRow("css") << QByteArray("/style.css") << "style.css" << QByteArray("text/css");
    QTest::newRow("js") << QByteArray("/script.js") << "script.js" << QByteArray("text/javascript");
    QTest::newRow("png") << QByteArray("/logo.png") << "logo.png" << QByteArray("image/png");
    QTest::newRow("svg") << QByteArray("/icon.svg") << "icon.svg" << QByteArray("image/svg+xml");
    QTest::newRow("woff2") << QByteArray("/font.woff2") << "font.woff2" << QByteArray("font/woff2");
    QTest::newRow("json") << QByteArray("/data.json") << "data.json" << QByteArray("application/json");
    QTest::newRow("sub-folder file") << QByteArray("/sub/page.html") << "sub/page.html" << QByteArray("text/html");
    QTest::newRow("root gives its index") << QByteArray("/") << "index.html" << QByteArray("text/html");
    QTest::newRow("sub-folder gives its index") << QByteArray("/sub/") << "sub/index.html" << QByteArray("text/html");
}

void TestPreviewServer::servesFilesWithTheirTypes()
{
    QFETCH(QByteArray, target);
    QFETCH(QString, file);
    QFETCH(QByteArray, type);

    MiniHttpServer server;
    QVERIFY(server.startServer(site(QStringLiteral("index.html"))));

    const Reply reply = rawGet(server.port(), target);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, type);
    // Compares against the file on disk byte by byte, so the zero bytes in the PNG must survive
    // the transfer too.
    QCOMPARE(reply.body, TestSupport::readFile(site(file)));
}

void TestPreviewServer::climbingOutOfTheRootIsRefused_data()
{
    // The path given to startServer, which sets the root that the target then tries to leave.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("target");

    const QString page = site(QStringLiteral("index.html"));
    QTest::newRow("../") << page << QByteArray("/../secret.txt");
    QTest::newRow("%2e%2e/") << page << QByteArray("/%2e%2e/secret.txt");
    QTest::newRow("%2E%2E/") << page << QByteArray("/%2E%2E/secret.txt");
    QTest::newRow(".%2e/") << page << QByteArray("/.%2e/secret.txt");
    QTest::newRow("%2e%2e%2f") << page << QByteArray("/%2e%2e%2fsecret.txt");
    QTest::newRow("..%2f") << page << QByteArray("/..%2fsecret.txt");
    QTest::newRow("sub/../../") << page << QByteArray("/sub/../../secret.txt");
    QTest::newRow("sub/%2e%2e/%2e%2e/") << page << QByteArray("/sub/%2e%2e/%2e%2e/secret.txt");
    QTest::newRow("%2e./") << page << QByteArray("/%2e./secret.txt");
    QTest::newRow("..%2F") << page << QByteArray("/..%2Fsecret.txt");
    QTest::newRow("sub/..%2f..%2f") << page << QByteArray("/sub/..%2f..%2fsecret.txt");
    // Decoded once, this is the literal folder name "%2e%2e", which does not exist; only a second
    // decoding would turn it into a climb.
    QTest::newRow("double encoded %252e%252e/") << page << QByteArray("/%252e%252e/secret.txt");
    // "sub-link" leads to "site/sub". Whether the dots are resolved as text or after following the
    // link, two steps up end in the temporary directory, next to secret.txt.
    QTest::newRow("through a link: sub-link/../../") << page << QByteArray("/sub-link/../../secret.txt");
    QTest::newRow("through a link: sub-link/%2e%2e/%2e%2e/") << page << QByteArray("/sub-link/%2e%2e/%2e%2e/secret.txt");
    // The target is the secret file's own full path, which must not be opened as a path on the
    // disk.
    QTest::newRow("absolute target") << page << mTmp.filePath(QStringLiteral("secret.txt")).toUtf8();
    // The file exists in "proj" but not in the served folder, so asking for its bare name must not
    // search the parents.
    QTest::newRow("preview: no folder above") << previewFolder() + QStringLiteral("/page.html")
                                              << QByteArray("/project-secret.txt");
    // Four steps up from "c" pass "b", "a" and "$preview" and arrive in "proj", exactly where the
    // file lies.
    QTest::newRow("preview: ../ four times") << previewFolder() + QStringLiteral("/page.html")
                                             << QByteArray("/../../../../project-secret.txt");
}

void TestPreviewServer::climbingOutOfTheRootIsRefused()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, target);

    MiniHttpServer server;
    QVERIFY(server.startServer(path));

    const Reply reply = rawGet(server.port(), target);
    // The range accepts a request rejected as malformed as well as one answered as not found. A
    // dropped connection gives status 0 and fails the check.
    QVERIFY2(reply.status >= 400 && reply.status <= 404, QByteArray::number(reply.status).constData());
    QVERIFY(!reply.body.contains("SECRET"));
}

void TestPreviewServer::symbolicLinksServeOnlyInsideTheRoot_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    // A link that leaves the root is expected to look like a missing file. The empty body in such
    // rows is a filler and is not compared.
    QTest::newRow("link to a file outside") << QByteArray("/passwd") << 404 << QByteArray();
    QTest::newRow("link to a folder outside") << QByteArray("/outside-folder/passwd") << 404 << QByteArray();
    // The folder outside has no index.html, so neither an index nor a listing may come back.
    QTest::newRow("link to a folder outside, its index") << QByteArray("/outside-folder/") << 404 << QByteArray();
    QTest::newRow("link in a sub-folder to a file above") << QByteArray("/sub/secret-up") << 404 << QByteArray();
    QTest::newRow("link to a file inside") << QByteArray("/home.html") << 200 << QByteArray("<html>home</html>");
    QTest::newRow("link to a folder inside") << QByteArray("/sub-link/page.html") << 200
                                             << QByteArray("<html>sub page</html>");
}

void TestPreviewServer::symbolicLinksServeOnlyInsideTheRoot()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    MiniHttpServer server;
    QVERIFY(server.startServer(site(QStringLiteral("index.html"))));

    const Reply reply = rawGet(server.port(), target);
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.body.contains("SECRET"));
    // Only successful rows compare the body; the text of an error page is left open.
    if (status == 200)
        QCOMPARE(reply.body, body);
}

void TestPreviewServer::controlCharacterInThePathIsRefused_data()
{
    QTest::addColumn<QByteArray>("target");

    // Each would name an existing file if the path were cut at the character.
    QTest::newRow("%00 before an extension") << QByteArray("/index.html%00.png");
    QTest::newRow("%00 at the end") << QByteArray("/index.html%00");
    QTest::newRow("%00 in a folder name") << QByteArray("/sub%00/page.html");
    // Not standard percent-encoding, but a lenient decoder could still turn it into a zero
    // character.
    QTest::newRow("%u0000") << QByteArray("/index.html%u0000.png");
    QTest::newRow("%0a") << QByteArray("/index.html%0a");
    // Decoded, this holds a line break followed by what looks like a header, which would become
    // one if the path were copied into the reply's header.
    QTest::newRow("%0d%0a") << QByteArray("/index.html%0d%0aX-Injected:%20yes");
    QTest::newRow("%09") << QByteArray("/index.html%09");
    // Here the character stands before the name: cutting there leaves "/", which would answer with
    // the index page.
    QTest::newRow("%1b") << QByteArray("/%1bindex.html");
    QTest::newRow("%7f") << QByteArray("/index.html%7f");
    // Dropping the character, as opposed to cutting at it, would leave "/../secret.txt".
    QTest::newRow("%00 after ..") << QByteArray("/..%00/secret.txt");
}

void TestPreviewServer::controlCharacterInThePathIsRefused()
{
    QFETCH(QByteArray, target);

    MiniHttpServer server;
    QVERIFY(server.startServer(site(QStringLiteral("index.html"))));

    const Reply reply = rawGet(server.port(), target);
    QVERIFY2(reply.status == 400 || reply.status == 404, QByteArray::number(reply.status).constData());
    // "home" occurs in the index page, so finding it would mean the path was shortened to a real
    // file.
    QVERIFY(!reply.body.contains("home"));
    QVERIFY(!reply.body.contains("SECRET"));
    // The server goes on serving.
    QCOMPARE(rawGet(server.port(), "/index.html").status, 200);
}

void TestPreviewServer::idleConnectionsDoNotDelayARequest()
{
    MiniHttpServer server;
    QVERIFY(server.startServer(site(QStringLiteral("index.html"))));

    // The vector must stay alive until the reply is in, because destroying it would close the idle
    // connections.
    const auto idle = openIdleConnections(server.port(), 64);
    QCOMPARE(int(idle.size()), 64);
    // Started only after the connections are open, so the figure covers the request alone.
    QElapsedTimer timer;
    timer.start();
    const Reply reply = rawGet(server.port(), "/index.html");
    const qint64 elapsed = timer.elapsed();
    qInfo("a request behind 64 idle connections: %lld ms", static_cast<long long>(elapsed));
    QCOMPARE(reply.body, QByteArray("<html>home</html>"));
    // A sanity bound only; bench_previewserver gives the figure.
    QVERIFY2(elapsed < 5000, QByteArray::number(elapsed).constData());
}

void TestPreviewServer::sameRootKeepsTheServerAnotherRootRestarts()
{
    MiniHttpServer server;
    QSignalSpy started(&server, &MiniHttpServer::serverStarted);
    // Holding the first port pushes the server to a later one, which makes a restart visible: once
    // the holder is gone, a fresh start would land on a different port.
    auto holder = holdPort(MiniHttpServer::defaultPort());
    const int firstPort = firstFreePort(MiniHttpServer::defaultPort() + 1);
    QVERIFY(server.startServer(site(QStringLiteral("index.html"))));
    QCOMPARE(server.port(), firstPort);
    // From here the first port is free again. If the next call restarted the server instead of
    // keeping it, the port would change and the comparison below would fail.
    holder.reset();

    // Another page of the same folder: same server, new page announced.
    QVERIFY(server.startServer(site(QStringLiteral("style.css"))));
    QCOMPARE(server.port(), firstPort);
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.last().first().toString(), loopbackUrl(firstPort, QStringLiteral("style.css")));
    QCOMPARE(rawGet(firstPort, "/index.html").status, 200);

    // Another folder: the old root is no longer served, and the start begins again at the first port.
    const int restartPort = firstFreePort(MiniHttpServer::defaultPort());
    QVERIFY(server.startServer(site(QStringLiteral("sub/page.html"))));
    QCOMPARE(server.port(), restartPort);
    QCOMPARE(started.count(), 3);
    QCOMPARE(started.last().first().toString(), loopbackUrl(restartPort, QStringLiteral("page.html")));
    QCOMPARE(rawGet(server.port(), "/page.html").body, QByteArray("<html>sub page</html>"));
    // style.css exists in "site" but not in "sub", so a 200 here would mean the old root is still
    // being served.
    QCOMPARE(rawGet(server.port(), "/style.css").status, 404);
}

void TestPreviewServer::busyPortMovesToTheNext_data()
{
    // The address kind travels as a plain int and is cast back in the test.
    QTest::addColumn<int>("holderAddress");

    QTest::newRow("held on IPv4 any") << int(QHostAddress::AnyIPv4);
    QTest::newRow("held on dual-stack any") << int(QHostAddress::Any);
    QTest::newRow("held on loopback") << int(QHostAddress::LocalHost);
}

void TestPreviewServer::busyPortMovesToTheNext()
{
    QFETCH(int, holderAddress);

    const auto holder = holdPort(MiniHttpServer::defaultPort(),
                                 QHostAddress(QHostAddress::SpecialAddress(holderAddress)));
    const int expectedPort = firstFreePort(MiniHttpServer::defaultPort() + 1);
    QVERIFY(expectedPort);

    // Created before the start so that the warning about the busy port is captured.
    LogCapture log;
    MiniHttpServer server;
    QSignalSpy started(&server, &MiniHttpServer::serverStarted);
    QString err;
    QVERIFY2(server.startServer(site(QStringLiteral("index.html")), &err), qPrintable(err));
    QCOMPARE(server.port(), expectedPort);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().first().toString(), loopbackUrl(expectedPort, QStringLiteral("index.html")));
    // The log text is matched as written, including its spelling, so rewording the message means
    // changing the tests too.
    QVERIFY(log.contains(QStringLiteral("WARNING http server can t start on port %1").arg(MiniHttpServer::defaultPort()),
                         LogInfo));

    const Reply reply = rawGet(expectedPort, "/index.html");
    QCOMPARE(reply.body, QByteArray("<html>home</html>"));
}

void TestPreviewServer::secondServerTakesTheNextPort()
{
    // As with two running programs: the second must not share the first one's port.
    MiniHttpServer first;
    MiniHttpServer second;
    QVERIFY(first.startServer(site(QStringLiteral("index.html"))));
    // Probed after the first server is running, beginning just past its port.
    const int expectedPort = firstFreePort(first.port() + 1);
    QVERIFY(expectedPort);
    QVERIFY(second.startServer(site(QStringLiteral("sub/page.html"))));
    QCOMPARE(second.port(), expectedPort);

    // If both servers listened on one port, a connection could reach either of them and a single
    // request might succeed by luck. Alternating several times makes a mix-up likely to show.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rawGet(first.port(), "/index.html").body, QByteArray("<html>home</html>"));
        QCOMPARE(rawGet(second.port(), "/page.html").body, QByteArray("<html>sub page</html>"));
    }
}

void TestPreviewServer::tenBusyPortsFailAndALaterStartRetries()
{
    const QString page = site(QStringLiteral("index.html"));
    MiniHttpServer server;
    QSignalSpy started(&server, &MiniHttpServer::serverStarted);
    {
        // The inner block limits how long the ports are held: its end destroys the holders and
        // frees the ports for the retry.
        std::vector<std::unique_ptr<QTcpServer>> holders;
        for (int port = MiniHttpServer::defaultPort(); port <= lastPort(); ++port)
            holders.push_back(holdPort(port));

        LogCapture log;
        QString err;
        QVERIFY(!server.startServer(page, &err));
        QVERIFY(!server.isRunning());
        QCOMPARE(started.count(), 0);
        QVERIFY(!err.isEmpty());
        // The error handed to the caller must also be logged as a failure, in addition to the
        // per-port warnings.
        QVERIFY(log.contains(err, LogFailure));
        // One warning for each port tried; the check on the last port shows that the search
        // reached the end of the block.
        QCOMPARE(log.texts(LogInfo).filter(QStringLiteral("WARNING http server can t start on port")).size(), 10);
        QVERIFY(log.contains(QStringLiteral("WARNING http server can t start on port %1").arg(lastPort()), LogInfo));
    }

    const int expectedPort = firstFreePort(MiniHttpServer::defaultPort());
    QVERIFY(expectedPort);
    // The same object is started again, so a failed start must leave nothing behind that blocks
    // the next one.
    QVERIFY(server.startServer(page));
    QCOMPARE(server.port(), expectedPort);
    // One signal in total: the failed start announced nothing.
    QCOMPARE(started.count(), 1);
}

void TestPreviewServer::missingFolderFails()
{
    MiniHttpServer server;
    QSignalSpy started(&server, &MiniHttpServer::serverStarted);
    QString err;
    // Here the folder that would become the root does not exist, so the start must fail even when
    // ports are free.
    QVERIFY(!server.startServer(mTmp.filePath(QStringLiteral("absent/page.html")), &err));
    QVERIFY(!err.isEmpty());
    QVERIFY(!server.isRunning());
    QCOMPARE(started.count(), 0);
}

void TestPreviewServer::stoppingFreesThePort_data()
{
    QTest::addColumn<bool>("destroy");

    QTest::newRow("destroyed") << true;
    QTest::newRow("stopServer") << false;
}

void TestPreviewServer::stoppingFreesThePort()
{
    QFETCH(bool, destroy);

    // Held by pointer so that one row can destroy the server in the middle of the test and still
    // check the port afterwards.
    auto server = std::make_unique<MiniHttpServer>();
    QVERIFY(server->startServer(site(QStringLiteral("index.html"))));
    const int port = server->port();
    QCOMPARE(rawGet(port, "/index.html").status, 200);

    // A browser may hold a connection without asking anything: stopping must still end.
    QTcpSocket idleClient;
    // The idle connection is used only in the row that destroys the server; the other row stops it
    // explicitly and checks that isRunning follows.
    if (destroy) {
        idleClient.connectToHost(QHostAddress::LocalHost, quint16(port));
        QVERIFY(idleClient.waitForConnected());
        server.reset();
    } else {
        server->stopServer();
        QVERIFY(!server->isRunning());
    }

    // Status 0 is rawGet's result for no answer. Together with the listen below, it shows that the
    // server is silent and that its port can be taken again.
    QCOMPARE(rawGet(port, "/index.html").status, 0);
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::AnyIPv4, quint16(port)));
}

// Runs the tests with a core application only, so no display is needed. The moc include that
// follows is required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestPreviewServer)
#include "tst_previewserver.moc"
