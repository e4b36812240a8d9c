/*
 * Drives one FTP client class through login, upload, download, listing, removal, caching, path
 * checks and interruption, against servers started on the loopback. initTestCase starts them once
 * and records each login folder and port in mSites; settingsFor turns such a record into
 * connection settings, and most tests take their rows from addProtocols, one per protocol. A test
 * acts through the client and then looks at the login folder on disk, or changes the disk and asks
 * the client what it sees. The servers and their folders last for the whole run, so the tests keep
 * to folder names of their own. The final test takes its rows by server program instead, and
 * starts one more server itself.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/FTP/FTPCurl.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "testsupport/PeerUser.h"
#include "testsupport/PureFtpdPeer.h"
#include "testsupport/SshdPeer.h"
#include "testsupport/TestCertificateAuthority.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Threads/Thread.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <curl/curl.h>

#include <map>
#include <memory>

// The client against a real server of each protocol: vsftpd in plain, explicit and implicit
// TLS, and sshd's SFTP.
namespace {

// The account's password holds every URL delimiter.
const QString Password = QStringLiteral("p@ss:w%rd/1");

// Adds no data to its base, so settingsFor can return it by value as a plain FTPSettings and lose
// nothing in the conversion.
class ServerSettings : public FTPSettings
{
public:
    ServerSettings(Protocol protocol, quint16 port, const QString &password, const QString &folder)
    {
        mProtocol = protocol;
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mUser = PeerUser::name();
        mPassword.setValue(password);
        mFtpFolder = folder;
    }
};

// What the tests need of one running server. A single one of the two peer pointers is set, by
// protocol. The unique pointers make the type uncopyable, so initTestCase fills it in place inside
// mSites.
struct Site
{
    // The account's folder as a local path: the tests read and change it directly, without going
    // through the server.
    QString login;
    quint16 port = 0;
    std::unique_ptr<VsftpdPeer> vsftpd;
    std::unique_ptr<SshdPeer> sshd;
};

// Runs an upload in a worker thread that is asked to stop as soon as the upload is under
// way: at the server's go-ahead for the data (FTP) or at the first progress report (SFTP,
// whose server says nothing). A plain FTP upload of 50 MB on the loopback ends before the
// first report.
class InterruptedUpload : public Thread
{
    Q_OBJECT
public:
    FTPSettings settings;
    QString localPath;
    // The starting values are those that make the test fail: if run() returns early, connected and
    // asked stay false and uploaded stays true, so a run that never got going cannot look like an
    // interrupted one.
    bool connected = false;
    bool uploaded = true;
    bool asked = false;
    // Copied out of the client, which is local to run() and gone when it returns. The test reads
    // these fields after wait() has succeeded, so they need no lock.
    ErrorableCode error;
    QString message;

protected:
    // The client is made, used and destroyed inside the worker thread. setThreadForInterrupt()
    // gives it this thread, whose interruption request is what has to end putFile.
    void run() override
    {
        FTPCurl ftp;
        ftp.setThreadForInterrupt(this);
        connected = ftp.initHost(settings);
        if (!connected)
            return;
        // May run several times, once per report: setting the flag and asking for the interruption
        // again change nothing.
        const auto stop = [this] {
            asked = true;
            requestInterruption();
        };
        // A direct connection runs the lambda inside the emit, while putFile is still at work. A
        // queued call would wait for an event loop, which this run() does not enter.
        connect(&ftp, &FTPCurl::progressUpload, &ftp, stop, Qt::DirectConnection);
        connect(&ftp, &FTPCurl::infoServer, &ftp,
                [stop](const QString &line) {
                    // 150 is the FTP reply sent when the server is about to open the data
                    // connection. The lambda is connected after initHost, so no reply to the login
                    // can set it off.
                    if (line.startsWith(QStringLiteral("150")))
                        stop();
                },
                Qt::DirectConnection);
        uploaded = ftp.putFile(localPath, QStringLiteral("big/large.bin"), true);
        error = ftp.error();
        message = ftp.errorMessage();
    }
};

// Cuts an entry's path down to its last part. The closing slash of a folder goes first, or the
// result would be empty: "/./t/sub/" gives "sub", and "/./names/a.txt" gives "a.txt". Without a
// slash lastIndexOf returns -1 and the whole name is kept.
QString fileNameOf(const VirtualFile &entry)
{
    QString name = entry.name();
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

// Qt Test runs initTestCase first, then the other slots in the order of declaration, calling each
// test once per row of its _data slot.
class TestFtpServers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void initHostLogsIn_data();
    void initHostLogsIn();
    void putFileCreatesFolders_data();
    void putFileCreatesFolders();
    void treeOperations_data();
    void treeOperations();
    void removalKeepsLinkedFolderOutside_data();
    void removalKeepsLinkedFolderOutside();
    void listingDecodesNames_data();
    void listingDecodesNames();
    void cacheEmptiedOnReconnection_data();
    void cacheEmptiedOnReconnection();
    void remotePathsAreChecked_data();
    void remotePathsAreChecked();
    void unreadableLocalFileFails_data();
    void unreadableLocalFileFails();
    void interruptionStopsUpload_data();
    void interruptionStopsUpload();
    void absenceIsToldApartFromAFileNotRead_data();
    void absenceIsToldApartFromAFileNotRead();

private:
    void addProtocols();
    FTPSettings settingsFor(FTPSettings::Protocol protocol, const QString &password = Password) const;
    QString loginOf(FTPSettings::Protocol protocol) const;
    // Canonical form of a path relative to the login folder, as listings name it.
    QString canonical(FTPSettings::Protocol protocol, const QString &relative) const;
    // The same path as messages name it: as the settings' folder writes it.
    QString shown(FTPSettings::Protocol protocol, const QString &relative) const;

    // Declared first, so destroyed last: the peers in mSites go before the folder that holds their
    // files.
    QTemporaryDir mDir;
    TestCertificateAuthority mCa;
    // Keyed by the protocol's number and filled in initTestCase. The const helpers read it with
    // at(), which throws for a protocol that has no server, where operator[] would add an empty
    // record.
    std::map<int, Site> mSites;
};

// A failed QVERIFY here returns at once, and Qt Test then skips the tests, so none runs with half
// of the servers.
void TestFtpServers::initTestCase()
{
    // Test mode moves the QStandardPaths locations away from the user's own. It comes before
    // knownHostsFilePath() is asked for, since the file at that path is deleted two lines below.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_fetchwire_ftp_servers"));
    QFile::remove(FTPCurl::knownHostsFilePath());
    // Accepts whatever host key is offered. The known-hosts file has just been removed, so the
    // sshd started below is unknown, and without a confirmation the SFTP login would be refused.
    FTPCurl::setHostKeyConfirmation([](const QString &, const QString &, const QString &) { return true; });
    QVERIFY(mDir.isValid());
    QString why;
    QVERIFY2(mCa.create(mDir.filePath(QStringLiteral("ca")), &why), qPrintable(why));
    // The TLS servers below are started with the same authority, so the client has to know its
    // certificate before the first test connects.
    HTTPCurl::setCertificateAuthorityFile(mCa.caCertificate());

    const QList<QPair<FTPSettings::Protocol, VsftpdPeer::Mode>> ftpModes = {
        {FTPSettings::FTP, VsftpdPeer::Plain},
        {FTPSettings::FTPS_EXPLICIT, VsftpdPeer::ExplicitTls},
        {FTPSettings::FTPS_IMPLICIT, VsftpdPeer::ImplicitTls},
    };
    for (const auto &mode : ftpModes) {
        // The protocol's number is part of the folder name, which gives the three vsftpd instances
        // separate work and login folders.
        const QString work = mDir.filePath(QStringLiteral("server%1").arg(mode.first));
        Site &site = mSites[mode.first];
        site.login = work + QStringLiteral("/login");
        QDir().mkpath(work);
        site.vsftpd.reset(new VsftpdPeer);
        // The password is the same for all the servers, which lets settingsFor use it as its
        // default. On failure why carries the reason into the test's output.
        QVERIFY2(site.vsftpd->start(mode.second, work, site.login, Password, &mCa, &why), qPrintable(why));
        site.port = site.vsftpd->port();
    }
    // SFTP stays out of the loop because its peer is of another type and takes neither a TLS mode
    // nor an authority.
    const QString work = mDir.filePath(QStringLiteral("sftp"));
    Site &site = mSites[FTPSettings::SFTP];
    site.login = work + QStringLiteral("/login");
    QDir().mkpath(work);
    site.sshd.reset(new SshdPeer);
    QVERIFY2(site.sshd->start(work, site.login, Password, &why), qPrintable(why));
    site.port = site.sshd->port();
}

// Shared by the _data slots of the tests that run once per protocol. The column name has to match
// the variable in their QFETCH, which looks the value up by that name and checks its type.
void TestFtpServers::addProtocols()
{
    QTest::addColumn<FTPSettings::Protocol>("protocol");
    QTest::newRow("ftp") << FTPSettings::FTP;
    QTest::newRow("ftps explicit") << FTPSettings::FTPS_EXPLICIT;
    QTest::newRow("ftps implicit") << FTPSettings::FTPS_IMPLICIT;
    QTest::newRow("sftp") << FTPSettings::SFTP;
}

// Settings for the running server of a protocol. The default password logs in; initHostLogsIn
// passes another one to see it refused.
FTPSettings TestFtpServers::settingsFor(FTPSettings::Protocol protocol, const QString &password) const
{
    // SFTP paths are paths of the server's file system, where the login folder lies; FTP
    // paths start in the login folder.
    const QString folder = protocol == FTPSettings::SFTP ? loginOf(protocol) : QString();
    return ServerSettings(protocol, mSites.at(protocol).port, password, folder);
}

QString TestFtpServers::loginOf(FTPSettings::Protocol protocol) const
{
    return mSites.at(protocol).login;
}

// "t/one.txt" becomes "/./t/one.txt" for FTP, and "//." followed by the absolute login folder and
// "/t/one.txt" for SFTP. A folder has to be given with its closing slash, as in "t/sub/", because
// listings write it so and the names are compared whole.
QString TestFtpServers::canonical(FTPSettings::Protocol protocol, const QString &relative) const
{
    if (protocol == FTPSettings::SFTP)
        return QStringLiteral("//.") + loginOf(protocol) + QLatin1Char('/') + relative;
    return QStringLiteral("/./") + relative;
}

// The FTP settings have an empty folder, so "missing/c.txt" stays as it is; for SFTP the login
// folder, which is the settings' folder, comes before it.
QString TestFtpServers::shown(FTPSettings::Protocol protocol, const QString &relative) const
{
    if (protocol == FTPSettings::SFTP)
        return loginOf(protocol) + QLatin1Char('/') + relative;
    return relative;
}

Q_DECLARE_METATYPE(FTPSettings::Protocol)

void TestFtpServers::initHostLogsIn_data()
{
    addProtocols();
}

// Follows a client through its states: not initialized, logged in, closed, and refused with a
// wrong password.
void TestFtpServers::initHostLogsIn()
{
    QFETCH(FTPSettings::Protocol, protocol);
    FTPCurl ftp;
    QVERIFY(!ftp.isValid());
    // A new client carries this error before any call was made, so a caller that forgets initHost
    // finds a reason.
    QVERIFY(ftp.isCurrentError(FTPCurl::NOT_INITIALIZED));

    QStringList said;
    // Connected before initHost, since the server's replies to the login are what is collected.
    connect(&ftp, &FTPCurl::infoServer, this, [&said](const QString &line) { said << line; });
    QVERIFY2(ftp.initHost(settingsFor(protocol)), qPrintable(ftp.errorMessage()));
    QVERIFY(ftp.isValid());
    // 230 is the FTP reply for a user logged in. SFTP has no such reply lines, so the check leaves
    // it out.
    if (protocol != FTPSettings::SFTP)
        QVERIFY2(said.join(QLatin1Char('\n')).contains(QStringLiteral("230")), qPrintable(said.join('\n')));
    // Looks for a piece of the password, so a line that quotes only that part fails as well.
    for (const QString &line : qAsConst(said))
        QVERIFY2(!line.contains(QStringLiteral("w%rd")), qPrintable(line));

    // Closing twice does nothing more; operations then refuse to run.
    ftp.close();
    ftp.close();
    QVERIFY(!ftp.hasErrorSelfError());
    QByteArray data;
    QVERIFY(!ftp.getData(QStringLiteral("x"), data));
    QVERIFY(ftp.isCurrentError(FTPCurl::NOT_INITIALIZED));

    FTPCurl refused;
    QVERIFY(!refused.initHost(settingsFor(protocol, QStringLiteral("wrong"))));
    // isCurrentError takes libcurl's own codes as well as those of FTPCurl: a refused login keeps
    // the code of libcurl.
    QVERIFY(refused.isCurrentError(CURLE_LOGIN_DENIED));
    // A failed initHost leaves no curl handle behind, so the object cannot pass for a connected
    // one.
    QVERIFY(!refused.curlhandle());
}

void TestFtpServers::putFileCreatesFolders_data()
{
    addProtocols();
}

void TestFtpServers::putFileCreatesFolders()
{
    QFETCH(FTPSettings::Protocol, protocol);
    const QString local = mDir.filePath(QStringLiteral("c.txt"));
    QVERIFY(TestSupport::writeFile(local, "content of c"));
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settingsFor(protocol)), qPrintable(ftp.errorMessage()));

    // The last argument asks for the missing folders: neither a nor a/b exists in this login
    // folder yet.
    QVERIFY2(ftp.putFile(local, QStringLiteral("a/b/c.txt"), true), qPrintable(ftp.errorMessage()));
    QCOMPARE(TestSupport::readFile(loginOf(protocol) + QStringLiteral("/a/b/c.txt")),
             QByteArray("content of c"));

    // Without creating folders, a missing folder fails the upload with the path named.
    QVERIFY(!ftp.putFile(local, QStringLiteral("missing/c.txt"), false));
    const QString missing = shown(protocol, QStringLiteral("missing/c.txt"));
    // The text speaks of putData although putFile was called, so this also pins the name under
    // which a failed file upload is reported.
    QVERIFY2(ftp.errorMessage().startsWith(QStringLiteral("Can't putData to ") + missing),
             qPrintable(ftp.errorMessage()));

    // A name holding quotes and a backslash reaches the server as it is.
    const QString odd = QStringLiteral("say \"hi\" \\ there");
    QVERIFY2(ftp.createDirectory(QStringLiteral("a/") + odd), qPrintable(ftp.errorMessage()));
    QVERIFY(QFileInfo(loginOf(protocol) + QStringLiteral("/a/") + odd).isDir());
    // Creation and removal must write the odd name alike: if one of them changed it, the folder
    // would be missing above or still be there below.
    QVERIFY2(ftp.removeResource(QStringLiteral("a/") + odd), qPrintable(ftp.errorMessage()));
    QVERIFY(!QFileInfo::exists(loginOf(protocol) + QStringLiteral("/a/") + odd));
}

void TestFtpServers::treeOperations_data()
{
    addProtocols();
}

// Takes one small tree through its life: built, listed, looked up on a new connection, downloaded
// and removed. The steps depend on one another and have to keep this order.
void TestFtpServers::treeOperations()
{
    QFETCH(FTPSettings::Protocol, protocol);
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settingsFor(protocol)), qPrintable(ftp.errorMessage()));
    QVERIFY(ftp.putData("1", QStringLiteral("t/one.txt"), true));
    QVERIFY(ftp.putData("22", QStringLiteral("t/sub/two.txt"), true));
    // The empty file and the empty folder are the edge cases of the tree: the file moves no bytes,
    // and the folder must be missing from the recursive listing of files.
    QVERIFY(ftp.putData(QByteArray(), QStringLiteral("t/sub/empty.txt"), true));
    QVERIFY(ftp.createDirectory(QStringLiteral("t/sub/void")));

    QList<VirtualFile> entries;
    QVERIFY2(ftp.list(QStringLiteral("t"), entries), qPrintable(ftp.errorMessage()));
    // A map from name to folder flag compares the listing whole, whatever order the server chose.
    // The listing is one level deep: t/sub/ is there, what it holds is not.
    QMap<QString, bool> folders;
    for (const VirtualFile &entry : qAsConst(entries))
        folders.insert(entry.name(), entry.isDir());
    QMap<QString, bool> expected;
    expected.insert(canonical(protocol, QStringLiteral("t/one.txt")), false);
    expected.insert(canonical(protocol, QStringLiteral("t/sub/")), true);
    QCOMPARE(folders, expected);

    entries.clear();
    QVERIFY(ftp.list(QStringLiteral("t/sub/void"), entries));
    QVERIFY(entries.isEmpty());

    entries.clear();
    // Unlike list(), the result holds files alone: t/sub/ and the empty t/sub/void/ do not appear.
    QVERIFY(ftp.listRecursively(QStringLiteral("t"), entries));
    QStringList files;
    for (const VirtualFile &entry : qAsConst(entries))
        files << entry.name();
    files.sort();
    QCOMPARE(files, QStringList({canonical(protocol, QStringLiteral("t/one.txt")),
                                 canonical(protocol, QStringLiteral("t/sub/empty.txt")),
                                 canonical(protocol, QStringLiteral("t/sub/two.txt"))}));

    // A new connection starts without the cache: the server answers.
    ftp.close();
    QVERIFY(ftp.initHost(settingsFor(protocol)));
    bool exists = false;
    QVERIFY(ftp.resourceExists(QStringLiteral("t/sub/two.txt"), exists));
    QVERIFY(exists);
    // The closing slash asks for a folder. Files and folders are both tried present and absent, so
    // an answer that was the same for every path would fail.
    QVERIFY(ftp.resourceExists(QStringLiteral("t/sub/"), exists));
    QVERIFY(exists);
    QVERIFY(ftp.resourceExists(QStringLiteral("t/nothing.txt"), exists));
    QVERIFY(!exists);
    QVERIFY(ftp.resourceExists(QStringLiteral("t/nowhere/"), exists));
    QVERIFY(!exists);

    QByteArray data;
    QVERIFY2(ftp.getData(QStringLiteral("t/sub/two.txt"), data), qPrintable(ftp.errorMessage()));
    QCOMPARE(data, QByteArray("22"));
    // data still holds "22" from the read before, so this shows that reading an empty file
    // replaces the old content.
    QVERIFY(ftp.getData(QStringLiteral("t/sub/empty.txt"), data));
    QCOMPARE(data, QByteArray());
    // The protocol's number in the folder name keeps a download of one row from being taken for
    // that of another.
    const QString local = mDir.filePath(QStringLiteral("download%1/empty.txt").arg(protocol));
    QDir().mkpath(QFileInfo(local).absolutePath());
    // No bytes arrive for an empty file, yet the local file has to be made, with a size of 0.
    QVERIFY2(ftp.getFile(QStringLiteral("t/sub/empty.txt"), local), qPrintable(ftp.errorMessage()));
    QVERIFY(QFileInfo(local).isFile());
    QCOMPARE(QFileInfo(local).size(), qint64(0));
    const QString two = mDir.filePath(QStringLiteral("download%1/two.txt").arg(protocol));
    QVERIFY(ftp.getFile(QStringLiteral("t/sub/two.txt"), two));
    QCOMPARE(TestSupport::readFile(two), QByteArray("22"));

    const QString missing = mDir.filePath(QStringLiteral("download%1/missing.txt").arg(protocol));
    // A failed download must leave no local file behind, and a few lines below it must leave a
    // file that was already there as it was.
    QVERIFY(!ftp.getFile(QStringLiteral("t/nothing.txt"), missing));
    QVERIFY2(ftp.errorMessage().startsWith(QStringLiteral("Can't getFile for ")
                                           + shown(protocol, QStringLiteral("t/nothing.txt"))),
             qPrintable(ftp.errorMessage()));
    QVERIFY(!QFileInfo::exists(missing));
    ftp.clearError();
    QVERIFY(!ftp.getFile(QStringLiteral("t/nothing.txt"), two));
    QCOMPARE(TestSupport::readFile(two), QByteArray("22"));
    ftp.clearError();

    QVERIFY2(ftp.removeResource(QStringLiteral("t/one.txt")), qPrintable(ftp.errorMessage()));
    QVERIFY(!QFileInfo::exists(loginOf(protocol) + QStringLiteral("/t/one.txt")));
    // Takes the whole tree, with the file of size 0 and the empty folder. The existence check
    // after it runs on the same connection, so nothing remembered from before the removal may
    // answer for t/.
    QVERIFY2(ftp.removeResource(QStringLiteral("t")), qPrintable(ftp.errorMessage()));
    QVERIFY(!QFileInfo::exists(loginOf(protocol) + QStringLiteral("/t")));
    QVERIFY(ftp.resourceExists(QStringLiteral("t/"), exists));
    QVERIFY(!exists);

    // For removeResource a missing path is a failure, and the message names it.
    QVERIFY(!ftp.removeResource(QStringLiteral("t/gone.txt")));
    QVERIFY2(ftp.errorMessage().startsWith(QStringLiteral("Can't removeResource ")
                                           + shown(protocol, QStringLiteral("t/gone.txt"))),
             qPrintable(ftp.errorMessage()));
}

void TestFtpServers::removalKeepsLinkedFolderOutside_data()
{
    addProtocols();
}

// Puts a link inside a tree and another at the top, both to a folder outside the login folder.
// Removing them must delete the links and leave what they point to.
void TestFtpServers::removalKeepsLinkedFolderOutside()
{
    QFETCH(FTPSettings::Protocol, protocol);
    // Owned by the account, so that a removal that followed a link would really delete.
    const QString outside = mDir.filePath(QStringLiteral("outside%1").arg(protocol));
    QString why;
    // Both levels are prepared, since the account must be able to delete inside each for the test
    // to mean anything.
    QVERIFY2(PeerUser::prepareFolder(outside + QStringLiteral("/inner"), &why), qPrintable(why));
    QVERIFY2(PeerUser::prepareFolder(outside, &why), qPrintable(why));
    QVERIFY(TestSupport::writeFile(outside + QStringLiteral("/inner/keep.txt"), "keep"));

    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settingsFor(protocol)), qPrintable(ftp.errorMessage()));
    QVERIFY(ftp.putData("f", QStringLiteral("s/deep/f.txt"), true));
    const QString login = loginOf(protocol);
    QVERIFY(QFile::link(outside, login + QStringLiteral("/s/deep/link")));
    QVERIFY(QFile::link(outside, login + QStringLiteral("/toplink")));

    QList<VirtualFile> entries;
    QVERIFY(ftp.list(QStringLiteral("s/deep"), entries));
    // The file and the link: the link is listed as an entry of its own.
    QCOMPARE(entries.size(), 2);

    QVERIFY2(ftp.removeResource(QStringLiteral("s")), qPrintable(ftp.errorMessage()));
    QVERIFY(!QFileInfo::exists(login + QStringLiteral("/s")));
    QVERIFY2(ftp.removeResource(QStringLiteral("toplink")), qPrintable(ftp.errorMessage()));
    // isSymLink looks at the link itself, whereas exists() would follow it to the folder outside.
    QVERIFY(!QFileInfo(login + QStringLiteral("/toplink")).isSymLink());
    QCOMPARE(TestSupport::readFile(outside + QStringLiteral("/inner/keep.txt")), QByteArray("keep"));
}

void TestFtpServers::listingDecodesNames_data()
{
    addProtocols();
}

void TestFtpServers::listingDecodesNames()
{
    QFETCH(FTPSettings::Protocol, protocol);
    const QString folder = loginOf(protocol) + QStringLiteral("/names");
    QDir().mkpath(folder);
    const QString utf8Name = QStringLiteral("été ΩΣ 日本.txt");
    QVERIFY(TestSupport::writeFile(folder + QLatin1Char('/') + utf8Name, "u"));
    // A name stored as single Latin-1 bytes, which is no valid UTF-8 (and which Qt could not
    // name to remove it with the temporary folder: removed right after the listing).
    const QByteArray latin1Path = QFile::encodeName(folder) + "/caf\xe9.txt";
    {
        FILE *raw = fopen(latin1Path.constData(), "w");
        QVERIFY(raw);
        fclose(raw);
    }

    FTPCurl ftp;
    QList<VirtualFile> entries;
    // The result is kept and checked later: a QVERIFY here would return on failure and leave
    // behind the file that Qt cannot name.
    const bool listed = ftp.initHost(settingsFor(protocol)) && ftp.list(QStringLiteral("names"), entries);
    QVERIFY(::remove(latin1Path.constData()) == 0);
    QVERIFY2(listed, qPrintable(ftp.errorMessage()));
    QStringList names;
    for (const VirtualFile &entry : qAsConst(entries))
        names << fileNameOf(entry);
    // Sorting makes the order independent of the server: "c" comes before "é", so the Latin-1 name
    // is first.
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("café.txt"), utf8Name}));
}

void TestFtpServers::cacheEmptiedOnReconnection_data()
{
    addProtocols();
}

// Shows that the client answers from memory within a connection and forgets it on the next one.
void TestFtpServers::cacheEmptiedOnReconnection()
{
    QFETCH(FTPSettings::Protocol, protocol);
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settingsFor(protocol)), qPrintable(ftp.errorMessage()));
    QVERIFY(ftp.putData("x", QStringLiteral("cached/x.txt"), true));
    bool exists = false;
    QVERIFY(ftp.resourceExists(QStringLiteral("cached/"), exists));
    QVERIFY(exists);

    // Removed behind the client's back: only a new connection may see it.
    QVERIFY(QDir(loginOf(protocol) + QStringLiteral("/cached")).removeRecursively());
    // The file is gone from the disk, yet the answer is still yes: it comes from what the client
    // remembered of its own upload.
    QVERIFY(ftp.resourceExists(QStringLiteral("cached/x.txt"), exists));
    QVERIFY(exists);
    ftp.close();
    QVERIFY(ftp.initHost(settingsFor(protocol)));
    QVERIFY(ftp.resourceExists(QStringLiteral("cached/x.txt"), exists));
    QVERIFY(!exists);
    QVERIFY(ftp.resourceExists(QStringLiteral("cached"), exists));
    QVERIFY(!exists);
    // The folder has to be made again. A client that still believed in it would send the file into
    // a folder that is gone, and fail.
    QVERIFY2(ftp.putData("y", QStringLiteral("cached/y.txt"), true), qPrintable(ftp.errorMessage()));
    QCOMPARE(TestSupport::readFile(loginOf(protocol) + QStringLiteral("/cached/y.txt")), QByteArray("y"));
}

void TestFtpServers::remotePathsAreChecked_data()
{
    addProtocols();
}

void TestFtpServers::remotePathsAreChecked()
{
    QFETCH(FTPSettings::Protocol, protocol);
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settingsFor(protocol)), qPrintable(ftp.errorMessage()));

    // A line break ends an FTP command, so the text after it would reach the server as a command
    // of its own and delete victim.txt.
    const QString injected = QStringLiteral("x\r\nDELE victim.txt");
    QVERIFY(ftp.putData("victim", QStringLiteral("victim.txt"), false));
    // Takes the result of a call that has just run, so the error it looks at belongs to that call.
    // It then clears the error, which keeps one refusal from standing in for the next.
    const auto refused = [&ftp](bool ok) {
        const bool wasRefused = !ok && ftp.isCurrentError(FTPCurl::FUNC_PARAM_ERROR);
        ftp.clearError();
        return wasRefused;
    };
    bool exists = false;
    QList<VirtualFile> entries;
    QByteArray data;
    QVERIFY(refused(ftp.putData("x", injected, true)));
    QVERIFY(refused(ftp.createDirectory(injected)));
    QVERIFY(refused(ftp.removeResource(injected)));
    QVERIFY(refused(ftp.resourceExists(injected, exists)));
    QVERIFY(refused(ftp.list(injected, entries)));
    QVERIFY(refused(ftp.getData(injected, data)));
    // A C string ends at the null character, so the path would be cut to its first three letters
    // without notice.
    QVERIFY(refused(ftp.getData(QStringLiteral("nul") + QChar(0) + QStringLiteral("x"), data)));
    QVERIFY(refused(ftp.createDirectory(QStringLiteral("a\nb"))));
    QVERIFY(QFileInfo::exists(loginOf(protocol) + QStringLiteral("/victim.txt")));

    // An empty path is told apart by its message. The one for getData speaks of getFile.
    QVERIFY(!ftp.putData("x", QString(), true));
    QCOMPARE(ftp.errorMessage(), QStringLiteral("putData: target is empty"));
    ftp.clearError();
    QVERIFY(!ftp.getData(QString(), data));
    QCOMPARE(ftp.errorMessage(), QStringLiteral("getFile: source is empty"));
    ftp.clearError();
    QVERIFY(!ftp.removeResource(QString()));
    QCOMPARE(ftp.errorMessage(), QStringLiteral("Resource is empty"));
}

void TestFtpServers::unreadableLocalFileFails_data()
{
    addProtocols();
}

void TestFtpServers::unreadableLocalFileFails()
{
    QFETCH(FTPSettings::Protocol, protocol);
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settingsFor(protocol)), qPrintable(ftp.errorMessage()));
    // The failure comes before anything is made on the server, even with the creation of folders
    // asked for: ghost.txt must not exist there, not even empty.
    QVERIFY(!ftp.putFile(mDir.filePath(QStringLiteral("no such file")), QStringLiteral("ghost.txt"), true));
    QVERIFY(ftp.isCurrentError(FTPCurl::LOCAL_FILE_ERROR));
    QVERIFY(!QFileInfo::exists(loginOf(protocol) + QStringLiteral("/ghost.txt")));
    // A folder cannot be read as a file either.
    ftp.clearError();
    QVERIFY(!ftp.putFile(mDir.path(), QStringLiteral("ghost.txt"), true));
    QVERIFY(ftp.isCurrentError(FTPCurl::LOCAL_FILE_ERROR));
    QVERIFY(!QFileInfo::exists(loginOf(protocol) + QStringLiteral("/ghost.txt")));
}

void TestFtpServers::interruptionStopsUpload_data()
{
    addProtocols();
}

void TestFtpServers::interruptionStopsUpload()
{
    QFETCH(FTPSettings::Protocol, protocol);
    const qint64 size = 50 * 1024 * 1024;
    const QString local = mDir.filePath(QStringLiteral("large.bin"));
    // The file is 52,428,800 bytes long. Its name holds no protocol, so the first row writes it
    // and the following ones find it at full size.
    if (QFileInfo(local).size() != size) {
        QByteArray block(1024 * 1024, '\0');
        // The quotient shifts the pattern every 251 bytes, so the block does not simply repeat
        // every 256. The cast keeps the low byte: 0 gives 0, 1 gives 7, and 251 gives 1757 + 1 =
        // 1758, whose low byte is 222.
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 7 + i / 251);
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 50; ++i)
            QCOMPARE(file.write(block), qint64(block.size()));
    }

    InterruptedUpload upload;
    upload.settings = settingsFor(protocol);
    upload.localPath = local;
    upload.start();
    // Waits two minutes at most; wait() returns false when the time runs out. The fields of the
    // upload may be read once it returned true.
    QVERIFY(upload.wait(120000));
    QVERIFY(upload.connected);
    // Checked before the result, so that an upload that was simply too fast is reported as such
    // and not as an interruption that failed.
    QVERIFY2(upload.asked, "the upload ended before it was under way");
    QVERIFY(!upload.uploaded);
    QCOMPARE(upload.error, ErrorableCode(FTPCurl::INTERRUPTED, QString()));
    QCOMPARE(upload.message, QStringLiteral("Interruption"));
    // A part of the file may remain on the server. QFileInfo gives 0 for a missing file, so a
    // server that keeps nothing passes too.
    QVERIFY(QFileInfo(loginOf(protocol) + QStringLiteral("/big/large.bin")).size() < size);
}

// The rows name server programs and not protocols, because two of the three speak plain FTP.
void TestFtpServers::absenceIsToldApartFromAFileNotRead_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("vsftpd") << QStringLiteral("vsftpd");
    QTest::newRow("pure-ftpd") << QStringLiteral("pure-ftpd");
    QTest::newRow("sshd") << QStringLiteral("sshd");
}

// What guards a file of the user reads it only once the check found it: a file that the
// account may not read is found, and its read fails as no absence would; a file or a folder
// that is not there is told absent by the check alone.
void TestFtpServers::absenceIsToldApartFromAFileNotRead()
{
    QFETCH(QString, server);
    // Started in its own row only, but declared here so that it lives until the end of the test.
    PureFtpdPeer pureFtpd;
    FTPSettings settings;
    QString login;
    if (server == QLatin1String("pure-ftpd")) {
        const QString work = mDir.filePath(QStringLiteral("pureftpd"));
        login = work + QStringLiteral("/login");
        QVERIFY(QDir().mkpath(work));
        QString why;
        QVERIFY2(pureFtpd.start(work, login, Password, &why), qPrintable(why));
        settings = ServerSettings(FTPSettings::FTP, pureFtpd.port(), Password, QString());
    } else {
        // The other two rows use servers that initTestCase has already started: vsftpd in plain
        // FTP, and sshd.
        const auto protocol = server == QLatin1String("sshd") ? FTPSettings::SFTP : FTPSettings::FTP;
        login = loginOf(protocol);
        settings = settingsFor(protocol);
    }
    // The test's own, which the server's account may replace but not read.
    const QString unreadable = login + QStringLiteral("/guarded/.htaccess");
    QVERIFY(TestSupport::writeFile(unreadable, "# rules of the user\n"));
    // The folder gets mode 0705, which lets the account list and enter it; the file gets 0202,
    // which lets others write it but not read it. The file is written first, then restricted.
    QVERIFY(QFile::setPermissions(QFileInfo(unreadable).absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther));
    QVERIFY(QFile::setPermissions(unreadable, QFileDevice::WriteOwner | QFileDevice::WriteOther));

    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settings), qPrintable(ftp.errorMessage()));
    // An SFTP check opens the file: it cannot tell, and says so.
    bool exists = false;
    if (ftp.resourceExists(QStringLiteral("guarded/.htaccess"), exists)) {
        QVERIFY(exists);
        QByteArray data;
        QVERIFY(!ftp.getData(QStringLiteral("guarded/.htaccess"), data));
    }
    // Whichever call failed above, the check or the read, the error must not suggest that a new
    // try could help.
    QVERIFY(!ftp.isTransientError());
    // A missing file in a folder that exists, and a file whose folder is missing. exists is set to
    // true before each check, so the no has to come from the call.
    for (const QString &missing : {QStringLiteral("guarded/missing.txt"), QStringLiteral("nowhere/.htaccess")}) {
        exists = true;
        QVERIFY2(ftp.resourceExists(missing, exists), qPrintable(ftp.errorMessage()));
        QVERIFY2(!exists, qPrintable(missing));
    }
    ftp.close();
}

// The locals are destroyed in reverse order: the test goes first with its servers, then the
// application, then the initializer. The exit code is the one of qExec, which is 0 when no test
// failed.
int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QCoreApplication app(argc, argv);
    TestFtpServers test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ftp.moc"
