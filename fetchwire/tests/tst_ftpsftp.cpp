/*
 * Tests the SFTP side of the client against one sshd that serves the whole run. init() forgets the
 * known hosts and the confirmation hook before each test, so a test that wants to connect first
 * says with answerWith() how a question about the host key is to be answered. Results are read
 * from the login folder on disk and from the client's error, above all whether it calls a failure
 * transient. To lose a connection at a chosen moment, a test either drops the server's sessions or
 * connects through a relay that closes or cuts the traffic; the same work is then tried again and
 * has to succeed.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/FTP/FTPCurl.h"
#include "testsupport/LoopbackRelay.h"
#include "testsupport/PeerUser.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/SshdPeer.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// SFTP against sshd: the site's folder, the server's key, permissions and upload progress.
namespace {

const QString Password = QStringLiteral("p@ss:w%rd/1");

// The protocol is fixed to SFTP. Tests vary the folder, the public sub-folder and the password,
// and the port may be that of a relay in front of the server. It adds no data, so settings() can
// return it as a plain FTPSettings.
class ServerSettings : public FTPSettings
{
public:
    ServerSettings(quint16 port, const QString &folder, const QString &subFolder = QString(),
                   const QString &password = Password)
    {
        mPublicSubFolder = subFolder;
        mProtocol = SFTP;
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mUser = PeerUser::name();
        mPassword.setValue(password);
        mFtpFolder = folder;
    }
};

// The arguments of one call of the confirmation hook, kept by answerWith() so that a test can
// check what the user would have been shown, and how often.
struct Question
{
    QString host;
    QString type;
    QString fingerprint;
};

// The permission bits of a local path, or -1 when stat fails, which equals no mode a test expects.
// The mask drops the file type and keeps the twelve low bits: 0100640 becomes 0640.
int modeOf(const QString &path)
{
    struct stat info = {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

class TestSftpSshd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each test and before each row of a test with data.
    void init();
    void cleanupTestCase();
    void siteFolderPlacesTheFiles_data();
    void siteFolderPlacesTheFiles();
    void uncreatableFolderIsNamed_data();
    void uncreatableFolderIsNamed();
    void unknownKeyNeedsConfirmation_data();
    void unknownKeyNeedsConfirmation();
    void confirmedKeyIsStored();
    void changedKeyIsRefused();
    void permissionsOfCreatedFiles();
    void listedNamesAreCheckedBeforeCommands();
    void uploadProgress();
    void droppedConnectionIsTriedAgain();
    void cleanCloseDuringUploadIsALostConnection_data();
    void cleanCloseDuringUploadIsALostConnection();
    void fullDiskIsARefusedWrite();
    void cleanCloseBeforeTheAnswerIsALostConnection_data();
    void cleanCloseBeforeTheAnswerIsALostConnection();
    void setupCutIsADroppedConnection_data();
    void setupCutIsADroppedConnection();
    void refusedLoginStaysFinal();
    void removeFileLeavesFolders();

private:
    FTPSettings settings() const;
    void answerWith(bool answer);
    QByteArray knownHosts() const;

    // Declared before the server, so destroyed after it: the server's files outlast the server
    // object.
    QTemporaryDir mDir;
    SshdPeer mServer;
    // The work and login folders are kept as members because changedKeyIsRefused starts the server
    // a second time with them.
    QString mWork;
    QString mLogin;
    QList<Question> mQuestions;
};

void TestSftpSshd::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_fetchwire_sftp_sshd"));
    QVERIFY(mDir.isValid());
    mWork = mDir.filePath(QStringLiteral("sshd"));
    mLogin = mDir.filePath(QStringLiteral("login"));
    QDir().mkpath(mWork);
    QString why;
    QVERIFY2(mServer.start(mWork, mLogin, Password, &why), qPrintable(why));
}

// Makes the server unknown again and leaves nobody to ask. What a test confirmed is thus gone for
// the next, and the tests do not depend on their order in this respect.
void TestSftpSshd::init()
{
    QFile::remove(FTPCurl::knownHostsFilePath());
    mQuestions.clear();
    FTPCurl::setHostKeyConfirmation(FTPCurl::HostKeyConfirmation());
}

// The hook set by answerWith() holds a pointer to this object, so it is taken out while the object
// still exists.
void TestSftpSshd::cleanupTestCase()
{
    FTPCurl::setHostKeyConfirmation(FTPCurl::HostKeyConfirmation());
    QFile::remove(FTPCurl::knownHostsFilePath());
}

// Asks the server for its port at each call and keeps no copy, since a restart during the tests
// may change it.
FTPSettings TestSftpSshd::settings() const
{
    return ServerSettings(mServer.port(), mLogin);
}

// Installs a hook that records the question and then gives the fixed answer. It replaces the hook
// set before, and the questions already recorded stay in the list.
void TestSftpSshd::answerWith(bool answer)
{
    FTPCurl::setHostKeyConfirmation(
        [this, answer](const QString &host, const QString &type, const QString &fingerprint) {
            mQuestions << Question{host, type, fingerprint};
            return answer;
        });
}

// The raw bytes of the file, so that tests can compare it whole and notice a line too many.
QByteArray TestSftpSshd::knownHosts() const
{
    return TestSupport::readFile(FTPCurl::knownHostsFilePath());
}

void TestSftpSshd::siteFolderPlacesTheFiles_data()
{
    // "@login" and "@elsewhere" stand for absolute folders of the test.
    QTest::addColumn<QString>("folder");
    // A folder inside the site's folder. Its row writes it with a closing slash, which must not
    // show in the landing path.
    QTest::addColumn<QString>("subFolder");
    QTest::addColumn<QString>("landing");
    QTest::newRow("relative") << QStringLiteral("sl_sftp_site/www") << QString()
                              << QStringLiteral("@login/sl_sftp_site/www");
    QTest::newRow("relative with public sub-folder") << QStringLiteral("sl_sftp_site") << QStringLiteral("pub/")
                                                     << QStringLiteral("@login/sl_sftp_site/pub");
    // Without a folder the files go straight into the login folder.
    QTest::newRow("empty") << QString() << QString() << QStringLiteral("@login");
    QTest::newRow("absolute") << QStringLiteral("@elsewhere/www") << QString() << QStringLiteral("@elsewhere/www");
}

// The session starts in the login folder, not at the root: a relative folder lies in it, as
// with FTP, and an absolute one is taken from the root.
void TestSftpSshd::siteFolderPlacesTheFiles()
{
    QFETCH(QString, folder);
    QFETCH(QString, subFolder);
    QFETCH(QString, landing);
    // Lies beside the login folder and is prepared for the account, so that the client can make
    // www in it.
    const QString elsewhere = mDir.filePath(QStringLiteral("elsewhere"));
    QString why;
    QVERIFY2(PeerUser::prepareFolder(elsewhere, &why), qPrintable(why));
    // Takes its argument by value and returns the changed copy. A relative folder holds no
    // placeholder and comes back as it was: "sl_sftp_site/www" stays the same.
    const auto expand = [&](QString path) {
        return path.replace(QStringLiteral("@login"), mLogin).replace(QStringLiteral("@elsewhere"), elsewhere);
    };
    folder = expand(folder);
    landing = expand(landing);

    answerWith(true);
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(ServerSettings(mServer.port(), folder, subFolder)), qPrintable(ftp.errorMessage()));
    // Set before the upload, because the folders d and d/e are made by it; the mode is checked on
    // disk below.
    ftp.setFolderPermissions(0750);
    QVERIFY2(ftp.putData("placed", QStringLiteral("d/e/f.txt"), true), qPrintable(ftp.errorMessage()));
    QCOMPARE(TestSupport::readFile(landing + QStringLiteral("/d/e/f.txt")), QByteArray("placed"));
    QCOMPARE(modeOf(landing + QStringLiteral("/d/e")), 0750);
    // These two would appear if the relative folder, or an empty one, were taken from the root of
    // the file system.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/sl_sftp_site")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/d/e/f.txt")));
    if (!landing.startsWith(mLogin))
        QVERIFY(!QFileInfo::exists(mLogin + QStringLiteral("/d")));

    QList<VirtualFile> entries;
    QVERIFY2(ftp.list(QStringLiteral("d/e"), entries), qPrintable(ftp.errorMessage()));
    QCOMPARE(entries.size(), 1);
    // The start of a listed name depends on the folder's form, so only its end is compared. The
    // next check hands the name back to the client as it was listed, which must find the file.
    QVERIFY(entries.first().name().endsWith(QStringLiteral("/d/e/f.txt")));
    bool exists = false;
    QVERIFY(ftp.resourceExists(entries.first().name(), exists));
    QVERIFY(exists);
    QByteArray data;
    QVERIFY2(ftp.getData(QStringLiteral("d/e/f.txt"), data), qPrintable(ftp.errorMessage()));
    QCOMPARE(data, QByteArray("placed"));
    // Also clears the way for the next rows: the row with the empty folder leaves its d in the
    // login folder until here, and the absolute row requires that none is there. The site's folder
    // itself must stay.
    QVERIFY2(ftp.removeResource(QStringLiteral("d")), qPrintable(ftp.errorMessage()));
    QVERIFY(!QFileInfo::exists(landing + QStringLiteral("/d")));
    QVERIFY(QFileInfo(landing).isDir());
}

void TestSftpSshd::uncreatableFolderIsNamed_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::newRow("relative folder") << false;
    QTest::newRow("absolute folder") << true;
}

void TestSftpSshd::uncreatableFolderIsNamed()
{
    QFETCH(bool, absolute);
    // Made by root: the account cannot create anything inside.
    QVERIFY(QDir().mkpath(mLogin + QStringLiteral("/locked")));
    // Gives "locked/www", or the same with the login folder before it. Both name one place on
    // disk, but the message has to use the form that the settings had.
    const QString folder = (absolute ? mLogin + QLatin1Char('/') : QString()) + QStringLiteral("locked/www");

    answerWith(true);
    FTPCurl ftp;
    // The connection succeeds although the folder cannot be made: the failure shows at the first
    // upload that asks for folders.
    QVERIFY2(ftp.initHost(ServerSettings(mServer.port(), folder)), qPrintable(ftp.errorMessage()));
    QVERIFY(!ftp.putData("x", QStringLiteral("x.txt"), true));
    const QString message = ftp.errorMessage();
    QVERIFY2(message.startsWith(QStringLiteral("Can't create the folder %1 on the server").arg(folder)),
             qPrintable(message));
    // The reason given by the server has to reach the user together with the folder's name.
    QVERIFY2(message.contains(QStringLiteral("Permission denied")), qPrintable(message));
    QVERIFY(!QFileInfo::exists(mLogin + QStringLiteral("/locked/www")));
}

void TestSftpSshd::unknownKeyNeedsConfirmation_data()
{
    QTest::addColumn<bool>("hook");
    QTest::newRow("nobody to ask") << false;
    QTest::newRow("the user says no") << true;
}

// A key that nobody confirmed ends the connection, whether there was no hook or the hook said no.
// Both give the same error and store nothing.
void TestSftpSshd::unknownKeyNeedsConfirmation()
{
    QFETCH(bool, hook);
    // Without this call the hook is the empty one that init() has set.
    if (hook)
        answerWith(false);
    FTPCurl ftp;
    QVERIFY(!ftp.initHost(settings()));
    QVERIFY2(ftp.isCurrentError(FTPCurl::HOST_KEY_NOT_CONFIRMED), qPrintable(ftp.errorMessage()));
    // The fingerprint is part of the message, so it can be compared with the server's even when no
    // question was asked.
    QVERIFY2(ftp.errorMessage().contains(mServer.hostKeySha256()), qPrintable(ftp.errorMessage()));
    QVERIFY(!ftp.curlhandle());
    QVERIFY(knownHosts().isEmpty());
    QCOMPARE(mQuestions.size(), hook ? 1 : 0);
    if (hook) {
        // The host is written with brackets and port, the form that known_hosts files use for a
        // port other than the standard one.
        QCOMPARE(mQuestions.first().host, QStringLiteral("[127.0.0.1]:%1").arg(mServer.port()));
        QCOMPARE(mQuestions.first().type, QStringLiteral("ssh-ed25519"));
        QCOMPARE(mQuestions.first().fingerprint, mServer.hostKeySha256());
    }
}

void TestSftpSshd::confirmedKeyIsStored()
{
    answerWith(true);
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settings()), qPrintable(ftp.errorMessage()));
    QCOMPARE(mQuestions.size(), 1);
    // The file must hold exactly this line: host and port, then the key, then a line end. A second
    // entry or another layout would fail the comparison.
    const QString line = QStringLiteral("[127.0.0.1]:%1 %2\n").arg(mServer.port()).arg(mServer.hostKeyLine());
    QCOMPARE(knownHosts(), line.toUtf8());
    QVERIFY(ftp.putData("trusted", QStringLiteral("trusted.txt"), false));
    ftp.close();

    // Known now: nobody is asked again, even when nobody could answer.
    FTPCurl::setHostKeyConfirmation(FTPCurl::HostKeyConfirmation());
    FTPCurl again;
    QVERIFY2(again.initHost(settings()), qPrintable(again.errorMessage()));
    // Still the single question of the first connection: the stored line was enough for the
    // second.
    QCOMPARE(mQuestions.size(), 1);
}

// Connects once to store the key, gives the server another one, and connects again. The refusal
// must come without a question, although the hook would say yes.
void TestSftpSshd::changedKeyIsRefused()
{
    answerWith(true);
    {
        FTPCurl ftp;
        QVERIFY2(ftp.initHost(settings()), qPrintable(ftp.errorMessage()));
    }
    // Remembered because the restarted server may listen on another port, and the stored line has
    // to be found under the new one.
    const quint16 formerPort = mServer.port();
    const QByteArray trusted = knownHosts();

    // The same address now answers with another key.
    mServer.stop();
    QString why;
    QVERIFY2(mServer.regenerateHostKey(&why), qPrintable(why));
    QVERIFY2(mServer.start(mWork, mLogin, Password, &why), qPrintable(why));
    // The old key under the new port: "]:5001 " would become "]:5002 ", for instance. The bracket
    // before and the space after keep the replacement to the port field. Without it the server
    // would count as unknown, not as changed.
    QByteArray moved = trusted;
    moved.replace(QStringLiteral("]:%1 ").arg(formerPort).toUtf8(),
                  QStringLiteral("]:%1 ").arg(mServer.port()).toUtf8());
    QVERIFY(TestSupport::writeFile(FTPCurl::knownHostsFilePath(), moved));
    // Drops the question asked by the first connection, so that the list can show whether the
    // second one asked.
    mQuestions.clear();

    FTPCurl ftp;
    QVERIFY(!ftp.initHost(settings()));
    QVERIFY2(ftp.isCurrentError(FTPCurl::HOST_KEY_CHANGED), qPrintable(ftp.errorMessage()));
    QVERIFY2(ftp.errorMessage().contains(mServer.hostKeySha256()), qPrintable(ftp.errorMessage()));
    QVERIFY(mQuestions.isEmpty());
    // The old entry stays: a refused key does not replace the stored one.
    QCOMPARE(knownHosts(), moved);
}

void TestSftpSshd::permissionsOfCreatedFiles()
{
    answerWith(true);
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settings()), qPrintable(ftp.errorMessage()));
    // The file mode is for the uploaded file, the folder mode for the folders made on the way to
    // it, of which there are two here.
    ftp.setFilePermissions(0640);
    ftp.setFolderPermissions(0750);
    QVERIFY2(ftp.putData("p", QStringLiteral("perm/d/f.txt"), true), qPrintable(ftp.errorMessage()));
    QCOMPARE(modeOf(mLogin + QStringLiteral("/perm")), 0750);
    QCOMPARE(modeOf(mLogin + QStringLiteral("/perm/d")), 0750);
    QCOMPARE(modeOf(mLogin + QStringLiteral("/perm/d/f.txt")), 0640);
}

void TestSftpSshd::listedNamesAreCheckedBeforeCommands()
{
    // The server lists a name holding a carriage return as it is: such a path is refused
    // like one the caller would give.
    answerWith(true);
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settings()), qPrintable(ftp.errorMessage()));
    QVERIFY(ftp.createDirectory(QStringLiteral("crlf")));
    const QString odd = mLogin + QStringLiteral("/crlf/odd\rrm keep.txt");
    // Written directly to the disk, as the client would refuse to send such a name.
    QVERIFY(TestSupport::writeFile(odd, "o"));

    // The folder's own name is harmless; it is the listing made for the removal that brings in the
    // odd one. The check must therefore cover paths that the client puts together itself.
    QVERIFY(!ftp.removeResource(QStringLiteral("crlf")));
    QVERIFY2(ftp.isCurrentError(FTPCurl::FUNC_PARAM_ERROR), qPrintable(ftp.errorMessage()));
    QVERIFY(QFileInfo::exists(odd));
}

// A server that goes away during an upload is not taken for one that refused to write the file:
// the upload may be tried again on a new connection, and succeeds.
void TestSftpSshd::droppedConnectionIsTriedAgain()
{
    answerWith(true);
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settings()), qPrintable(ftp.errorMessage()));
    // 30 MiB, the size that uploadProgress uses too, so that a progress report comes while the
    // upload still runs.
    const QByteArray data(30 * 1024 * 1024, 'd');
    int dropped = 0;
    // Drops the sessions from within a progress report, that is, in the middle of the transfer.
    // While dropSessions() returns 0 the next report tries again; once it has dropped some, later
    // reports do nothing.
    const QMetaObject::Connection dropping = connect(&ftp, &FTPCurl::progressUpload, this, [&] {
        if (!dropped)
            dropped = mServer.dropSessions();
    });
    QVERIFY(!ftp.putData(data, QStringLiteral("dropped.bin"), false));
    disconnect(dropping);
    // Makes sure that the failure above came from the dropped sessions and not from something
    // else.
    QVERIFY(dropped > 0);
    const QString message = ftp.errorMessage();
    QVERIFY2(ftp.isTransientError(), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("refused to write")), qPrintable(message));

    ftp.close();
    QVERIFY2(ftp.initHost(settings()), qPrintable(ftp.errorMessage()));
    // The same data to the same path: what the first try left there must not get in the way, and
    // the size shows that the file is whole.
    QVERIFY2(ftp.putData(data, QStringLiteral("dropped.bin"), false), qPrintable(ftp.errorMessage()));
    QCOMPARE(QFileInfo(mLogin + QStringLiteral("/dropped.bin")).size(), qint64(data.size()));
}

void TestSftpSshd::cleanCloseDuringUploadIsALostConnection_data()
{
    QTest::addColumn<qint64>("after");
    // The values are bytes of an upload of 30 MiB, so the close falls at 256 KiB, 8 MiB or 28 MiB.
    QTest::newRow("at the start") << qint64(256 * 1024);
    QTest::newRow("a quarter in") << qint64(8 * 1024 * 1024);
    QTest::newRow("near the end") << qint64(28 * 1024 * 1024);
}

// A server that ends the connection cleanly while the file arrives (a restart) has not answered
// the upload: the connection was lost, not the write refused, and a new try succeeds.
void TestSftpSshd::cleanCloseDuringUploadIsALostConnection()
{
    QFETCH(qint64, after);
    answerWith(true);
    LoopbackRelay network;
    QString why;
    QVERIFY2(network.start(mServer.port(), &why), qPrintable(why));
    // The settings carry the relay's port, so what the client exchanges with sshd passes through
    // the relay.
    const ServerSettings relayed(network.port(), mLogin);
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(relayed), qPrintable(ftp.errorMessage()));
    // Set after the login, so that the close falls into the upload and not into the setup of the
    // connection.
    network.closeCleanlyAfter(1, after);
    const QByteArray data(30 * 1024 * 1024, 'c');
    QVERIFY(!ftp.putData(data, QStringLiteral("restarted.bin"), false));
    // Proves that the relay closed the connection once, so the failure has the cause meant here.
    QCOMPARE(network.cleanCloses(), 1);
    const QString message = ftp.errorMessage();
    QVERIFY2(ftp.isTransientError(), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("refused to write")), qPrintable(message));
    // Blaming the disk is right for a server that refused the write, which fullDiskIsARefusedWrite
    // expects; here it would send the user the wrong way.
    QVERIFY2(!message.contains(QStringLiteral("disk")), qPrintable(message));

    ftp.close();
    QVERIFY2(ftp.initHost(relayed), qPrintable(ftp.errorMessage()));
    QVERIFY2(ftp.putData(data, QStringLiteral("restarted.bin"), false), qPrintable(ftp.errorMessage()));
    QCOMPARE(QFileInfo(mLogin + QStringLiteral("/restarted.bin")).size(), qint64(data.size()));
}

void TestSftpSshd::cleanCloseBeforeTheAnswerIsALostConnection_data()
{
    // What the client does once the server is gone, and the path its failure names, as the
    // site's folder and the given path make it.
    QTest::addColumn<QString>("road");
    // The path starts with roads, the site's folder, although the calls below give the paths
    // without it.
    QTest::addColumn<QString>("named");
    QTest::newRow("folders made") << QStringLiteral("mkdir") << QStringLiteral("roads/new/deeper");
    // The folders were looked for before: the close falls on the creation itself.
    QTest::newRow("folders made, looked for before") << QStringLiteral("mkdir known") << QStringLiteral("roads/new/deeper");
    QTest::newRow("file sent into new folders, looked for before")
        << QStringLiteral("put known") << QStringLiteral("roads/new/deeper");
    // For an upload into new folders the path named is the folder and not the file: making the
    // folder comes first, so that is what the lost connection stops.
    QTest::newRow("file sent into new folders") << QStringLiteral("put") << QStringLiteral("roads/new/deeper");
    QTest::newRow("file removed") << QStringLiteral("remove file") << QStringLiteral("roads/kept/file.txt");
    QTest::newRow("folder removed") << QStringLiteral("remove folder") << QStringLiteral("roads/kept");
    QTest::newRow("folder listed") << QStringLiteral("list") << QStringLiteral("roads/kept");
    QTest::newRow("existence checked") << QStringLiteral("exists") << QStringLiteral("roads/kept/other.txt");
    QTest::newRow("file read") << QStringLiteral("read") << QStringLiteral("roads/kept/file.txt");
}

// The server ends the session cleanly (a restart) as the next operation's first message
// arrives, so that no SFTP status answers it: whatever the operation, the connection was lost,
// said so and naming the path as the site's folder gives it, never a refusal or a missing
// path; the same operation succeeds on a new connection. A removal asks again on its own.
void TestSftpSshd::cleanCloseBeforeTheAnswerIsALostConnection()
{
    QFETCH(QString, road);
    QFETCH(QString, named);
    answerWith(true);
    // Clears what an earlier row made, as the creation of new/deeper has to start from nothing in
    // each row.
    QDir(mLogin + QStringLiteral("/roads")).removeRecursively();
    LoopbackRelay network;
    QString why;
    QVERIFY2(network.start(mServer.port(), &why), qPrintable(why));
    // A relative folder: the login folder is its parent.
    const ServerSettings relayed(network.port(), QStringLiteral("roads"));
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(relayed), qPrintable(ftp.errorMessage()));
    // Makes the site's folder and the file that the reading, listing and removing rows work on.
    QVERIFY2(ftp.putData("kept", QStringLiteral("kept/file.txt"), true), qPrintable(ftp.errorMessage()));
    // Runs the operation of the row and returns its result. It is called again on the new
    // connection, so both tries are the same. The prefix test lets "mkdir" and "mkdir known" share
    // a branch, and "read" is what remains at the end.
    const auto run = [&ftp, &road]() {
        QList<VirtualFile> entries;
        QByteArray data;
        bool exists = false;
        if (road.startsWith(QLatin1String("mkdir")))
            return ftp.createDirectory(QStringLiteral("new/deeper"));
        if (road.startsWith(QLatin1String("put")))
            return ftp.putData("new", QStringLiteral("new/deeper/file.txt"), true);
        if (road == QLatin1String("remove file"))
            return ftp.removeFile(QStringLiteral("kept/file.txt"));
        if (road == QLatin1String("remove folder"))
            return ftp.removeResource(QStringLiteral("kept"));
        if (road == QLatin1String("list"))
            return ftp.list(QStringLiteral("kept"), entries);
        if (road == QLatin1String("exists"))
            return ftp.resourceExists(QStringLiteral("kept/other.txt"), exists);
        return ftp.getData(QStringLiteral("kept/file.txt"), data);
    };

    // Asks for both folders first, so that the client already knows them to be absent and its next
    // message is the creation.
    if (road.endsWith(QLatin1String(" known"))) {
        bool exists = true;
        for (const QString &folder : {QStringLiteral("new/deeper/"), QStringLiteral("new/")}) {
            QVERIFY2(ftp.resourceExists(folder, exists), qPrintable(ftp.errorMessage()));
            QVERIFY(!exists);
        }
    }
    // With 0 bytes the close comes at the next message. It is set after the checks above, which
    // would otherwise meet it themselves.
    network.closeCleanlyAfter(1, 0);
    // What a removal does depends on what the path holds: the lost listing is asked again, on
    // the connection that libcurl makes anew, and the removal is done.
    if (road.startsWith(QLatin1String("remove"))) {
        QVERIFY2(run(), qPrintable(ftp.errorMessage()));
        QCOMPARE(network.cleanCloses(), 1);
        QVERIFY(!QFileInfo::exists(mLogin + QLatin1Char('/') + named));
        // The site's folder stays when something inside it is removed.
        QVERIFY(QFileInfo(mLogin + QStringLiteral("/roads")).isDir());
        return;
    }
    QVERIFY(!run());
    QCOMPARE(network.cleanCloses(), 1);
    const QString message = ftp.errorMessage();
    // The client gives two texts, this one and errorMessage(). The wrong words below are looked
    // for in both.
    const QString text = ftp.failureText();
    QVERIFY2(ftp.isTransientError(), qPrintable(message));
    QVERIFY2(text.contains(QStringLiteral("The connection to the server was lost")), qPrintable(text));
    // The path has to stand as a whole word, between spaces or at the start:
    // "roads/new/deeper/file.txt" does not count for "roads/new/deeper".
    QVERIFY2(text.startsWith(named + QLatin1Char(' ')) || text.contains(QLatin1Char(' ') + named + QLatin1Char(' ')),
             qPrintable(text));
    // The last of these is a way to write the login folder inside an SFTP path; the message must
    // use the form of the settings instead.
    for (const QString &wrong : {QStringLiteral("refused"), QStringLiteral("holds nothing"), QStringLiteral("/~")})
        QVERIFY2(!text.contains(wrong) && !message.contains(wrong), qPrintable(message + QLatin1Char('\n') + text));

    ftp.close();
    QVERIFY2(ftp.initHost(relayed), qPrintable(ftp.errorMessage()));
    QVERIFY2(run(), qPrintable(ftp.errorMessage()));
    if (road.startsWith(QLatin1String("mkdir")) || road.startsWith(QLatin1String("put")))
        QVERIFY(QFileInfo(mLogin + QStringLiteral("/roads/new/deeper")).isDir());
}

// A server that cannot write the file answers the upload with a failure and stays: the write
// was refused, which a new try would not mend.
void TestSftpSshd::fullDiskIsARefusedWrite()
{
    answerWith(true);
    const QString folder = mLogin + QStringLiteral("/small");
    SmallDisk disk(folder, "1m");
    // Without the mount the folder would lie on the ordinary disk, where the upload fits, so the
    // test is skipped and not failed.
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QString why;
    // Has to come after the mount, which covers the folder with the root of the new file system
    // and its own owner and mode.
    QVERIFY2(PeerUser::prepareFolder(folder, &why), qPrintable(why));
    QVERIFY(disk.fill(256 * 1024));
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settings()), qPrintable(ftp.errorMessage()));
    // Three times the size asked for the disk, so the write has to fail part of the way, with the
    // connection still up.
    QVERIFY(!ftp.putData(QByteArray(3 * 1024 * 1024, 'f'), QStringLiteral("small/full.bin"), false));
    const QString message = ftp.errorMessage();
    // The opposite of the lost connections above: the server answered, so trying again is not
    // suggested.
    QVERIFY2(!ftp.isTransientError(), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("The server refused to write ")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("small/full.bin: its disk may be full")), qPrintable(message));
}

void TestSftpSshd::setupCutIsADroppedConnection_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("chunk");
    // The setup goes back and forth, each chunk of a side answering one of the other side:
    // banners, key exchange, service request, login, channel, SFTP subsystem and version, and
    // the login folder's name.
    for (int chunk = 1; chunk <= 9; ++chunk) {
        QTest::addRow("client's chunk %d", chunk) << int(LoopbackRelay::FromClient) << chunk;
        QTest::addRow("server's chunk %d", chunk) << int(LoopbackRelay::FromServer) << chunk;
    }
}

// A connection lost while the session, the login or the SFTP channel is set up fails the
// connection as one that may succeed on a new try, in words that say so; the next try succeeds.
void TestSftpSshd::setupCutIsADroppedConnection()
{
    QFETCH(int, side);
    QFETCH(int, chunk);
    answerWith(true);
    LoopbackRelay network;
    QString why;
    QVERIFY2(network.start(mServer.port(), &why), qPrintable(why));
    // Set before the client connects, because the setup itself is what has to be cut. It is meant
    // for the first connection, so the second try gets through.
    network.cutConnectionAt(1, LoopbackRelay::Side(side), chunk);
    const ServerSettings relayed(network.port(), mLogin);
    FTPCurl ftp;
    QVERIFY(!ftp.initHost(relayed));
    // If the setup had fewer chunks than the row's number, no cut would take place and this would
    // show it.
    QCOMPARE(network.cuts(), 1);
    const QString message = ftp.errorMessage();
    QVERIFY2(ftp.isTransientError(), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("the connection was lost")), qPrintable(message));
    // These phrases would tell the user that the server or the account is at fault, when it was
    // the network.
    for (const QString &refusal : {QStringLiteral("Failed initialization"), QStringLiteral("Login denied")})
        QVERIFY2(!message.contains(refusal), qPrintable(message));
    // The same object connects again without close() in between: a failed initHost leaves it ready
    // for another.
    QVERIFY2(ftp.initHost(relayed), qPrintable(ftp.errorMessage()));
    QVERIFY2(ftp.putData("after the cut", QStringLiteral("cut.txt"), false), qPrintable(ftp.errorMessage()));
    QCOMPARE(TestSupport::readFile(mLogin + QStringLiteral("/cut.txt")), QByteArray("after the cut"));
}

// The other side of setupCutIsADroppedConnection: here the server did answer the login, so the
// failure is not transient. The host key is confirmed first, which leaves the password as the only
// thing to refuse.
void TestSftpSshd::refusedLoginStaysFinal()
{
    answerWith(true);
    FTPCurl ftp;
    QVERIFY(!ftp.initHost(ServerSettings(mServer.port(), mLogin, QString(), QStringLiteral("not the password"))));
    QVERIFY2(ftp.errorMessage().contains(QStringLiteral("Login denied")), qPrintable(ftp.errorMessage()));
    QVERIFY2(!ftp.isTransientError(), qPrintable(ftp.errorMessage()));
}

// A file goes; a folder at the path stays with all it holds, named; a link to a folder goes
// alone; nothing at the path is no failure.
void TestSftpSshd::removeFileLeavesFolders()
{
    answerWith(true);
    const QString base = mLogin + QStringLiteral("/removal");
    QString why;
    // Both folders are prepared for the account, so that it could delete the inner one: the
    // refusal below then comes from the client's rule and not from missing rights.
    QVERIFY2(PeerUser::prepareFolder(base + QStringLiteral("/folder"), &why), qPrintable(why));
    QVERIFY2(PeerUser::prepareFolder(base, &why), qPrintable(why));
    QVERIFY(TestSupport::writeFile(base + QStringLiteral("/folder/inside.txt"), "inside"));
    QVERIFY(TestSupport::writeFile(base + QStringLiteral("/file.txt"), "file"));
    QVERIFY(QFile::link(base + QStringLiteral("/folder"), base + QStringLiteral("/link")));
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(ServerSettings(mServer.port(), QStringLiteral("removal"))), qPrintable(ftp.errorMessage()));

    bool removed = false;
    // Unlike removeResource, which takes a whole tree, this call refuses a folder with an error of
    // its own and reports through the flag that nothing went.
    QVERIFY(!ftp.removeFile(QStringLiteral("folder"), &removed));
    QVERIFY(!removed);
    QVERIFY2(ftp.isCurrentError(FTPCurl::NOT_A_FILE), qPrintable(ftp.errorMessage()));
    QVERIFY2(ftp.errorMessage().contains(QStringLiteral("removal/folder")), qPrintable(ftp.errorMessage()));
    QCOMPARE(TestSupport::readFile(base + QStringLiteral("/folder/inside.txt")), QByteArray("inside"));

    // The link points to a folder but is itself no folder, so it is removed, and the file behind
    // it stays.
    QVERIFY2(ftp.removeFile(QStringLiteral("link"), &removed), qPrintable(ftp.errorMessage()));
    QVERIFY(removed);
    QVERIFY(!QFileInfo(base + QStringLiteral("/link")).isSymLink());
    QCOMPARE(TestSupport::readFile(base + QStringLiteral("/folder/inside.txt")), QByteArray("inside"));

    QVERIFY2(ftp.removeFile(QStringLiteral("file.txt"), &removed), qPrintable(ftp.errorMessage()));
    QVERIFY(removed);
    QVERIFY(!QFileInfo::exists(base + QStringLiteral("/file.txt")));
    // The flag was left true by the call before, so finding it false shows that the call sets it
    // in this case too: success, with nothing removed.
    QVERIFY2(ftp.removeFile(QStringLiteral("gone.txt"), &removed), qPrintable(ftp.errorMessage()));
    QVERIFY(!removed);
}

// Collects the progress reports of one upload and checks them afterwards, so that the checks do
// not slow the transfer they measure.
void TestSftpSshd::uploadProgress()
{
    answerWith(true);
    FTPCurl ftp;
    QVERIFY2(ftp.initHost(settings()), qPrintable(ftp.errorMessage()));
    const QByteArray data(30 * 1024 * 1024, 'p');
    QElapsedTimer clock;
    clock.start();
    QList<qint64> times;
    QStringList uris;
    QList<QPair<qint64, qint64>> counts;
    // Client and test live in the same thread, so the lambda runs inside the emit and the clock
    // gives the time of the report itself.
    connect(&ftp, &FTPCurl::progressUpload, this, [&](const QString &uri, qint64 sent, qint64 total) {
        times << clock.elapsed();
        uris << uri;
        counts << qMakePair(sent, total);
    });
    QVERIFY2(ftp.putData(data, QStringLiteral("progress.bin"), false), qPrintable(ftp.errorMessage()));
    QCOMPARE(QFileInfo(mLogin + QStringLiteral("/progress.bin")).size(), qint64(data.size()));

    QVERIFY(!times.isEmpty());
    // The login folder starts with a slash of its own, so the address reads "//." and then the
    // absolute path. This is the form in which the client names a file on the server.
    const QString expectedUri =
        QStringLiteral("sftp://127.0.0.1:%1//.%2/progress.bin").arg(mServer.port()).arg(mLogin);
    for (int i = 0; i < times.size(); ++i) {
        // The address names the file, never the account or its password.
        QCOMPARE(uris.at(i), expectedUri);
        // No report is made before the first bytes have gone, and the total is the full size from
        // the first report on.
        QVERIFY(counts.at(i).first > 0);
        QCOMPARE(counts.at(i).second, qint64(data.size()));
        // Reports are held at least 70 milliseconds apart. The first has none before it to compare
        // with; the last is bound by the rule like the others.
        if (i > 0)
            QVERIFY(times.at(i) - times.at(i - 1) >= 70);
    }
}

// The initializer is made first and destroyed last, so it is there for as long as the test object
// and its clients.
int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QCoreApplication app(argc, argv);
    TestSftpSshd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ftpsftp.moc"
