#include "fetchwire/Frame/FetchwireInitializer.h"
#include "Hostkit/ServerSettings.h"
#include "Hostkit/ServerTesterConfig.h"
#include "Hostkit/Tester/ServerTester.h"
#include "Hostkit/Tester/ServerTesterDialog.h"
#include "testsupport/PeerUser.h"
#include "testsupport/PhpPeer.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The server tester against vsftpd, with php -S serving the FTP account's folder as the site.
namespace {

const QString Password = PeerUser::password();

class TestFtp : public FTPSettingsSerializable
{
public:
    TestFtp(quint16 ftpPort, const QString &user, const QString &password, const QString &publicUrl)
    {
        mProtocol = FTP;
        mHost = QStringLiteral("127.0.0.1");
        mPort = ftpPort;
        mUser = user;
        mPassword.setValue(password);
        mPublicUrl = publicUrl;
    }
};

} // namespace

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
    void dialogRunsTheTestOnAWorkerThread_data();
    void dialogRunsTheTestOnAWorkerThread();

private:
    ServerSettings settings(const QString &publicUrl, const QString &password = Password) const;
    QString siteUrl() const { return mPhp.url(); }
    QStringList filesOnServer() const;

    QTemporaryDir mDir;
    QString mLogin;
    VsftpdPeer mFtp;
    PhpPeer mPhp;
};

void TestServerTester::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_platform_servertester"));
    QVERIFY(mDir.isValid());
    QString why;
    mLogin = mDir.filePath(QStringLiteral("login"));
    QVERIFY2(mFtp.start(VsftpdPeer::Plain, mDir.path(), mLogin, Password, nullptr, &why), qPrintable(why));
    QVERIFY2(mPhp.start(mLogin, &why), qPrintable(why));
}

void TestServerTester::cleanupTestCase()
{
    mPhp.stop();
    mFtp.stop();
}

ServerSettings TestServerTester::settings(const QString &publicUrl, const QString &password) const
{
    ServerSettings result;
    result.setFtpSettings(TestFtp(mFtp.port(), mFtp.user(), password, publicUrl));
    return result;
}

QStringList TestServerTester::filesOnServer() const
{
    return QDir(mLogin).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

void TestServerTester::probeIsUploadedFetchedAndRemoved()
{
    ServerTester tester(settings(siteUrl()),
                        ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestWriteFiles, ServerTesterConfig::TestPhp));
    QSignalSpy infos(&tester, &ServerTester::infos);
    const int passed = tester.runTest();

    QVERIFY2(tester.isGlobalSuccess(), qPrintable(tester.errorMessage() + QLatin1Char(' ') + tester.errorDetail()));
    QCOMPARE(passed, int(ServerTesterConfig::TestConnection | ServerTesterConfig::TestWriteFiles
                         | ServerTesterConfig::TestHttpAccess | ServerTesterConfig::TestPhp));
    QCOMPARE(tester.lastError(), ServerTesterConfig::NoError);
    QVERIFY(!infos.isEmpty());
    // Written, then removed over FTP.
    const QString log = mFtp.logText();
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
    QTest::newRow("nothing listens") << QStringLiteral("http://127.0.0.1:%1/").arg(TestSupport::freePort()) << QString();
    QTest::newRow("another folder") << QStringLiteral("another/folder/") << QString();
    QTest::newRow("custom message") << QStringLiteral("another/folder/") << QStringLiteral("Check the adress");
}

void TestServerTester::wrongPublicAdressFails()
{
    QFETCH(QString, publicUrl);
    QFETCH(QString, customMessage);
    if (!publicUrl.startsWith(QLatin1String("http")))
        publicUrl = siteUrl() + publicUrl;
    ServerTesterConfig config = ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestPhp, ServerTesterConfig::TestNone);
    if (!customMessage.isEmpty())
        config.addCustomErrorMessage(ServerTesterConfig::ErrorHttpAccess, customMessage);
    ServerTester tester(settings(publicUrl), config);

    QCOMPARE(tester.runTest(), 0);
    QVERIFY(!tester.isGlobalSuccess());
    QCOMPARE(tester.lastError(), ServerTesterConfig::ErrorHttpAccess);
    const QString expected = customMessage.isEmpty()
                                 ? ServerTester::defaultErrorMessage(ServerTesterConfig::ErrorHttpAccess)
                                 : customMessage;
    QCOMPARE(tester.errorMessage(), expected);
    // The probe does not stay behind.
    QCOMPARE(filesOnServer(), QStringList());
}

void TestServerTester::sourceSentBackMeansNoPhp()
{
    // A server that serves .php files as text: the probe's marker is never printed.
    SL_REQUIRE_PROGRAM(python, "python3");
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
    TestSupport::stopProcess(server);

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
    QVERIFY(!mFtp.logText().contains(QStringLiteral("STOR ") + tester.probeFileName()));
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
    config.addCustomErrorMessage(ServerTesterConfig::ErrorHttpAccess, QStringLiteral("Custom adress message"));
    ServerTesterDialog dialog(nullptr, settings(rightAdress ? siteUrl() : siteUrl() + QStringLiteral("nowhere/")),
                              config);
    QSignalSpy finished(&dialog, &ServerTesterDialog::testFinished);
    dialog.startTest();
    QVERIFY(dialog.isRunning());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), rightAdress);
    QCOMPARE(dialog.isGlobalTestSuccess(), rightAdress);
    QCOMPARE(dialog.errorMessage(), rightAdress ? QString() : QStringLiteral("Custom adress message"));
    QCOMPARE(filesOnServer(), QStringList());
}

// libcurl is set up before the application, as the program does.
int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    TestServerTester test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_servertester.moc"
