/*
 * Drives FTPCurl against a vsftpd server on the loopback address and judges it by the commands in
 * the server's log, the files that land on disk and the errors reported. The plain FTP tests share
 * one server, started by initTestCase(), and look only at log entries added since their last
 * reading. The TLS tests start servers of their own, with a good or a deliberately bad
 * certificate, and check whether the login was sent. The certificate authority file, the
 * confirmation callback and the file of trusted certificates belong to the whole process, so tests
 * set them before connecting.
 */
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

// The characters @, :, % and / all have a meaning in URLs, so a login works only if the client
// passes them on unchanged. The same constant goes to every server start and to the settings,
// which keeps both sides in step.
const QString Password = QStringLiteral("p@ss:w%rd/1");

// The constructor writes the members inherited from FTPSettings directly, so a test states only
// what varies: protocol, port, transfer mode and, where paths matter, the two folders that
// together form the site folder.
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

// Replaces the server certificate that the authority made in its folder by one that fails
// verification for the given reason; "unknown issuer" keeps it, signed by an authority that
// the client is not told to trust.
bool makeUnverifiableCertificate(const QString &kind, const TestCertificateAuthority &ca, QString *why)
{
    const QString openssl = TestSupport::findProgram(QStringLiteral("openssl"));
    const QString folder = QFileInfo(ca.serverCertificate()).path();
    const QString ext = folder + QStringLiteral("/other.ext");
    const QString csr = folder + QStringLiteral("/other.csr");
    // Writes the extension file at once but only returns the two openssl calls, which the loop
    // below runs in order: the first makes a new key and a request, the second signs that request
    // with the authority's key. The subject is CN=server throughout, so the address the
    // certificate stands for comes from subjectAltName. With days at -1 the validity has ended
    // before the certificate is used.
    const auto signedByCa = [&](const QString &name, const QString &days) {
        TestSupport::writeFile(ext, "subjectAltName=" + name.toUtf8() + "\nextendedKeyUsage=serverAuth\n");
        return QList<QStringList>{
            {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
             QStringLiteral("-subj"), QStringLiteral("/CN=server"), QStringLiteral("-keyout"), ca.serverKey(),
             QStringLiteral("-out"), csr},
            {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), csr, QStringLiteral("-CA"),
             ca.caCertificate(), QStringLiteral("-CAkey"), folder + QStringLiteral("/ca.key"),
             QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), days, QStringLiteral("-extfile"), ext,
             QStringLiteral("-out"), ca.serverCertificate()}};
    };
    // A kind that matches none of the branches leaves this empty, and the function then succeeds
    // without touching the certificate.
    QList<QStringList> steps;
    // Names the right address and is valid for two days, so the missing authority is the only
    // ground for refusal. The new key replaces the server's old one, because key and certificate
    // must match.
    if (kind == QLatin1String("self-signed"))
        steps << QStringList{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                             QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                             QStringLiteral("-keyout"), ca.serverKey(), QStringLiteral("-out"), ca.serverCertificate()};
    else if (kind == QLatin1String("wrong host name"))
        steps = signedByCa(QStringLiteral("DNS:elsewhere.invalid"), QStringLiteral("2"));
    else if (kind == QLatin1String("expired"))
        steps = signedByCa(QStringLiteral("IP:127.0.0.1"), QStringLiteral("-1"));
    // Stops at the first failing step, since signing needs the request written before it; why then
    // carries openssl's error output.
    for (const QStringList &args : qAsConst(steps)) {
        const auto result = TestSupport::run(openssl, args);
        if (result.exitCode != 0) {
            *why = QString::fromLocal8Bit(result.err);
            return false;
        }
    }
    return true;
}

// As certificate viewers and "openssl x509 -fingerprint -sha256" show it.
QString fingerprintOf(const QString &certificate)
{
    const auto result = TestSupport::run(TestSupport::findProgram(QStringLiteral("openssl")),
                                         {QStringLiteral("x509"), QStringLiteral("-in"), certificate,
                                          QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                                          QStringLiteral("-sha256")});
    // openssl prints a label, an equals sign and the value. section() keeps what follows the first
    // equals sign and trimmed() drops the line break, so "sha256 Fingerprint=AB:CD" leaves
    // "AB:CD".
    return QString::fromLatin1(result.out).section(QLatin1Char('='), 1).trimmed();
}

// One call of the confirmation callback, kept so that a test can check both how often the client
// asked and what it said.
struct CertificateQuestion
{
    QString server;
    QStringList reasons;
    QString fingerprint;
};

// Gives the permission bits of a path, or -1 when it cannot be examined, a value the mask cannot
// produce. The mask removes the file type: a folder's 040750 becomes 0750, ready to compare with
// an octal literal.
int modeOf(const QString &path)
{
    struct stat info = {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

// QtTest calls initTestCase() first and then the tests in the order declared here, once per row
// where a _data() slot exists. The plain tests write into the same login folder of mServer, so
// each uses names of its own; a new test that reused one would find folders already there and see
// fewer MKD commands.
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
    void unverifiedCertificateIsExplained_data();
    void unverifiedCertificateIsExplained();
    void trustedCertificateIsPinned();
    void changedCertificateIsRefused();

private:
    void answerCertificatesWith(bool answer);
    bool startTlsServer(VsftpdPeer &server, TestCertificateAuthority &ca, const QString &kind, QString *why);
    QList<CertificateQuestion> mCertificateQuestions;

    QStringList commandsSince(int &seen) const;

    // Members are destroyed in reverse order, so the server object goes before the folder that
    // holds its login tree. Moving mDir below mServer would remove the files first.
    QTemporaryDir mDir;
    TestCertificateAuthority mCa;
    VsftpdPeer mServer;
    QString mLogin;
};

// Test mode is switched on before anything asks for a standard path, so that what is kept there
// lands in a test location and not among the user's own files. If a check fails here, QtTest runs
// none of the tests.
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

// Reads the whole log again, returns the commands past position seen and moves seen to the end:
// with seen at 5 and 8 commands logged it returns the last three and leaves seen at 8. Tests start
// with seen at 0 and throw the first result away, which skips what earlier tests left in the
// shared log.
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
    // Made on disk and not through the client, so the client cannot know of it beforehand.
    QVERIFY2(PeerUser::prepareFolder(mLogin + QStringLiteral("/known"), &why), qPrintable(why));
    int seen = 0;
    commandsSince(seen);

    bool exists = false;
    QVERIFY(ftp.resourceExists(QStringLiteral("known/"), exists));
    QVERIFY(exists);
    // The first check has to reach the server; otherwise the silence demanded below would prove
    // nothing.
    QVERIFY(!commandsSince(seen).isEmpty());
    QVERIFY(ftp.resourceExists(QStringLiteral("known/"), exists));
    QVERIFY(exists);
    // Written without its final slash, the folder uses the same entry.
    QVERIFY(ftp.resourceExists(QStringLiteral("known"), exists));
    QVERIFY(exists);
    QCOMPARE(commandsSince(seen), QStringList());

    // What the client uploaded itself is known to exist.
    QVERIFY(ftp.putData("u", QStringLiteral("known/u.txt"), false));
    // Takes the upload's commands out of the count, so that only the check that follows is
    // measured.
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
    // Only the parent exists, so a/b is the single folder the upload has to make.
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
    // indexOf() gives -1 for a command that was not sent. Requiring the first index to be at least
    // 0 and each next one to be larger proves presence and order together: the folder is made,
    // gets its mode, and only then receives the file.
    QVERIFY2(made >= 0 && changed > made && stored > changed, qPrintable(sent.join(QLatin1Char('\n'))));
    // Read from disk as well, since a command in the log does not show that the server carried it
    // out.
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
    // The two uploads let the client learn that x/y and x/y/z exist, and the removal that z is
    // gone again.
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
    // Resolved from the folder of the download, the path's first part would turn up here as x/y/x.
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

    // Neighbours in this list lie in different folders, the login folder included, so a client
    // that changed folder for each upload would show it.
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
    // The listing was of p/q and this name has no folder, so a file sent relative to the
    // connection's folder would end up in p/q. The two checks below tell the places apart.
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
    // Neither www nor www/pub exists yet, so the upload makes the parent first and then the child.
    // The final slash of "pub/" must not show in the second command.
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
    // An entry carries its path from the login folder, written with a leading /./, and not the
    // short path that was asked for; a folder's name ends in a slash.
    QCOMPARE(entries.first().name(), QStringLiteral("/./www/pub/a/b/"));
}

void TestFtpVsftpd::activeMode()
{
    FTPCurl ftp;
    // With passive mode off, the server opens the data connection to an address the client
    // announces. Upload, download and listing each need a data connection, so all three are tried.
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
    // The -a option asks for names starting with a dot too, which in a Unix listing includes . and
    // .. themselves; the single entry expected above means that list() leaves those two out.
    QVERIFY(sent.contains(QStringLiteral("LIST -a")));
}

// Lets QVariant carry the enum, as addColumn() and QFETCH need. It has to stand at global scope
// and ahead of the first use. The server mode does without one because it travels as an int.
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

    // A certificate that no trusted authority signed is refused before the login is sent.
    FTPCurl::setCertificateConfirmation(FTPCurl::CertificateConfirmation());
    // With neither a callback nor an authority file, the client can ask nobody and finds no issuer
    // it knows. Both settings are static, and the authority set further down stays in force after
    // this test.
    HTTPCurl::setCertificateAuthorityFile(QString());
    FTPCurl untrusted;
    QVERIFY(!untrusted.initHost(settings));
    QVERIFY2(untrusted.isCurrentError(FTPCurl::CERTIFICATE_NOT_TRUSTED), qPrintable(untrusted.errorMessage()));
    // A login starts with USER. None in the log means that neither the name nor the password was
    // given to this server.
    QVERIFY2(commandsIn(server.logText()).filter(QStringLiteral("USER")).isEmpty(), qPrintable(server.logText()));

    HTTPCurl::setCertificateAuthorityFile(mCa.caCertificate());
    FTPCurl trusted;
    QVERIFY2(trusted.initHost(settings), qPrintable(trusted.errorMessage()));
    QVERIFY(trusted.putData("secret", QStringLiteral("s.txt"), false));
    QCOMPARE(TestSupport::readFile(work + QStringLiteral("/login/s.txt")), QByteArray("secret"));
}

// Installs a process-wide callback that records each question and gives a fixed answer. It holds a
// pointer to this test object, and the list is emptied first so that a test counts only its own
// questions. Call it before connecting; setting an empty CertificateConfirmation takes the
// callback out again.
void TestFtpVsftpd::answerCertificatesWith(bool answer)
{
    mCertificateQuestions.clear();
    FTPCurl::setCertificateConfirmation(
        [this, answer](const QString &server, const QStringList &reasons, const QString &fingerprint) {
            mCertificateQuestions << CertificateQuestion{server, reasons, fingerprint};
            return answer;
        });
}

// The && chain fixes the order: the authority writes its files, the certificate is replaced, and
// only then does the server start with it. The first failure ends the chain and leaves its text in
// why. A bool is returned because QVERIFY2 contains a plain return and so fits only functions that
// return void.
bool TestFtpVsftpd::startTlsServer(VsftpdPeer &server, TestCertificateAuthority &ca, const QString &kind, QString *why)
{
    static int count = 0;
    const QString work = mDir.filePath(QStringLiteral("unverified%1").arg(++count));
    // Forgets certificates accepted in an earlier test, so that each test starts with nothing
    // pinned.
    QFile::remove(FTPCurl::trustedCertificatesFilePath());
    return ca.create(work + QStringLiteral("/ca"), why) && makeUnverifiableCertificate(kind, ca, why)
           && server.start(VsftpdPeer::ExplicitTls, work, work + QStringLiteral("/login"), Password, &ca, why);
}

void TestFtpVsftpd::unverifiedCertificateIsExplained_data()
{
    // In the last two rows the authority is trusted, so the host name or the date is the only
    // thing left to object to.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("trustedAuthority");
    QTest::addColumn<QString>("reason");
    QTest::newRow("self-signed") << QStringLiteral("self-signed") << false
                                 << QStringLiteral("it is self-signed: no known authority vouches for it");
    QTest::newRow("unknown issuer") << QStringLiteral("unknown issuer") << false
                                    << QStringLiteral("it is signed by an unknown authority");
    QTest::newRow("wrong host name") << QStringLiteral("wrong host name") << true
                                     << QStringLiteral("it is made out for another host name than 127.0.0.1");
    QTest::newRow("expired") << QStringLiteral("expired") << true << QStringLiteral("it has expired");
}

void TestFtpVsftpd::unverifiedCertificateIsExplained()
{
    QFETCH(QString, kind);
    QFETCH(bool, trustedAuthority);
    QFETCH(QString, reason);
    VsftpdPeer server;
    TestCertificateAuthority ca;
    QString why;
    QVERIFY2(startTlsServer(server, ca, kind, &why), qPrintable(why));
    HTTPCurl::setCertificateAuthorityFile(trustedAuthority ? ca.caCertificate() : QString());
    answerCertificatesWith(false);

    FTPCurl ftp;
    QVERIFY(!ftp.initHost(ServerSettings(FTPSettings::FTPS_EXPLICIT, server.port(), true)));
    // The process-wide settings are restored before the first check on the result, because a
    // failing check leaves the function at once and would pass them on to the next test.
    HTTPCurl::setCertificateAuthorityFile(mCa.caCertificate());
    FTPCurl::setCertificateConfirmation(FTPCurl::CertificateConfirmation());

    const QString fingerprint = fingerprintOf(ca.serverCertificate());
    // SHA-256 gives 32 bytes: 64 hexadecimal digits and 31 colons between the pairs make 95
    // characters. If openssl printed nothing, the test would stop here and not at a puzzling
    // mismatch below.
    QCOMPARE(fingerprint.size(), 95);
    QCOMPARE(mCertificateQuestions.size(), 1);
    QCOMPARE(mCertificateQuestions.first().server, QStringLiteral("127.0.0.1:%1").arg(server.port()));
    QVERIFY2(mCertificateQuestions.first().reasons.contains(reason),
             qPrintable(mCertificateQuestions.first().reasons.join(QLatin1Char('|'))));
    QCOMPARE(mCertificateQuestions.first().fingerprint, fingerprint);
    // Refused, said in words, and the server never saw the login.
    QVERIFY2(ftp.isCurrentError(FTPCurl::CERTIFICATE_NOT_TRUSTED), qPrintable(ftp.errorMessage()));
    QVERIFY2(ftp.errorMessage().contains(reason) && ftp.errorMessage().contains(fingerprint),
             qPrintable(ftp.errorMessage()));
    QVERIFY2(!ftp.errorMessage().contains(QLatin1String("CURL error")), qPrintable(ftp.errorMessage()));
    QVERIFY2(commandsIn(server.logText()).filter(QStringLiteral("USER")).isEmpty(), qPrintable(server.logText()));
    // startTlsServer() removed this file, so its absence shows that a refusal stores nothing.
    QVERIFY(!QFileInfo::exists(FTPCurl::trustedCertificatesFilePath()));
}

void TestFtpVsftpd::trustedCertificateIsPinned()
{
    VsftpdPeer server;
    TestCertificateAuthority ca;
    QString why;
    QVERIFY2(startTlsServer(server, ca, QStringLiteral("self-signed"), &why), qPrintable(why));
    const ServerSettings settings(FTPSettings::FTPS_EXPLICIT, server.port(), true);
    const QString fingerprint = fingerprintOf(ca.serverCertificate());
    answerCertificatesWith(true);

    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settings), qPrintable(ftp.errorMessage()));
    QCOMPARE(mCertificateQuestions.size(), 1);
    QVERIFY2(ftp.putData("pinned", QStringLiteral("pinned.txt"), false), qPrintable(ftp.errorMessage()));
    ftp.close();
    // The line holds host and port, a space and the fingerprint. changedCertificateIsRefused()
    // writes the same form by hand, so the two must change together.
    QCOMPARE(TestSupport::readFile(FTPCurl::trustedCertificatesFilePath()),
             QStringLiteral("127.0.0.1:%1 %2\n").arg(server.port()).arg(fingerprint).toUtf8());

    // Trusted from now on: nobody is asked, even when nobody could answer.
    FTPCurl::setCertificateConfirmation(FTPCurl::CertificateConfirmation());
    FTPCurl again;
    QVERIFY2(again.initHost(settings), qPrintable(again.errorMessage()));
    QByteArray content;
    QVERIFY2(again.getData(QStringLiteral("pinned.txt"), content), qPrintable(again.errorMessage()));
    QCOMPARE(content, QByteArray("pinned"));
    QCOMPARE(mCertificateQuestions.size(), 1);
}

void TestFtpVsftpd::changedCertificateIsRefused()
{
    VsftpdPeer server;
    TestCertificateAuthority ca;
    QString why;
    QVERIFY2(startTlsServer(server, ca, QStringLiteral("self-signed"), &why), qPrintable(why));
    // What was trusted for this server before is not what it shows now.
    const QByteArray pins = QStringLiteral("127.0.0.1:%1 %2\n")
                                .arg(server.port())
                                .arg(QStringLiteral("AB:").repeated(31) + QStringLiteral("AB"))
                                .toUtf8();
    // Written after startTlsServer(), which removes the file and settles the port. The invented
    // fingerprint has the usual shape, 31 times "AB:" and a final "AB" making 95 characters, so it
    // differs from the real one in value and not in form.
    QVERIFY(TestSupport::writeFile(FTPCurl::trustedCertificatesFilePath(), pins));
    // The answer would be yes, so a refusal can only come from the client itself.
    answerCertificatesWith(true);

    FTPCurl ftp;
    QVERIFY(!ftp.initHost(ServerSettings(FTPSettings::FTPS_EXPLICIT, server.port(), true)));
    FTPCurl::setCertificateConfirmation(FTPCurl::CertificateConfirmation());
    QVERIFY2(ftp.isCurrentError(FTPCurl::CERTIFICATE_CHANGED), qPrintable(ftp.errorMessage()));
    QVERIFY2(ftp.errorMessage().contains(fingerprintOf(ca.serverCertificate())), qPrintable(ftp.errorMessage()));
    QVERIFY(mCertificateQuestions.isEmpty());
    // The old pin has to survive a refused connection; replacing it would let the new certificate
    // through on the next attempt.
    QCOMPARE(TestSupport::readFile(FTPCurl::trustedCertificatesFilePath()), pins);
    QVERIFY(commandsIn(server.logText()).filter(QStringLiteral("USER")).isEmpty());
}

int main(int argc, char **argv)
{
    // Built first and therefore destroyed last, after the application and the test object with its
    // server.
    FetchwireInitializer curl;
    QCoreApplication app(argc, argv);
    TestFtpVsftpd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ftpvsftpd.moc"
