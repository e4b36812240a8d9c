#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/FTP/FTPCurl.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "testsupport/PeerUser.h"
#include "testsupport/TestCertificateAuthority.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <curl/curl.h>

#include <sys/stat.h>

// What the client sends to an FTP server, read from vsftpd's protocol log.
namespace {

const QString Password = QStringLiteral("p@ss:w%rd/1");

class ServerSettings : public FTPSettings
{
public:
    ServerSettings(Protocol protocol, quint16 port, bool passive, const QString &folder = QString(),
                   const QString &subFolder = QString())
    {
        mFtpFolder = folder;
        mPublicSubFolder = subFolder;
        mProtocol = protocol;
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mPassiveMode = passive;
        mUser = PeerUser::name();
        mPassword.setValue(Password);
    }
};

// The commands of the log, in order, without the server's answers.
QStringList commandsIn(const QString &log)
{
    static const QRegularExpression command(QStringLiteral("FTP command: Client \"[^\"]*\", \"(.*)\"$"));
    QStringList commands;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = command.match(line);
        if (match.hasMatch())
            commands << match.captured(1);
    }
    return commands;
}

int modeOf(const QString &path)
{
    struct stat info = {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

class TestFtpVsftpd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondExistenceCheckSendsNothing();
    void putFileCreatesOnlyMissingFolders();
    void commandsNameTheLoginFolderAfterTransfers();
    void uploadsBetweenFoldersSendNoCwd();
    void relativePathsLieUnderTheSiteFolder();
    void activeMode();
    void tlsServerMustBeTrusted_data();
    void tlsServerMustBeTrusted();

private:
    QStringList commandsSince(int &seen) const;

    QTemporaryDir mDir;
    TestCertificateAuthority mCa;
    VsftpdPeer mServer;
    QString mLogin;
};

void TestFtpVsftpd::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_fetchwire_ftp_vsftpd"));
    QVERIFY(mDir.isValid());
    QString why;
    QVERIFY2(mCa.create(mDir.filePath(QStringLiteral("ca")), &why), qPrintable(why));
    mLogin = mDir.filePath(QStringLiteral("login"));
    QVERIFY2(mServer.start(VsftpdPeer::Plain, mDir.path(), mLogin, Password, nullptr, &why), qPrintable(why));
}

QStringList TestFtpVsftpd::commandsSince(int &seen) const
{
    const QStringList all = commandsIn(mServer.logText());
    const QStringList fresh = all.mid(seen);
    seen = all.size();
    return fresh;
}

void TestFtpVsftpd::secondExistenceCheckSendsNothing()
{
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(ServerSettings(FTPSettings::FTP, mServer.port(), true)),
             qPrintable(ftp.errorMessage()));
    QString why;
    QVERIFY2(PeerUser::prepareFolder(mLogin + QStringLiteral("/known"), &why), qPrintable(why));
    int seen = 0;
    commandsSince(seen);

    bool exists = false;
    QVERIFY(ftp.resourceExists(QStringLiteral("known/"), exists));
    QVERIFY(exists);
    QVERIFY(!commandsSince(seen).isEmpty());
    QVERIFY(ftp.resourceExists(QStringLiteral("known/"), exists));
    QVERIFY(exists);
    // Written without its final slash, the folder uses the same entry.
    QVERIFY(ftp.resourceExists(QStringLiteral("known"), exists));
    QVERIFY(exists);
    QCOMPARE(commandsSince(seen), QStringList());

    // What the client uploaded itself is known to exist.
    QVERIFY(ftp.putData("u", QStringLiteral("known/u.txt"), false));
    commandsSince(seen);
    QVERIFY(ftp.resourceExists(QStringLiteral("known/u.txt"), exists));
    QVERIFY(exists);
    QCOMPARE(commandsSince(seen), QStringList());
}

void TestFtpVsftpd::putFileCreatesOnlyMissingFolders()
{
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(ServerSettings(FTPSettings::FTP, mServer.port(), true)),
             qPrintable(ftp.errorMessage()));
    QString why;
    QVERIFY2(PeerUser::prepareFolder(mLogin + QStringLiteral("/a"), &why), qPrintable(why));
    const QString local = mDir.filePath(QStringLiteral("c.txt"));
    QVERIFY(TestSupport::writeFile(local, "c"));
    ftp.setFolderPermissions(0750);
    int seen = 0;
    commandsSince(seen);

    QVERIFY2(ftp.putFile(local, QStringLiteral("a/b/c.txt"), true), qPrintable(ftp.errorMessage()));
    const QStringList sent = commandsSince(seen);
    QCOMPARE(sent.filter(QStringLiteral("MKD")), QStringList({QStringLiteral("MKD a/b")}));
    const int made = sent.indexOf(QStringLiteral("MKD a/b"));
    const int changed = sent.indexOf(QStringLiteral("SITE CHMOD 0750 a/b"));
    const int stored = sent.indexOf(QStringLiteral("STOR a/b/c.txt"));
    QVERIFY2(made >= 0 && changed > made && stored > changed, qPrintable(sent.join(QLatin1Char('\n'))));
    QCOMPARE(modeOf(mLogin + QStringLiteral("/a/b")), 0750);
    QCOMPARE(TestSupport::readFile(mLogin + QStringLiteral("/a/b/c.txt")), QByteArray("c"));
}

void TestFtpVsftpd::commandsNameTheLoginFolderAfterTransfers()
{
    // A download leaves the connection in the folder of its file. The folder created next is
    // known to be missing and its parent to exist, so its command is the first thing sent:
    // it must still name the folder from the login folder.
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(ServerSettings(FTPSettings::FTP, mServer.port(), true)),
             qPrintable(ftp.errorMessage()));
    QVERIFY(ftp.putData("f", QStringLiteral("x/y/f.txt"), true));
    QVERIFY(ftp.putData("g", QStringLiteral("x/y/z/g.txt"), true));
    QVERIFY2(ftp.removeResource(QStringLiteral("x/y/z")), qPrintable(ftp.errorMessage()));
    QByteArray data;
    QVERIFY(ftp.getData(QStringLiteral("x/y/f.txt"), data));
    int seen = 0;
    commandsSince(seen);

    QVERIFY2(ftp.createDirectory(QStringLiteral("x/y/z")), qPrintable(ftp.errorMessage()));
    QCOMPARE(commandsSince(seen).filter(QStringLiteral("MKD")), QStringList({QStringLiteral("MKD x/y/z")}));
    QVERIFY(QFileInfo(mLogin + QStringLiteral("/x/y/z")).isDir());
    QVERIFY(!QFileInfo::exists(mLogin + QStringLiteral("/x/y/x")));
}

// Uploads name their file from the login folder: going back and forth between folders costs
// no CWD, even after a listing left the connection in another folder.
void TestFtpVsftpd::uploadsBetweenFoldersSendNoCwd()
{
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(ServerSettings(FTPSettings::FTP, mServer.port(), true)),
             qPrintable(ftp.errorMessage()));
    QVERIFY(ftp.createDirectory(QStringLiteral("p/q")));
    QVERIFY(ftp.createDirectory(QStringLiteral("r")));
    int seen = 0;
    commandsSince(seen);

    const QStringList names = {QStringLiteral("p/1.txt"), QStringLiteral("r/2.txt"), QStringLiteral("p/q/3.txt"),
                               QStringLiteral("4.txt"), QStringLiteral("r/5.txt")};
    QStringList stored;
    for (const QString &name : names) {
        QVERIFY2(ftp.putData(name.toUtf8(), name, true), qPrintable(ftp.errorMessage()));
        stored << QStringLiteral("STOR ") + name;
    }
    const QStringList sent = commandsSince(seen);
    QCOMPARE(sent.filter(QStringLiteral("CWD")), QStringList());
    QCOMPARE(sent.filter(QStringLiteral("STOR")), stored);
    for (const QString &name : names)
        QCOMPARE(TestSupport::readFile(mLogin + QLatin1Char('/') + name), name.toUtf8());

    QList<VirtualFile> entries;
    QVERIFY(ftp.list(QStringLiteral("p/q"), entries));
    QVERIFY(ftp.putData("6", QStringLiteral("6.txt"), true));
    QCOMPARE(TestSupport::readFile(mLogin + QStringLiteral("/6.txt")), QByteArray("6"));
    QVERIFY(!QFileInfo::exists(mLogin + QStringLiteral("/p/q/6.txt")));
}

void TestFtpVsftpd::relativePathsLieUnderTheSiteFolder()
{
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(ServerSettings(FTPSettings::FTP, mServer.port(), true, QStringLiteral("www"),
                                         QStringLiteral("pub/"))),
             qPrintable(ftp.errorMessage()));
    int seen = 0;
    commandsSince(seen);
    QVERIFY2(ftp.putData("x", QStringLiteral("x.txt"), true), qPrintable(ftp.errorMessage()));
    QCOMPARE(commandsSince(seen).filter(QStringLiteral("MKD")),
             QStringList({QStringLiteral("MKD www"), QStringLiteral("MKD www/pub")}));
    QCOMPARE(TestSupport::readFile(mLogin + QStringLiteral("/www/pub/x.txt")), QByteArray("x"));

    // Doubled and final slashes fold away; a path from the root ignores the site folder.
    QVERIFY(ftp.createDirectory(QStringLiteral("a//b/")));
    QVERIFY(QFileInfo(mLogin + QStringLiteral("/www/pub/a/b")).isDir());
    QVERIFY(ftp.putData("r", QStringLiteral("/rooted.txt"), false));
    QCOMPARE(TestSupport::readFile(mLogin + QStringLiteral("/rooted.txt")), QByteArray("r"));
    QList<VirtualFile> entries;
    QVERIFY(ftp.list(QStringLiteral("a"), entries));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().name(), QStringLiteral("/./www/pub/a/b/"));
}

void TestFtpVsftpd::activeMode()
{
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(ServerSettings(FTPSettings::FTP, mServer.port(), false)),
             qPrintable(ftp.errorMessage()));
    int seen = 0;
    commandsSince(seen);
    QVERIFY2(ftp.putData("active", QStringLiteral("act/ive.txt"), true), qPrintable(ftp.errorMessage()));
    QByteArray data;
    QVERIFY(ftp.getData(QStringLiteral("act/ive.txt"), data));
    QCOMPARE(data, QByteArray("active"));
    QList<VirtualFile> entries;
    QVERIFY(ftp.list(QStringLiteral("act"), entries));
    QCOMPARE(entries.size(), 1);
    const QStringList sent = commandsSince(seen);
    QVERIFY2(!sent.filter(QRegularExpression(QStringLiteral("^E?PRT "))).isEmpty(),
             qPrintable(sent.join(QLatin1Char('\n'))));
    QVERIFY(sent.filter(QStringLiteral("PASV")).isEmpty());
    QVERIFY(sent.contains(QStringLiteral("LIST -a")));
}

Q_DECLARE_METATYPE(FTPSettings::Protocol)

void TestFtpVsftpd::tlsServerMustBeTrusted_data()
{
    QTest::addColumn<FTPSettings::Protocol>("protocol");
    QTest::addColumn<int>("mode");
    QTest::newRow("explicit") << FTPSettings::FTPS_EXPLICIT << int(VsftpdPeer::ExplicitTls);
    QTest::newRow("implicit") << FTPSettings::FTPS_IMPLICIT << int(VsftpdPeer::ImplicitTls);
}

void TestFtpVsftpd::tlsServerMustBeTrusted()
{
    QFETCH(FTPSettings::Protocol, protocol);
    QFETCH(int, mode);
    const QString work = mDir.filePath(QStringLiteral("tls%1").arg(mode));
    QDir().mkpath(work);
    VsftpdPeer server;
    QString why;
    const QString login = work + QStringLiteral("/login");
    QVERIFY2(server.start(VsftpdPeer::Mode(mode), work, login, Password, &mCa, &why), qPrintable(why));
    const ServerSettings settings(protocol, server.port(), true);

    // A certificate that no trusted authority signed is refused.
    HTTPCurl::setCertificateAuthorityFile(QString());
    FTPCurl untrusted;
    QVERIFY(!untrusted.initHost(settings));
    QVERIFY2(untrusted.isCurrentError(CURLE_PEER_FAILED_VERIFICATION), qPrintable(untrusted.errorMessage()));

    HTTPCurl::setCertificateAuthorityFile(mCa.caCertificate());
    FTPCurl trusted;
    QVERIFY2(trusted.initHost(settings), qPrintable(trusted.errorMessage()));
    QVERIFY(trusted.putData("secret", QStringLiteral("s.txt"), false));
    QCOMPARE(TestSupport::readFile(work + QStringLiteral("/login/s.txt")), QByteArray("secret"));
}

int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QCoreApplication app(argc, argv);
    TestFtpVsftpd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ftpvsftpd.moc"
