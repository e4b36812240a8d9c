/*
 * Runs the server tester end to end against servers started on this machine: plain FTP, FTPS with
 * a self-signed certificate, SFTP and a PHP web server on the FTP account's folder, so that a
 * probe written over FTP can be fetched over HTTP. The servers start once and are shared by the
 * tests, while remembered identities, callbacks and recorded questions are reset before each test.
 * Some tests call ServerTester directly and check its result mask, last error and messages; others
 * drive ServerTesterDialog and wait for its finished signal. Questions about a server's identity
 * go to an answerer hooked into DialogBase, which replies in place of a user.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "Hostkit/ServerSettings.h"
#include "Hostkit/ServerTesterConfig.h"
#include "Hostkit/Tester/ServerTester.h"
#include "Hostkit/Tester/ServerTesterDialog.h"
#include "Hostkit/Tester/ServerTrustDialog.h"
#include "fetchwire/FTP/FTPCurl.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PeerUser.h"
#include "testsupport/PhpPeer.h"
#include "testsupport/SshdPeer.h"
#include "testsupport/TestCertificateAuthority.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Threads/GenericThread.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// The server tester against vsftpd, with php -S serving the FTP account's folder as the site.
namespace {

// Shared by the FTP, FTPS and SFTP servers and the default of the settings helpers, so a test gets
// a refused login just by passing another string.
const QString Password = PeerUser::password();

// Fills the inherited settings in its constructor. It adds no data of its own, so nothing is lost
// when it is handled as its base type.
class TestFtp : public FTPSettingsSerializable
{
public:
    TestFtp(quint16 ftpPort, const QString &user, const QString &password, const QString &publicUrl,
            Protocol protocol = FTP)
    {
        mProtocol = protocol;
        mHost = QStringLiteral("127.0.0.1");
        mPort = ftpPort;
        mUser = user;
        mPassword.setValue(password);
        // The web address under which the folder written to over FTP is expected; the tester's
        // HTTP and PHP steps depend on it.
        mPublicUrl = publicUrl;
    }
};

// What the trust question showed, and on which thread.
struct TrustQuestion
{
    QString text;
    QString fingerprint;
    // Has to be recorded while the question is being answered: the checks run later, on the GUI
    // thread, and could not tell any more.
    bool onGuiThread = false;
};

} // namespace

// Qt Test calls initTestCase() first, then the other slots in the order declared here, and
// cleanupTestCase() last. A slot with a matching _data() slot runs once per row, and init() and
// cleanup() surround each of these runs. Because Q_OBJECT stands in a source file, the generated
// .moc has to be included at its end.
class TestServerTester : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void probeIsUploadedFetchedAndRemoved();
    void wrongPublicAdressFails_data();
    void wrongPublicAdressFails();
    void sourceSentBackMeansNoPhp();
    void wrongPasswordFailsTheConnection();
    void refusedLoginIsSaidInASentence_data();
    void refusedLoginIsSaidInASentence();
    void closedPortIsSaidInASentence_data();
    void closedPortIsSaidInASentence();
    void dialogRunsTheTestOnAWorkerThread_data();
    void dialogRunsTheTestOnAWorkerThread();
    void newServerIdentityIsAskedFor_data();
    void newServerIdentityIsAskedFor();
    void changedServerIdentityIsNamed_data();
    void changedServerIdentityIsNamed();
    void closingTheDialogWhileTheTestAsksRefuses_data();
    void closingTheDialogWhileTheTestAsksRefuses();
    void init();
    void cleanup();

private:
    ServerSettings secureSettings(const QString &protocol, const QString &password = Password) const;
    void answerTrustWith(int answer);
    QString presentedFingerprint(const QString &protocol) const;
    // One entry for each trust question answered through answerTrustWith(), in the order asked. It
    // is emptied by init(), so its size counts the questions of the current row alone.
    QList<TrustQuestion> mTrustQuestions;
    SshdPeer mSshd;
    VsftpdPeer mFtps;
    // Gives the paths of the FTPS server's key and certificate. initTestCase() has openssl write a
    // self-signed pair there.
    TestCertificateAuthority mSelfSigned;
    ServerSettings settings(const QString &publicUrl, const QString &password = Password) const;
    QString siteUrl() const { return mPhp.url(); }
    QStringList filesOnServer() const;

    // Holds the folders of all the servers and removes them when destroyed. Members go in reverse
    // order of declaration, so the folder disappears before mSshd and mFtps do; cleanupTestCase()
    // therefore stops the servers beforehand.
    QTemporaryDir mDir;
    // Folder of the plain FTP account and document root of the web server. The FTPS and SFTP
    // accounts have folders of their own, so filesOnServer() says nothing about uploads to them.
    QString mLogin;
    VsftpdPeer mFtp;
    PhpPeer mPhp;
};

void TestServerTester::initTestCase()
{
    // Comes first, so that locations taken from QStandardPaths are test ones and not the user's
    // own by the time init() deletes files.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_platform_servertester"));
    QVERIFY(mDir.isValid());
    QString why;
    mLogin = mDir.filePath(QStringLiteral("login"));
    // A failed check in initTestCase() keeps Qt Test from running the tests at all, so a server
    // that can't start is reported once, with its reason, and not as a series of failed tests.
    QVERIFY2(mFtp.start(VsftpdPeer::Plain, mDir.path(), mLogin, Password, nullptr, &why), qPrintable(why));
    QVERIFY2(mPhp.start(mLogin, &why), qPrintable(why));

    const QString sshd = mDir.filePath(QStringLiteral("sshd"));
    QDir().mkpath(sshd);
    QVERIFY2(mSshd.start(sshd, mDir.filePath(QStringLiteral("sftp_login")), Password, &why), qPrintable(why));
    // An FTPS server whose certificate signs itself: no authority vouches for it.
    const QString tls = mDir.filePath(QStringLiteral("ftps"));
    QVERIFY2(mSelfSigned.create(tls + QStringLiteral("/ca"), &why), qPrintable(why));
    // Runs before mFtps starts, so the server comes up with this pair. With -x509 openssl writes a
    // finished self-signed certificate and not a request, and -nodes leaves the key unencrypted,
    // so no passphrase is needed to load it. The subjectAltName matches the address the tests
    // connect to, which leaves the missing authority, and not a wrong host name, as the reason to
    // ask.
    const auto made = TestSupport::run(
        TestSupport::findProgram(QStringLiteral("openssl")),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
         QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
         QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
         QStringLiteral("-keyout"), mSelfSigned.serverKey(), QStringLiteral("-out"), mSelfSigned.serverCertificate()});
    QVERIFY2(made.exitCode == 0, made.err.constData());
    QVERIFY2(mFtps.start(VsftpdPeer::ExplicitTls, tls, tls + QStringLiteral("/login"), Password, &mSelfSigned, &why),
             qPrintable(why));
}

void TestServerTester::init()
{
    // An identity trusted in an earlier row would be accepted without a question, and the checks
    // that a file exists only after trust would see an old one. A missing file is fine: remove()
    // just returns false.
    QFile::remove(FTPCurl::knownHostsFilePath());
    QFile::remove(FTPCurl::trustedCertificatesFilePath());
    // Drops the questions an earlier test installed, so each test starts without any and has to
    // bring its own.
    FTPCurl::setHostKeyConfirmation(FTPCurl::HostKeyConfirmation());
    FTPCurl::setCertificateConfirmation(FTPCurl::CertificateConfirmation());
    HTTPCurl::setCertificateAuthorityFile(QString());
    mTrustQuestions.clear();
}

void TestServerTester::cleanup()
{
    // The answerer's lambda refers to this object or to local variables of the test that set it,
    // so it must not outlive that test. Qt Test calls cleanup() after a failed check too.
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    FTPCurl::setHostKeyConfirmation(FTPCurl::HostKeyConfirmation());
    FTPCurl::setCertificateConfirmation(FTPCurl::CertificateConfirmation());
}

void TestServerTester::cleanupTestCase()
{
    mFtps.stop();
    mSshd.stop();
    mPhp.stop();
    mFtp.stop();
}

// Points at the plain FTP server with its real port and user. The public address and the password
// are the two parts a test can make wrong.
ServerSettings TestServerTester::settings(const QString &publicUrl, const QString &password) const
{
    ServerSettings result;
    result.setFtpSettings(TestFtp(mFtp.port(), mFtp.user(), password, publicUrl));
    return result;
}

QStringList TestServerTester::filesOnServer() const
{
    // Reads the folder from disk and not over FTP, so a probe left behind shows up whatever the
    // tester reports. Subfolders and hidden files are not listed.
    return QDir(mLogin).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

void TestServerTester::probeIsUploadedFetchedAndRemoved()
{
    // The first argument is the last mandatory step, the second the last optional one, and each
    // includes the steps before it: here connection and writing are mandatory, HTTP access and PHP
    // optional. A failed mandatory step makes runTest() return 0; a failed optional one leaves the
    // mask of the steps that passed.
    ServerTester tester(settings(siteUrl()),
                        ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestWriteFiles, ServerTesterConfig::TestPhp));
    QSignalSpy infos(&tester, &ServerTester::infos);
    const int passed = tester.runTest();

    QVERIFY2(tester.isGlobalSuccess(), qPrintable(tester.errorMessage() + QLatin1Char(' ') + tester.errorDetail()));
    // The result is a mask with one flag per passed step, so comparing the whole value also
    // catches a step that is missing or one too many.
    QCOMPARE(passed, int(ServerTesterConfig::TestConnection | ServerTesterConfig::TestWriteFiles
                         | ServerTesterConfig::TestHttpAccess | ServerTesterConfig::TestPhp));
    QCOMPARE(tester.lastError(), ServerTesterConfig::NoError);
    QVERIFY(!infos.isEmpty());
    // Written, then removed over FTP.
    const QString log = mFtp.logText();
    // An empty folder alone would prove little, as it is empty as well when nothing was uploaded.
    // The log shows that this probe arrived and was then deleted.
    QVERIFY2(log.contains(QStringLiteral("STOR ") + tester.probeFileName()), qPrintable(log.right(2000)));
    QVERIFY(log.contains(QStringLiteral("DELE ") + tester.probeFileName()));
    QCOMPARE(filesOnServer(), QStringList());
    // The password never shows in what the tester reports.
    for (const QList<QVariant> &info : qAsConst(infos))
        QVERIFY(!info.first().toString().contains(Password));
}

void TestServerTester::wrongPublicAdressFails_data()
{
    QTest::addColumn<QString>("publicUrl");
    QTest::addColumn<QString>("customMessage");
    // What the web server did, after the test's sentence.
    QTest::addColumn<QString>("answer");
    // The port is picked at run time, so the expected text ends just before it.
    QTest::newRow("nothing listens") << QStringLiteral("http://127.0.0.1:%1/").arg(TestSupport::freePort()) << QString()
                                     << QStringLiteral("No web server answered at http://127.0.0.1:");
    QTest::newRow("another folder") << QStringLiteral("another/folder/") << QString()
                                    << QStringLiteral("The web server answered 404 at http://127.0.0.1:");
    QTest::newRow("custom message") << QStringLiteral("another/folder/") << QStringLiteral("Check the adress")
                                    << QString();
}

void TestServerTester::wrongPublicAdressFails()
{
    QFETCH(QString, publicUrl);
    QFETCH(QString, customMessage);
    QFETCH(QString, answer);
    // A relative folder is put behind the PHP server's address, so the request reaches a running
    // server that has no such folder and answers 404. The row with a full address keeps it and
    // reaches nobody.
    if (!publicUrl.startsWith(QLatin1String("http")))
        publicUrl = siteUrl() + publicUrl;
    // HTTP access counts as mandatory here, so its failure turns the result into 0 even though
    // connecting and writing came before it.
    ServerTesterConfig config = ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestPhp, ServerTesterConfig::TestNone);
    if (!customMessage.isEmpty())
        config.addCustomErrorMessage(ServerTesterConfig::ErrorHttpAccess, customMessage);
    ServerTester tester(settings(publicUrl), config);

    QCOMPARE(tester.runTest(), 0);
    QVERIFY(!tester.isGlobalSuccess());
    QCOMPARE(tester.lastError(), ServerTesterConfig::ErrorHttpAccess);
    const QString message = tester.errorMessage();
    if (customMessage.isEmpty()) {
        // Without a custom message the text is the step's default sentence, a space, and what the
        // web server did.
        QVERIFY2(message.startsWith(ServerTester::defaultErrorMessage(ServerTesterConfig::ErrorHttpAccess) + QLatin1Char(' ')
                                    + answer),
                 qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("CURL")), qPrintable(message));
    } else {
        // A custom message replaces the whole text, including the part about the web server's
        // answer.
        QCOMPARE(message, customMessage);
    }
    // The probe does not stay behind.
    QCOMPARE(filesOnServer(), QStringList());
}

void TestServerTester::sourceSentBackMeansNoPhp()
{
    // A server that serves .php files as text: the probe's marker is never printed.
    SL_REQUIRE_PROGRAM(python, "python3");
    // The Python server hands out the same folder the FTP server writes to, so the probe is found
    // and fetched, but its PHP code comes back unexecuted.
    const quint16 port = TestSupport::freePort();
    QProcess server;
    QString why;
    QVERIFY2(TestSupport::startServer(server, python,
                                      {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(port),
                                       QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                       QStringLiteral("--directory"), mLogin},
                                      port, &why),
             qPrintable(why));

    // HTTP access is mandatory and passes; PHP is optional and fails.
    ServerTester tester(settings(QStringLiteral("http://127.0.0.1:%1/").arg(port)),
                        ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestHttpAccess, ServerTesterConfig::TestPhp));
    const int passed = tester.runTest();
    // Stopped before the checks, because a failing QCOMPARE returns from the test at once.
    TestSupport::stopProcess(server);

    // Fetching the file is enough for HTTP access; only the PHP flag is missing. The mask is kept
    // because every mandatory step passed, yet isGlobalSuccess() is false as soon as an optional
    // one fails.
    QCOMPARE(passed, int(ServerTesterConfig::TestConnection | ServerTesterConfig::TestWriteFiles
                         | ServerTesterConfig::TestHttpAccess));
    QVERIFY(!tester.isGlobalSuccess());
    QCOMPARE(tester.lastError(), ServerTesterConfig::ErrorPhpNotActive);
    QCOMPARE(filesOnServer(), QStringList());
}

void TestServerTester::wrongPasswordFailsTheConnection()
{
    ServerTester tester(settings(siteUrl(), QStringLiteral("not the password")),
                        ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestWriteFiles, ServerTesterConfig::TestPhp));
    QCOMPARE(tester.runTest(), 0);
    QCOMPARE(tester.lastError(), ServerTesterConfig::ErrorConnection);
    // The FTP server keeps running through all the tests and earlier ones do upload, so the check
    // looks for this tester's probe name and not for just any STOR.
    QVERIFY(!mFtp.logText().contains(QStringLiteral("STOR ") + tester.probeFileName()));
}

void TestServerTester::refusedLoginIsSaidInASentence_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::newRow("ftp") << QStringLiteral("ftp");
    QTest::newRow("ftps") << QStringLiteral("ftps");
    QTest::newRow("sftp") << QStringLiteral("sftp");
}

// The test's window says that the server refused the user name or the password, in words, and
// shows none of the transfer library's codes.
void TestServerTester::refusedLoginIsSaidInASentence()
{
    QFETCH(QString, protocol);
    // init() has removed all remembered identities, so the FTPS and SFTP servers are unknown and
    // raise a question before the login. It has to be accepted, or the run would end with the
    // refused identity and not with the refused password. Plain FTP asks nothing.
    answerTrustWith(QDialog::Accepted);
    const QString wrong = QStringLiteral("not the password");
    const ServerSettings server =
        protocol == QLatin1String("ftp") ? settings(siteUrl(), wrong) : secureSettings(protocol, wrong);
    ServerTesterDialog dialog(nullptr, server,
                              ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestWriteFiles,
                                                                  ServerTesterConfig::TestPhp));
    // Created before the test starts, so the signal can't be missed. Its wait() runs the event
    // loop, which the worker thread needs for its questions to be shown on this thread, and gives
    // up after 60 seconds.
    QSignalSpy finished(&dialog, &ServerTesterDialog::testFinished);
    dialog.show();
    dialog.startTest();
    QVERIFY(finished.wait(60000));

    const QString sentence = QStringLiteral("The server 127.0.0.1 refused the user name or the password: check them in "
                                            "the connection settings.");
    QCOMPARE(dialog.errorMessage(), sentence);
    // The widgets are looked up by object name, so these names have to match those the dialog
    // gives them.
    const QString shown = dialog.findChild<QPlainTextEdit *>(QStringLiteral("text_infos"))->toPlainText();
    QVERIFY2(shown.contains(sentence), qPrintable(shown));
    for (const QString &code : {QStringLiteral("CURL"), QStringLiteral("(67)"), QStringLiteral("Login denied")})
        QVERIFY2(!shown.contains(code), qPrintable(shown));
    // The result under the steps shows whole once laid out.
    QCoreApplication::processEvents();
    auto *result = dialog.findChild<QLabel *>(QStringLiteral("label_result"));
    QCOMPARE(result->text(), sentence);
    // heightForWidth() is the height the wrapped text needs at the label's present width. If the
    // sentence needs 34 pixels on two lines, a label 34 high passes and one 17 high, which would
    // cut off the second line, fails.
    QVERIFY2(result->height() >= result->heightForWidth(result->width()),
             qPrintable(QStringLiteral("%1 < %2").arg(result->height()).arg(result->heightForWidth(result->width()))));
    // The protocol is part of the picture's name, so the rows don't overwrite each other's file in
    // the working directory.
    QVERIFY(dialog.grab().save(QDir::current().absoluteFilePath(QStringLiteral("servertester_refused_login_%1.png").arg(protocol))));
}

void TestServerTester::closedPortIsSaidInASentence_data()
{
    // Shares the rows of the refused login test, so a protocol added there is tested here too. It
    // then also needs a branch in the test, which takes any unknown name for SFTP.
    refusedLoginIsSaidInASentence_data();
}

// Nothing listens at the port: the verdict and the steps say so in a sentence, without blaming
// the login and without the transfer library's words, which go to the log.
void TestServerTester::closedPortIsSaidInASentence()
{
    QFETCH(QString, protocol);
    const quint16 port = TestSupport::freePort();
    ServerSettings server;
    const FTPSettings::Protocol kind = protocol == QLatin1String("ftp")    ? FTPSettings::FTP
                                       : protocol == QLatin1String("ftps") ? FTPSettings::FTPS_EXPLICIT
                                                                           : FTPSettings::SFTP;
    // The plain FTP user and the right password serve for all three protocols: the connection
    // fails before a login, and before a server could show an identity, so no answerer is needed
    // either.
    server.setFtpSettings(TestFtp(port, mFtp.user(), Password, siteUrl(), kind));
    ServerTesterDialog dialog(nullptr, server,
                              ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestWriteFiles,
                                                                  ServerTesterConfig::TestPhp));
    QSignalSpy finished(&dialog, &ServerTesterDialog::testFinished);
    // Has to exist before the test starts in order to catch the connection error, which is checked
    // in the log further down.
    LogCapture capture;
    dialog.show();
    dialog.startTest();
    QVERIFY(finished.wait(60000));

    const QString sentence = QStringLiteral("No server answers at 127.0.0.1 on port %1: check the server's address and "
                                            "port, and that the server runs.")
                                 .arg(port);
    QCOMPARE(dialog.errorMessage(), sentence);
    QCoreApplication::processEvents();
    const QString result = dialog.findChild<QLabel *>(QStringLiteral("label_result"))->text();
    const QString shown = dialog.findChild<QPlainTextEdit *>(QStringLiteral("text_infos"))->toPlainText();
    QCOMPARE(result, sentence);
    QVERIFY2(shown.contains(sentence), qPrintable(shown));
    // Pieces of the library's own error text, its timing included, and of a hint about the login,
    // which would mislead when no server was reached.
    for (const QString &words : {QStringLiteral("CURL"), QStringLiteral("Couldn't connect"), QStringLiteral(" ms"),
                                 QStringLiteral("the user and the password")}) {
        QVERIFY2(!shown.contains(words), qPrintable(shown));
        QVERIFY2(!result.contains(words), qPrintable(result));
    }
    QVERIFY2(capture.contains(QStringLiteral("Couldn't connect to server")), qPrintable(capture.texts().join(QLatin1Char('\n'))));
    QVERIFY(dialog.grab().save(QDir::current().absoluteFilePath(QStringLiteral("servertester_closed_port_%1.png").arg(protocol))));
}

void TestServerTester::dialogRunsTheTestOnAWorkerThread_data()
{
    QTest::addColumn<bool>("rightAdress");
    QTest::newRow("right adress") << true;
    QTest::newRow("wrong adress") << false;
}

void TestServerTester::dialogRunsTheTestOnAWorkerThread()
{
    QFETCH(bool, rightAdress);
    ServerTesterConfig config = ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestWriteFiles,
                                                                    ServerTesterConfig::TestPhp);
    // Set in both rows: with the right address it must stay unused and errorMessage() empty, with
    // the wrong one it must appear alone.
    config.addCustomErrorMessage(ServerTesterConfig::ErrorHttpAccess, QStringLiteral("Custom adress message"));
    ServerTesterDialog dialog(nullptr, settings(rightAdress ? siteUrl() : siteUrl() + QStringLiteral("nowhere/")),
                              config);
    QSignalSpy finished(&dialog, &ServerTesterDialog::testFinished);
    dialog.startTest();
    // startTest() has to return while the test is still going, as the window could not react
    // otherwise.
    QVERIFY(dialog.isRunning());
    QVERIFY(finished.wait(60000));
    // The signal's first argument is the overall success. It has to agree with
    // isGlobalTestSuccess(), although HTTP access is only an optional step here.
    QCOMPARE(finished.first().first().toBool(), rightAdress);
    QCOMPARE(dialog.isGlobalTestSuccess(), rightAdress);
    QCOMPARE(dialog.errorMessage(), rightAdress ? QString() : QStringLiteral("Custom adress message"));
    QCOMPARE(filesOnServer(), QStringList());
}

// Any name but "sftp" gives explicit FTPS. The public address is still the site of the plain FTP
// folder, so a probe uploaded to these servers could not be fetched from it. That is why callers
// either stop after the writing step or expect the connection to fail.
ServerSettings TestServerTester::secureSettings(const QString &protocol, const QString &password) const
{
    const bool sftp = protocol == QLatin1String("sftp");
    ServerSettings result;
    result.setFtpSettings(TestFtp(sftp ? mSshd.port() : mFtps.port(), sftp ? mSshd.user() : mFtps.user(), password,
                                  siteUrl(), sftp ? FTPSettings::SFTP : FTPSettings::FTPS_EXPLICIT));
    return result;
}

// Replies to trust questions in place of a user, with the same answer each time, and notes what
// each one showed. It holds until cleanup() or until another answerer is set.
void TestServerTester::answerTrustWith(int answer)
{
    DialogBase::setTestAnswerer([this, answer](QDialog &dialog) {
        auto *question = qobject_cast<ServerTrustDialog *>(&dialog);
        // Any other dialog is rejected and not recorded, so it can't be counted as a trust
        // question. The cast gives both return statements the type int, from which the lambda's
        // return type is deduced.
        if (!question)
            return int(QDialog::Rejected);
        mTrustQuestions << TrustQuestion{question->shownText(), question->fingerprint(),
                                         QThread::currentThread() == qApp->thread()};
        return answer;
    });
}

// Gets the expected fingerprint from the server's own key or certificate and not from the tester,
// so the two can be compared as independent values.
QString TestServerTester::presentedFingerprint(const QString &protocol) const
{
    if (protocol == QLatin1String("sftp"))
        return QStringLiteral("SHA256:") + mSshd.hostKeySha256();
    const auto shown = TestSupport::run(TestSupport::findProgram(QStringLiteral("openssl")),
                                        {QStringLiteral("x509"), QStringLiteral("-in"), mSelfSigned.serverCertificate(),
                                         QStringLiteral("-noout"), QStringLiteral("-fingerprint"), QStringLiteral("-sha256")});
    // openssl prints a line such as "sha256 Fingerprint=AB:CD:EF". The part after the equals sign
    // is taken and the line end trimmed, which leaves "AB:CD:EF".
    return QString::fromLatin1(shown.out).section(QLatin1Char('='), 1).trimmed();
}

void TestServerTester::newServerIdentityIsAskedFor_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("trusted");
    // Text the question must contain: the type of the key for SFTP, the reason for the distrust
    // for FTPS.
    QTest::addColumn<QString>("shown");
    // The dialog's expected error message; it is empty where the identity is trusted, because the
    // run then succeeds.
    QTest::addColumn<QString>("headline");
    QTest::newRow("sftp key trusted") << QStringLiteral("sftp") << true << QStringLiteral("ssh-ed25519") << QString();
    QTest::newRow("sftp key refused") << QStringLiteral("sftp") << false << QStringLiteral("ssh-ed25519")
                                      << QStringLiteral("The connection was refused because the key of the SFTP "
                                                        "server 127.0.0.1 was not trusted.");
    QTest::newRow("ftps certificate trusted") << QStringLiteral("ftps") << true << QStringLiteral("it is self-signed")
                                              << QString();
    QTest::newRow("ftps certificate refused")
        << QStringLiteral("ftps") << false << QStringLiteral("it is self-signed")
        << QStringLiteral("The connection was refused because the certificate of the FTPS server 127.0.0.1 "
                          "can't be verified and was not trusted.");
}

void TestServerTester::newServerIdentityIsAskedFor()
{
    QFETCH(QString, protocol);
    QFETCH(bool, trusted);
    QFETCH(QString, shown);
    QFETCH(QString, headline);
    answerTrustWith(trusted ? QDialog::Accepted : QDialog::Rejected);
    const ServerTesterConfig config =
        ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestWriteFiles, ServerTesterConfig::TestNone);

    // The test runs on its worker thread; the question comes up on the GUI thread.
    ServerTesterDialog dialog(nullptr, secureSettings(protocol), config);
    QSignalSpy finished(&dialog, &ServerTesterDialog::testFinished);
    dialog.startTest();
    QVERIFY(finished.wait(60000));
    // Exactly one question per run: a refusal must not lead to a second attempt that asks again.
    QCOMPARE(mTrustQuestions.size(), 1);
    QVERIFY(mTrustQuestions.first().onGuiThread);
    QCOMPARE(mTrustQuestions.first().fingerprint, presentedFingerprint(protocol));
    QVERIFY2(mTrustQuestions.first().text.contains(shown), qPrintable(mTrustQuestions.first().text));
    QCOMPARE(dialog.isGlobalTestSuccess(), trusted);
    QCOMPARE(dialog.errorMessage(), headline);
    const QString stored = protocol == QLatin1String("sftp") ? FTPCurl::knownHostsFilePath()
                                                               : FTPCurl::trustedCertificatesFilePath();
    // init() removed this file, so it can only come from this run. Trusting has to create it and
    // refusing must leave nothing behind.
    QCOMPARE(QFileInfo::exists(stored), trusted);
    if (!trusted)
        return;

    // Trusted once, used from then on without a question.
    dialog.startTest();
    QVERIFY(finished.wait(60000));
    // The spy still holds the first run's signal, so the second result is the last entry. That the
    // number of questions stays at one shows that the stored identity was used.
    QCOMPARE(finished.last().first().toBool(), true);
    QCOMPARE(mTrustQuestions.size(), 1);
}

void TestServerTester::changedServerIdentityIsNamed_data()
{
    QTest::addColumn<QString>("protocol");
    // Only the beginning of the message; the fingerprint that follows depends on the key or
    // certificate made for this run and is checked separately.
    QTest::addColumn<QString>("headline");
    QTest::newRow("sftp key") << QStringLiteral("sftp")
                              << QStringLiteral("The identity of the server 127.0.0.1 has changed since the last "
                                                "connection");
    QTest::newRow("ftps certificate") << QStringLiteral("ftps")
                                      << QStringLiteral("The certificate of the server 127.0.0.1 has changed since "
                                                        "it was trusted");
}

void TestServerTester::changedServerIdentityIsNamed()
{
    QFETCH(QString, protocol);
    QFETCH(QString, headline);
    // What was trusted for the server before is not what it shows now.
    if (protocol == QLatin1String("sftp")) {
        // ssh-keygen asks before it overwrites an existing key file, and nobody is there to
        // answer, so an old one is removed first.
        const QString other = mDir.filePath(QStringLiteral("other_key"));
        QFile::remove(other);
        const auto made = TestSupport::run(QStringLiteral("ssh-keygen"),
                                           {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                            QStringLiteral("-N"), QString(), QStringLiteral("-f"), other});
        QVERIFY2(made.exitCode == 0, made.err.constData());
        // A public key file holds the type, the key and a comment. From "ssh-ed25519 AAAA me@host"
        // the first two fields are kept, "ssh-ed25519 AAAA", which also drops the line end that is
        // added again below. The type is the one the server uses, so the entry stands for a
        // changed key and not for one of another kind.
        const QByteArray key = TestSupport::readFile(other + QStringLiteral(".pub")).split(' ').mid(0, 2).join(' ');
        // The known_hosts format puts the host in brackets when a port is given. The entry must
        // carry the server's actual port, or the server would count as new and not as changed.
        QVERIFY(TestSupport::writeFile(FTPCurl::knownHostsFilePath(),
                                       QStringLiteral("[127.0.0.1]:%1 ").arg(mSshd.port()).toUtf8() + key + '\n'));
    } else {
        // One line with host, port and fingerprint. The made-up fingerprint is 31 times "AB:" plus
        // a last "AB", so 32 pairs, the length of a SHA-256 value, and differs from that of the
        // real certificate.
        QVERIFY(TestSupport::writeFile(FTPCurl::trustedCertificatesFilePath(),
                                       QStringLiteral("127.0.0.1:%1 %2\n")
                                           .arg(mFtps.port())
                                           .arg(QStringLiteral("AB:").repeated(31) + QStringLiteral("AB"))
                                           .toUtf8()));
    }
    // Would accept any question, so the refusal expected below can't come from the answer.
    answerTrustWith(QDialog::Accepted);
    // The tester runs here without its dialog, and init() has cleared the confirmations, so they
    // are installed by hand. Without them the empty list of questions at the end would prove
    // nothing.
    ServerTrustDialog::installQuestions();

    ServerTester tester(secureSettings(protocol),
                        ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestWriteFiles, ServerTesterConfig::TestNone));
    QCOMPARE(tester.runTest(), 0);
    QCOMPARE(tester.lastError(), ServerTesterConfig::ErrorConnection);
    QVERIFY2(tester.errorMessage().startsWith(headline), qPrintable(tester.errorMessage()));
    // What the server shows now, to compare with what its host says.
    QVERIFY2(tester.errorMessage().contains(presentedFingerprint(protocol).remove(QStringLiteral("SHA256:"))),
             qPrintable(tester.errorMessage()));
    // Only the hash itself is compared, without the prefix of the SSH form. A certificate's
    // fingerprint has no such prefix and stays as it is.
    QVERIFY2(tester.errorDetail().contains(presentedFingerprint(protocol).remove(QStringLiteral("SHA256:"))),
             qPrintable(tester.errorDetail()));
    // Refused without a question.
    QVERIFY(mTrustQuestions.isEmpty());
}

void TestServerTester::closingTheDialogWhileTheTestAsksRefuses_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::newRow("sftp key") << QStringLiteral("sftp");
    QTest::newRow("ftps certificate") << QStringLiteral("ftps");
}

// The dialog waits for its test when it goes while the test waits for the question's answer.
void TestServerTester::closingTheDialogWhileTheTestAsksRefuses()
{
    QFETCH(QString, protocol);
    const ServerTesterConfig config =
        ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestWriteFiles, ServerTesterConfig::TestNone);
    // Created on the heap because the answerer deletes it in the middle of the run; the QPointer
    // turns null when that happens and so tells the test that the dialog is gone.
    QPointer<ServerTesterDialog> dialog = new ServerTesterDialog(nullptr, secureSettings(protocol), config);
    QPointer<GenericThread> thread;
    int questions = 0;
    // Captures the local variables by reference; cleanup() removes the answerer once the test is
    // over.
    DialogBase::setTestAnswerer([&](QDialog &shown) {
        if (!qobject_cast<ServerTrustDialog *>(&shown))
            return int(QDialog::Rejected);
        ++questions;
        // Looked up before the delete, while the dialog still has its children.
        thread = dialog->findChild<GenericThread *>();
        // The worker is waiting for this very answer, so the dialog's destructor has to release it
        // and let the thread end. If it only waited for the thread, both would block for good.
        delete dialog;
        // Says yes after the dialog is gone, the hardest case: the answer must still count as a
        // refusal.
        return int(QDialog::Accepted);
    });
    dialog->startTest();
    // Keeps handling events, which lets the question appear and the answerer run, until the dialog
    // is deleted or 60 seconds have passed.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), 60000);

    QCOMPARE(questions, 1);
    // The thread was a child of the dialog, so it must not have outlived it.
    QVERIFY(thread.isNull());
    // The late "trust" reached nobody: nothing was remembered.
    QVERIFY(!QFileInfo::exists(FTPCurl::knownHostsFilePath()));
    // Both files are checked for either protocol, as init() removed both before the row.
    QVERIFY(!QFileInfo::exists(FTPCurl::trustedCertificatesFilePath()));
}

// libcurl is set up before the application, as the program does.
int main(int argc, char **argv)
{
    // Local objects are destroyed in reverse order, so the test object and the application are
    // gone before this one is.
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    TestServerTester test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_servertester.moc"
