#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/FTP/FTPCurl.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "testsupport/LoopbackRelay.h"
#include "testsupport/PeerUser.h"
#include "testsupport/SshdPeer.h"
#include "testsupport/StoppedProcesses.h"
#include "testsupport/TestCertificateAuthority.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UnansweredPort.h"
#include "testsupport/VsftpdPeer.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Threads/Thread.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// A server that stops answering, over FTP, FTPS and SFTP: its session process stopped with
// SIGSTOP, or a relay that stops passing its bytes on at a chosen moment of each operation. The
// operation fails as a dropped connection once the server has been silent for the stall
// timeout, in words that say so; a stop ends it at once whatever the server does.
namespace {

const QString Password = PeerUser::password();
// Long enough that no row meets it unless the server is silent; short enough to keep the
// rows that wait for it quick. Set once the connection is made: a busy machine may take longer
// than that over the SSH or TLS set-up.
const int ShortStall = 1000;
// Met by no server that answers, as one that has just gone on again, or that sets a
// connection up on a busy machine.
const int BackStall = 20000;
// Never met in the rows that stop the operation.
const int LongStall = 600000;
// How long a stopped operation may take to end before the row fails rather than hangs; the
// stall timeout of those rows is far longer.
const int StopBound = 30000;

class ServerSettings : public FTPSettings
{
public:
    ServerSettings(Protocol protocol, quint16 port)
    {
        mProtocol = protocol;
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mUser = PeerUser::name();
        mPassword.setValue(Password);
        mFtpFolder = siteFolderName(protocol);
    }

    // A folder per protocol: a session stopped by one row holds nothing that another row uses.
    static QString siteFolderName(Protocol protocol)
    {
        return protocol == SFTP ? QStringLiteral("sftp") : protocol == FTP ? QStringLiteral("ftp") : QStringLiteral("ftps");
    }
};

// Runs one job on a worker thread, the thread of the client's interruption.
class JobThread : public Thread
{
public:
    explicit JobThread(const std::function<bool()> &job)
        : mJob(job)
    {
    }
    bool result = true;

protected:
    void run() override { result = mJob(); }

private:
    std::function<bool()> mJob;
};

enum Phase { Connect, Handshake, Login, Listing, FolderCreation, Upload, UploadLastReply, Removal };

} // namespace

class TestFtpStall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void stoppedSessionLosesTheConnection_data();
    void stoppedSessionLosesTheConnection();
    void serverBackInTimeFinishesTheUpload_data();
    void serverBackInTimeFinishesTheUpload();
    void silentServerInEveryPhase_data();
    void silentServerInEveryPhase();
    void sessionEndedBeforeTheAnswerIsALostConnection_data();
    void sessionEndedBeforeTheAnswerIsALostConnection();

private:
    // Runs the action once, as the client starts sending the bytes of an upload.
    void onUploadStart(FTPCurl &ftp, const std::function<void()> &action);
    quint16 serverPort(FTPSettings::Protocol protocol) const;
    qint64 serverProcess(FTPSettings::Protocol protocol) const;
    QString siteFolder(FTPSettings::Protocol protocol) const
    {
        return mLogin + QLatin1Char('/') + ServerSettings::siteFolderName(protocol);
    }

    QTemporaryDir mDir;
    TestCertificateAuthority mCa;
    QString mLogin;
    VsftpdPeer mFtp;
    VsftpdPeer mFtps;
    SshdPeer mSftp;
};

void TestFtpStall::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_fetchwire_ftpstall"));
    QVERIFY(mDir.isValid());
    QString why;
    QVERIFY2(mCa.create(mDir.filePath(QStringLiteral("ca")), &why), qPrintable(why));
    HTTPCurl::setCertificateAuthorityFile(mCa.caCertificate());
    FTPCurl::setHostKeyConfirmation([](const QString &, const QString &, const QString &) { return true; });
    QFile::remove(FTPCurl::knownHostsFilePath());
    mLogin = mDir.filePath(QStringLiteral("login"));
    for (const QString &folder : {QStringLiteral("ftp"), QStringLiteral("ftps"), QStringLiteral("sftp")})
        QVERIFY(QDir().mkpath(mDir.filePath(folder)));
    QVERIFY2(mFtp.start(VsftpdPeer::Plain, mDir.filePath(QStringLiteral("ftp")), mLogin, Password, nullptr, &why),
             qPrintable(why));
    QVERIFY2(mFtps.start(VsftpdPeer::ExplicitTls, mDir.filePath(QStringLiteral("ftps")), mLogin, Password, &mCa, &why),
             qPrintable(why));
    QVERIFY2(mSftp.start(mDir.filePath(QStringLiteral("sftp")), mLogin, Password, &why), qPrintable(why));
    for (const auto protocol : {FTPSettings::FTP, FTPSettings::FTPS_EXPLICIT, FTPSettings::SFTP})
        QVERIFY2(PeerUser::prepareFolder(siteFolder(protocol), &why), qPrintable(why));
}

void TestFtpStall::cleanupTestCase()
{
    FTPCurl::setHostKeyConfirmation(FTPCurl::HostKeyConfirmation());
    QFile::remove(FTPCurl::knownHostsFilePath());
}

void TestFtpStall::onUploadStart(FTPCurl &ftp, const std::function<void()> &action)
{
    // An FTP server says that it takes the file before the first byte goes; over SFTP the
    // first progress report comes once bytes went.
    auto done = std::make_shared<bool>(false);
    const auto once = [done, action] {
        if (!*done)
            action();
        *done = true;
    };
    if (ftp.ftpSettings().ftpProtocol() == FTPSettings::SFTP)
        connect(&ftp, &FTPCurl::progressUpload, this, once);
    else
        connect(&ftp, &FTPCurl::infoServer, this, [once](const QString &line) {
            if (line.startsWith(QLatin1String("150")))
                once();
        });
}

quint16 TestFtpStall::serverPort(FTPSettings::Protocol protocol) const
{
    return protocol == FTPSettings::SFTP ? mSftp.port() : protocol == FTPSettings::FTP ? mFtp.port() : mFtps.port();
}

qint64 TestFtpStall::serverProcess(FTPSettings::Protocol protocol) const
{
    return protocol == FTPSettings::SFTP ? mSftp.processId()
                                         : protocol == FTPSettings::FTP ? mFtp.processId() : mFtps.processId();
}

void TestFtpStall::stoppedSessionLosesTheConnection_data()
{
    QTest::addColumn<int>("protocol");
    QTest::newRow("ftp") << int(FTPSettings::FTP);
    QTest::newRow("ftps explicit") << int(FTPSettings::FTPS_EXPLICIT);
    QTest::newRow("sftp") << int(FTPSettings::SFTP);
}

// The process serving the connection stops in the middle of an upload: the upload fails as a
// dropped connection while the process is still stopped, in words that say that the server
// stopped answering. Once that session is gone, a new connection sends the file whole (vsftpd
// keeps the file locked for the session, which stays stuck even when it goes on: its privileged
// half waits for the other to end as soon as it sees it stop).
void TestFtpStall::stoppedSessionLosesTheConnection()
{
    QFETCH(int, protocol);
    const auto kind = FTPSettings::Protocol(protocol);
    const ServerSettings settings(kind, serverPort(kind));
    FTPCurl ftp;
    ftp.setStallTimeout(BackStall);
    QVERIFY2(ftp.initHost(settings), qPrintable(ftp.errorMessage()));
    ftp.setStallTimeout(ShortStall);
    const QByteArray data(30 * 1024 * 1024, 's');
    StoppedProcesses stopped;
    onUploadStart(ftp, [&] { stopped.stopSessions(serverProcess(kind)); });
    QVERIFY(!ftp.putData(data, QStringLiteral("stopped.bin"), false));
    ftp.disconnect(this);
    QVERIFY2(stopped.count() > 0, qPrintable(ftp.errorMessage()));
    const QString message = ftp.errorMessage();
    QVERIFY2(ftp.isCurrentError(CURLE_OPERATION_TIMEDOUT), qPrintable(message));
    QVERIFY2(ftp.isTransientError(), qPrintable(message));
    for (const QString &part : {QStringLiteral("Can't putData to %1/stopped.bin").arg(ServerSettings::siteFolderName(kind)),
                                QStringLiteral("the server 127.0.0.1 stopped answering"),
                                QStringLiteral("nothing came from it for 1 second.")})
        QVERIFY2(message.contains(part), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("refused to write")), qPrintable(message));

    stopped.end();
    ftp.close();
    ftp.setStallTimeout(BackStall);
    QVERIFY2(ftp.initHost(settings), qPrintable(ftp.errorMessage()));
    QVERIFY2(ftp.putData(data, QStringLiteral("stopped.bin"), false), qPrintable(ftp.errorMessage()));
    QCOMPARE(TestSupport::readFile(siteFolder(kind) + QStringLiteral("/stopped.bin")), data);
}

void TestFtpStall::serverBackInTimeFinishesTheUpload_data()
{
    stoppedSessionLosesTheConnection_data();
}

// A session stopped for a moment shorter than the stall timeout, then continued: the upload
// goes on as soon as the server does, and ends whole on the same connection.
void TestFtpStall::serverBackInTimeFinishesTheUpload()
{
    QFETCH(int, protocol);
    const auto kind = FTPSettings::Protocol(protocol);
    FTPCurl ftp;
    ftp.setStallTimeout(BackStall);
    QVERIFY2(ftp.initHost(ServerSettings(kind, serverPort(kind))), qPrintable(ftp.errorMessage()));
    const QByteArray data(30 * 1024 * 1024, 'b');
    StoppedProcesses stopped;
    int resumed = 0;
    // The server goes on after a moment, whatever the client is waiting for then (libcurl may
    // be in a call that reports nothing).
    std::thread goingOn;
    onUploadStart(ftp, [&] {
        stopped.stopSessions(serverProcess(kind));
        goingOn = std::thread([&stopped, &resumed] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            resumed = stopped.count();
            stopped.resume();
        });
    });
    const bool sent = ftp.putData(data, QStringLiteral("back.bin"), false);
    if (goingOn.joinable())
        goingOn.join();
    QVERIFY2(sent, qPrintable(ftp.errorMessage()));
    QVERIFY(resumed > 0);
    QCOMPARE(TestSupport::readFile(siteFolder(kind) + QStringLiteral("/back.bin")), data);
}

void TestFtpStall::silentServerInEveryPhase_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("stop");
    const QList<QPair<const char *, int>> protocols = {{"ftp", FTPSettings::FTP},
                                                       {"ftps", FTPSettings::FTPS_EXPLICIT},
                                                       {"sftp", FTPSettings::SFTP}};
    const QList<QPair<const char *, Phase>> phases = {
        {"connect", Connect},      {"TLS handshake", Handshake}, {"login", Login},
        {"listing", Listing},      {"mkdir", FolderCreation},    {"upload", Upload},
        {"upload's last reply", UploadLastReply}, {"delete", Removal}};
    for (const auto &protocol : protocols) {
        for (const auto &phase : phases) {
            // The relay reads the reply to an upload in the clear only.
            if (phase.second == UploadLastReply && protocol.second != FTPSettings::FTP)
                continue;
            const bool tls = protocol.second == FTPSettings::FTPS_EXPLICIT;
            if (phase.second == Handshake && !tls)
                continue;
            // TLS changes nothing to the phases after the login.
            if (tls && phase.second != Handshake && phase.second != Login && phase.second != Upload)
                continue;
            for (const bool stop : {false, true})
                QTest::addRow("%s, %s, %s", protocol.first, phase.first, stop ? "stop" : "stall")
                    << int(protocol.second) << int(phase.second) << stop;
        }
    }
}

// The server falls silent at one moment of an operation, from the connect to the removal of a
// file: the operation fails as a dropped connection once the stall timeout has passed, with
// the operation named and the server's silence in words; asked to stop, it ends at once with
// the interruption, long before any stall timeout.
void TestFtpStall::silentServerInEveryPhase()
{
    QFETCH(int, protocol);
    QFETCH(int, phase);
    QFETCH(bool, stop);
    const auto kind = FTPSettings::Protocol(protocol);
    LoopbackRelay network;
    UnansweredPort unanswered;
    QString why;
    if (phase == Connect)
        QVERIFY2(unanswered.start(&why), qPrintable(why));
    else
        QVERIFY2(network.start(serverPort(kind), &why), qPrintable(why));
    const ServerSettings settings(kind, phase == Connect ? unanswered.port() : network.port());
    // The greeting, or what follows the answer to AUTH TLS: the server's part of the handshake.
    if (phase == Login || phase == Handshake)
        network.holdWhen([phase](int, LoopbackRelay::Side side, int chunk, const QByteArray &) {
            return side == LoopbackRelay::FromServer && chunk == (phase == Login ? 1 : 3);
        });

    FTPCurl ftp;
    const int stall = stop ? LongStall : ShortStall;
    ftp.setStallTimeout(stall);
    QString context;
    std::function<bool()> operation = [&] { return ftp.initHost(settings); };
    if (phase != Connect && phase != Handshake && phase != Login) {
        ftp.setStallTimeout(BackStall);
        QVERIFY2(ftp.initHost(settings), qPrintable(ftp.errorMessage()));
        if (phase == Removal)
            QVERIFY2(ftp.putData("to remove", QStringLiteral("gone.txt"), false), qPrintable(ftp.errorMessage()));
        if (phase == Listing)
            QVERIFY2(ftp.createDirectory(QStringLiteral("listed")), qPrintable(ftp.errorMessage()));
        ftp.setStallTimeout(stall);
        // What the client sends next begins the operation: it never reaches the server.
        const int sent = network.chunks(1, LoopbackRelay::FromClient);
        network.holdWhen([sent, phase](int connection, LoopbackRelay::Side side, int chunk, const QByteArray &bytes) {
            if (phase == UploadLastReply)
                return side == LoopbackRelay::FromServer && bytes.startsWith("226");
            // A new connection gets no answer either.
            return connection > 1 || (side == LoopbackRelay::FromClient && chunk > sent);
        });
        switch (phase) {
        case Listing:
            context = QStringLiteral("Can't list %1/listed/").arg(ServerSettings::siteFolderName(kind));
            operation = [&] {
                QList<VirtualFile> entries;
                return ftp.list(QStringLiteral("listed"), entries);
            };
            break;
        case FolderCreation:
            context = ServerSettings::siteFolderName(kind) + QStringLiteral("/made");
            operation = [&] { return ftp.createDirectory(QStringLiteral("made/here")); };
            break;
        case Upload:
        case UploadLastReply:
            context = QStringLiteral("Can't putData to %1/sent.txt").arg(ServerSettings::siteFolderName(kind));
            operation = [&] { return ftp.putData("sent", QStringLiteral("sent.txt"), false); };
            break;
        default:
            context = ServerSettings::siteFolderName(kind) + QStringLiteral("/gone.txt");
            operation = [&] { return ftp.removeFile(QStringLiteral("gone.txt")); };
            break;
        }
    } else {
        context = QStringLiteral("Can't connect to");
    }

    if (!stop) {
        QVERIFY(!operation());
        const QString message = ftp.errorMessage();
        QVERIFY2(ftp.isTransientError(), qPrintable(message));
        QVERIFY2(message.contains(context), qPrintable(message));
        if (phase == Connect) {
            QVERIFY2(ftp.isCurrentError(CURLE_COULDNT_CONNECT), qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("the server 127.0.0.1 did not answer the connection")),
                     qPrintable(message));
        } else {
            // The removal lists the path first and, that failing, tries once more on a new
            // connection, which is held too.
            QCOMPARE(network.holds(), phase == Removal ? 2 : 1);
            QVERIFY2(ftp.isCurrentError(CURLE_OPERATION_TIMEDOUT), qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("the server 127.0.0.1 stopped answering")), qPrintable(message));
        }
        return;
    }

    JobThread thread(operation);
    ftp.setThreadForInterrupt(&thread);
    thread.start();
    if (phase == Connect)
        QTest::qWait(300);
    else
        QTRY_VERIFY_WITH_TIMEOUT(network.holds() > 0, StopBound);
    QVERIFY(thread.isRunning());
    thread.requestInterruption();
    QVERIFY(thread.wait(StopBound));
    QVERIFY(!thread.result);
    QVERIFY2(ftp.isCurrentError(FTPCurl::INTERRUPTED), qPrintable(ftp.errorMessage()));
    QVERIFY(!ftp.isTransientError());
}

void TestFtpStall::sessionEndedBeforeTheAnswerIsALostConnection_data()
{
    // SFTP has rows of its own, with sshd alone.
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("road");
    for (const char *road : {"mkdir", "exists", "list", "remove"})
        QTest::addRow("ftp, %s", road) << int(FTPSettings::FTP) << QString::fromLatin1(road);
}

// The FTP server ends the session cleanly (a restart) as the next operation's first command
// arrives, before any reply: a creation, a check or a listing fails as a lost connection, in
// words that say so and never as a refusal or a missing path; a removal goes on over the new
// connection that libcurl makes, and is done.
void TestFtpStall::sessionEndedBeforeTheAnswerIsALostConnection()
{
    QFETCH(int, protocol);
    QFETCH(QString, road);
    const auto kind = FTPSettings::Protocol(protocol);
    LoopbackRelay network;
    QString why;
    QVERIFY2(network.start(serverPort(kind), &why), qPrintable(why));
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(ServerSettings(kind, network.port())), qPrintable(ftp.errorMessage()));
    const QString name = QStringLiteral("ended_") + road;
    QVERIFY2(ftp.putData("ended", name + QStringLiteral("/file.txt"), true), qPrintable(ftp.errorMessage()));
    bool exists = true;
    // Looked for before: the close falls on the creation itself.
    QVERIFY2(ftp.resourceExists(name + QStringLiteral("/new/"), exists), qPrintable(ftp.errorMessage()));
    QVERIFY(!exists);

    network.closeCleanlyAfter(1, 0);
    if (road == QLatin1String("remove")) {
        QVERIFY2(ftp.removeFile(name + QStringLiteral("/file.txt")), qPrintable(ftp.errorMessage()));
        QCOMPARE(network.cleanCloses(), 1);
        QVERIFY(!QFileInfo::exists(siteFolder(kind) + QLatin1Char('/') + name + QStringLiteral("/file.txt")));
        return;
    }
    QList<VirtualFile> entries;
    bool done = false;
    if (road == QLatin1String("mkdir"))
        done = ftp.createDirectory(name + QStringLiteral("/new"));
    else if (road == QLatin1String("exists"))
        done = ftp.resourceExists(name + QStringLiteral("/other.txt"), exists);
    else
        done = ftp.list(name, entries);
    QVERIFY(!done);
    QCOMPARE(network.cleanCloses(), 1);
    const QString text = ftp.failureText();
    QVERIFY2(ftp.isTransientError(), qPrintable(ftp.errorMessage()));
    QVERIFY2(text.contains(QStringLiteral("The connection to the server was lost")), qPrintable(text));
    QVERIFY2(text.contains(ServerSettings::siteFolderName(kind) + QLatin1Char('/') + name), qPrintable(text));
}

int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QCoreApplication app(argc, argv);
    TestFtpStall test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ftpstall.moc"
