/*
 * Starts real vsftpd, sshd and php servers and drives them from outside with curl, a raw socket
 * and headless Chromium, so the helpers are tested the way transfer tests use them. Setup creates
 * one temporary folder, a certificate authority and the path of curl. The tests then work in
 * subfolders of their own, which keeps files of one server or data row out of the next. Uploads
 * are checked on disk in the login folder, not only by curl's exit code.
 */
#include "testsupport/ChromiumPeer.h"
#include "testsupport/PhpPeer.h"
#include "testsupport/SshdPeer.h"
#include "testsupport/StoppedProcesses.h"
#include "testsupport/TestCertificateAuthority.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"

#include <QtTest>

#include <QTcpSocket>
#include <QTemporaryDir>

// The servers the transfer tests rely on start, take a login whose password holds URL
// delimiters, and land it in its own folder; php serves a folder and headless Chromium runs a
// page's scripts.
class TestPeers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ftpServers_data();
    void ftpServers();
    void sftpServer();
    void stoppedSessionsGoWithTheServer_data();
    void stoppedSessionsGoWithTheServer();
    void phpServesFolderToChromium();

private:
    // Root of the files made here; the folder and its content are removed when the test object is
    // destroyed.
    QTemporaryDir mDir;
    TestCertificateAuthority mCa;
    QString mCurl;
};

// Holds @, :, % and /, which would break a URL if written into it. It is therefore passed through
// curl's --user, which splits at the first colon and leaves the later one in the password.
static const QString PASSWORD = QStringLiteral("p@ss:w%rd/1");

// Qt Test runs this once before the other tests and skips them if it fails, so they can rely on
// the folder, the authority and curl without checking again.
void TestPeers::initTestCase()
{
    QVERIFY(mDir.isValid());
    QString why;
    QVERIFY2(mCa.create(mDir.filePath(QStringLiteral("ca")), &why), qPrintable(why));
    mCurl = TestSupport::findProgram(QStringLiteral("curl"));
    if (mCurl.isEmpty())
        QFAIL("required program 'curl' is not installed (run scripts/setup.sh)");
}

// The scheme tells curl when TLS begins. Explicit TLS connects as plain ftp and upgrades on the
// same connection, so it keeps "ftp"; implicit TLS encrypts from the first byte and needs "ftps".
// The mode travels as int, a type Qt Test columns already know.
void TestPeers::ftpServers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("plain") << int(VsftpdPeer::Plain) << "ftp";
    QTest::newRow("explicit TLS") << int(VsftpdPeer::ExplicitTls) << "ftp";
    QTest::newRow("implicit TLS") << int(VsftpdPeer::ImplicitTls) << "ftps";
}

void TestPeers::ftpServers()
{
    QFETCH(int, mode);
    QFETCH(QString, scheme);
    const QString work = mDir.filePath(QStringLiteral("ftp%1").arg(mode));
    const QString login = work + QStringLiteral("/login");
    QDir().mkpath(work);
    VsftpdPeer server;
    QString why;
    QVERIFY2(server.start(VsftpdPeer::Mode(mode), work, login, PASSWORD, &mCa, &why), qPrintable(why));

    const QString source = work + QStringLiteral("/hello.txt");
    TestSupport::writeFile(source, "hello");
    // The folder a does not exist in the login folder yet, so the upload depends on
    // --ftp-create-dirs.
    QStringList args = {QStringLiteral("-sS"), QStringLiteral("--user"), server.user() + QLatin1Char(':') + PASSWORD,
                        QStringLiteral("--ftp-create-dirs"), QStringLiteral("-T"), source,
                        QStringLiteral("%1://127.0.0.1:%2/a/hello.txt").arg(scheme).arg(server.port())};
    // Makes curl fail when the server does not offer TLS, instead of accepting a clear connection
    // and letting the row pass.
    if (mode == VsftpdPeer::ExplicitTls)
        args << QStringLiteral("--ssl-reqd");
    // The server certificate is checked against the authority made in setup, which the system's
    // own store does not know.
    if (mode != VsftpdPeer::Plain)
        args << QStringLiteral("--cacert") << mCa.caCertificate();
    const auto result = TestSupport::run(mCurl, args);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(TestSupport::readFile(login + QStringLiteral("/a/hello.txt")), QByteArray("hello"));
    // curl changes into a first and then stores the bare name, so the log line has no "a/" in it.
    QVERIFY(server.logText().contains(QStringLiteral("STOR hello.txt")));
}

void TestPeers::sftpServer()
{
    const QString work = mDir.filePath(QStringLiteral("sftp"));
    const QString login = work + QStringLiteral("/login");
    QDir().mkpath(work);
    SshdPeer server;
    QString why;
    QVERIFY2(server.start(work, login, PASSWORD, &why), qPrintable(why));
    // The key type opens the line, as in a public key file.
    QVERIFY(server.hostKeyLine().startsWith(QStringLiteral("ssh-ed25519 ")));

    const QString source = work + QStringLiteral("/hello.txt");
    TestSupport::writeFile(source, "hello");
    // The host key is pinned by its SHA-256 hash, so no known_hosts entry is needed. SFTP paths in
    // curl URLs start at the file system root, so the absolute login folder directly follows the
    // port.
    const auto result = TestSupport::run(
        mCurl, {QStringLiteral("-sS"), QStringLiteral("--user"), server.user() + QLatin1Char(':') + PASSWORD,
                QStringLiteral("--hostpubsha256"), server.hostKeySha256(), QStringLiteral("-T"), source,
                QStringLiteral("sftp://127.0.0.1:%1%2/hello.txt").arg(server.port()).arg(login)});
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(TestSupport::readFile(login + QStringLiteral("/hello.txt")), QByteArray("hello"));
}

void TestPeers::stoppedSessionsGoWithTheServer_data()
{
    QTest::addColumn<bool>("sftp");
    QTest::newRow("vsftpd") << false;
    QTest::newRow("sshd") << true;
}

// A session stopped by a test, whose client is still connected, is not left behind when the
// server stops.
void TestPeers::stoppedSessionsGoWithTheServer()
{
    QFETCH(bool, sftp);
    const QString work = mDir.filePath(sftp ? QStringLiteral("stopped-sftp") : QStringLiteral("stopped-ftp"));
    QDir().mkpath(work);
    // Both peers are constructed but only the one chosen by the row is started.
    VsftpdPeer ftp;
    SshdPeer ssh;
    QString why;
    const bool started = sftp ? ssh.start(work, work + QStringLiteral("/login"), PASSWORD, &why)
                              : ftp.start(VsftpdPeer::Plain, work, work + QStringLiteral("/login"), PASSWORD, nullptr, &why);
    QVERIFY2(started, qPrintable(why));
    const qint64 server = sftp ? ssh.processId() : ftp.processId();

    QTcpSocket client;
    // FTP and SSH servers both speak first, so the client gets data without sending any. The
    // socket stays open until the function ends, so a session cannot end merely because its client
    // left.
    client.connectToHost(QHostAddress::LocalHost, sftp ? ssh.port() : ftp.port());
    // The greeting comes from the session.
    QVERIFY(client.waitForReadyRead(10000));
    StoppedProcesses stopped;
    QVERIFY(stopped.stopSessions(server) > 0);
    // Listed before the server stops: once a parent has died its children are adopted by another
    // process and can no longer be found as its descendants.
    const QList<qint64> sessions = TestSupport::descendantProcesses(server);
    QVERIFY(!sessions.isEmpty());
    if (sftp)
        ssh.stop();
    else
        ftp.stop();
    for (const qint64 pid : sessions) {
        // In this Linux file the state letter follows the command name in parentheses, as in "123
        // (sshd) Z 1", hence the search for ") Z ". The check is retried because processes may
        // take a moment to disappear.
        const QString stat = QStringLiteral("/proc/%1/stat").arg(pid);
        // Gone, or dead and waiting to be reaped.
        QTRY_VERIFY(!QFileInfo::exists(stat) || TestSupport::readFile(stat).contains(") Z "));
    }
}

void TestPeers::phpServesFolderToChromium()
{
    const QString root = mDir.filePath(QStringLiteral("site"));
    // The page proves two things at once: 42 appears only if php evaluated 6 * 7, and the title
    // only if the browser ran the script after loading.
    QVERIFY(TestSupport::writeFile(root + QStringLiteral("/index.php"),
                                   "<!DOCTYPE html><html><body><p id=\"p\"><?php echo 6 * 7; ?></p>"
                                   "<script>console.log('ran');"
                                   "document.getElementById('p').title = 'done';</script></body></html>"));
    const QString log = mDir.filePath(QStringLiteral("php.log"));
    PhpPeer php;
    QString why;
    QVERIFY2(php.start(root, &why, log), qPrintable(why));
    QVERIFY(php.url().startsWith(QStringLiteral("http://127.0.0.1:%1/").arg(php.port())));

    ChromiumPeer chromium;
    QVERIFY2(chromium.isAvailable(&why), qPrintable(why));
    const TestSupport::ProcessResult result = chromium.dumpDom(php.url(QStringLiteral("index.php")), QSize(800, 600));
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    QVERIFY2(result.out.contains("<p id=\"p\" title=\"done\">42</p>"), result.out.constData());
    // The console message is expected on the browser's error stream, in quotes.
    QVERIFY(result.err.contains("\"ran\""));

    php.stop();
    QVERIFY(TestSupport::readFile(log).contains("/index.php"));
    // The port must no longer answer once php has stopped.
    QVERIFY(!TestSupport::waitForPort(php.port(), 200));
}

// Runs without a GUI application, so the test itself needs no display; the browser is a separate
// process.
QTEST_GUILESS_MAIN(TestPeers)
#include "tst_peers.moc"
