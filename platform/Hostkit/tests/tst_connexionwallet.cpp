/*
 * Exercises the connection wallet and its dialogs on a real file, comparing what they show with
 * what a fresh reading of the file gives back. Small settings classes and helpers build servers,
 * damage a wallet's bytes or make the disk refuse a write. Dialogs do not wait for a user: an
 * answerer set through DialogBase fills their fields and returns their result. The tests share the
 * wallet file, the copies kept beside it and that answerer, so init() clears the files before a
 * test row and cleanup() drops the answerer after it.
 */
#include "Hostkit/Email/SendEmailSettings.h"
#include "Hostkit/Email/SendEmailSettingsDialog.h"
#include "Hostkit/Wallet/ConnexionEditDialog.h"
#include "Hostkit/Wallet/ConnexionWalletDialog.h"
#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QProcess>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>

// The connection wallet file, its dialogs and the mail sending settings dialog.
namespace {

// The angle brackets must be escaped in XML, so a clear password could stand in the file in
// another spelling than this one; fileHoldsNoClearPassword therefore also looks for the inner word
// by itself.
const QString Password = QStringLiteral("w@llet<secret>");

// Deriving from the settings class gives the constructor direct access to the inherited fields, so
// a connection is complete as soon as it is built, without a dialog or a file.
class WalletFtp : public FTPSettingsSerializable
{
public:
    // No port or folder is set here, so those of the base class stand. The subclasses below
    // overwrite single fields after this constructor has run.
    WalletFtp(const QString &host, const QString &user)
    {
        mProtocol = SFTP;
        mHost = host;
        mUser = user;
        mPassword.setValue(Password);
        // The address ends in a slash, the form in which the edit dialog stores an address typed
        // without one.
        mPublicUrl = QStringLiteral("https://") + host + QLatin1Char('/');
    }
};

// A stored connection of one protocol, port and passive flag.
class ProtocolFtp : public WalletFtp
{
public:
    ProtocolFtp(Protocol protocol, int port, bool passive)
        : WalletFtp(QStringLiteral("host.test"), QStringLiteral("me"))
    {
        // These assignments stand in the body because the fields belong to a base class. They
        // replace the SFTP that WalletFtp has just set.
        mProtocol = protocol;
        mPort = port;
        mPassiveMode = passive;
    }
};

// An explicit FTPS connection on a long host name, with its port and passive mode.
class LongFtps : public WalletFtp
{
public:
    LongFtps()
        : WalletFtp(QStringLiteral("ftp.cluster021.hosting.example.com"), QStringLiteral("me"))
    {
        // With this port the list line holds "ftp.cluster021.hosting.example.com:2121", the text
        // walletShowsLongLinesWhole searches for.
        mProtocol = FTPS_EXPLICIT;
        mPort = 2121;
        mPassiveMode = true;
    }
};

// A folder in which nothing can be made, for root too, while the object lives (chattr, on ext4).
class ImmutableFolder
{
public:
    // QProcess::execute() gives the exit code, or a negative number when the program cannot be
    // started or crashes. So a missing chattr, a lack of rights and a file system without the
    // attribute all leave mHeld false.
    explicit ImmutableFolder(const QString &folder)
        : mFolder(folder)
        , mHeld(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0)
    {
    }
    // The attribute is taken off only if this object put it on. Were it left, init() could not
    // delete the wallet of the next test, as nothing can be removed from an immutable folder
    // either.
    ~ImmutableFolder()
    {
        if (mHeld)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), mFolder});
    }
    // A copy would take the attribute off in its own destructor while the first object still
    // counts on it.
    ImmutableFolder(const ImmutableFolder &) = delete;
    ImmutableFolder &operator=(const ImmutableFolder &) = delete;

    // To be asked right after construction: on false the folder is as writable as before, and the
    // test has to skip its row.
    bool holds() const { return mHeld; }

private:
    QString mFolder;
    // Records whether chattr succeeded; it decides both what holds() answers and whether the
    // destructor has something to undo.
    bool mHeld;
};

// A server on a loopback port that nothing listens on: its test fails at once.
class ClosedPortFtp : public WalletFtp
{
public:
    ClosedPortFtp()
        : WalletFtp(QStringLiteral("127.0.0.1"), QStringLiteral("me"))
    {
        // The port is asked for when the object is built, not fixed in the code, so the test does
        // not depend on one number being unused on the machine.
        mPort = TestSupport::freePort();
    }
};

// A plain FTP connection to 127.0.0.1 as user u in folder f, on the port given.
class LoopbackFtp : public FTPSettingsSerializable
{
public:
    // Two of these on different ports still have the same hash, as protocol, host, user and folder
    // agree. The tests on replacing an entry rest on that: 2199 and 2121 are one server to the
    // wallet.
    explicit LoopbackFtp(int port)
    {
        mProtocol = FTP;
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mUser = QStringLiteral("u");
        mFtpFolder = QStringLiteral("f");
        mPassword.setValue(Password);
        mPublicUrl = QStringLiteral("https://site.test/");
    }
};

// The same connection with another password: the list shows it as the first.
class OtherPasswordFtp : public LoopbackFtp
{
public:
    explicit OtherPasswordFtp(int port)
        : LoopbackFtp(port)
    {
        // Replaces the password the base constructor has set. The hash stays the same, which
        // replacingQuestionNamesBothApart checks before it asks its question.
        mPassword.setValue(QStringLiteral("another"));
    }
};

// Two calls with the same arguments give settings with the same hash. The tests use this to find,
// replace or remove a stored entry by building its server again instead of keeping the first
// object.
ServerSettings server(const QString &host, const QString &user = QStringLiteral("me"))
{
    ServerSettings settings;
    settings.setFtpSettings(WalletFtp(host, user));
    return settings;
}

// The same server as an import brings it: no name, its passwords to be entered again.
class ImportedFtp : public WalletFtp
{
public:
    explicit ImportedFtp(const QString &host)
        : WalletFtp(host, QStringLiteral("me"))
    {
        // The mark is set after the base constructor has stored a password. It has to survive the
        // wallet file, as insertNewSettingsLeavesTheUsersEntry checks on the entry it adds.
        mPassword.setNeedsReentry();
    }
};

// Both the FTP and the SQL password carry the mark, so a test can see that neither of them
// displaces a password the user has already stored.
ServerSettings imported(const QString &host)
{
    ServerSettings settings;
    settings.setFtpSettings(ImportedFtp(host));
    SQLSettings sql;
    sql.setPasswordNeedsReentry();
    settings.setSqlSettings(sql);
    return settings;
}

// The hosts come in wallet order and with repeats, so one comparison with a list checks content,
// order and the absence of a second entry.
QStringList hostsIn(const ConnexionWalletManager &wallet)
{
    QStringList hosts;
    for (const ServerSettings &settings : wallet.settingsList())
        hosts << settings.ftpSettings().host();
    return hosts;
}

// The callers use the result without testing it, so the name must be the object name of a child of
// type T. The warning names the missing widget before null is returned.
template<typename T>
T *child(QDialog &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qWarning("missing child %s", name);
    return widget;
}

// The connection a user adds in the edit dialog, accepted.
int fillNewConnexion(QDialog &dialog)
{
    child<QLineEdit>(dialog, "edit_host")->setText(QStringLiteral("added.test"));
    child<QLineEdit>(dialog, "edit_user")->setText(QStringLiteral("bob"));
    child<QLineEdit>(dialog, "edit_password")->setText(Password);
    child<QLineEdit>(dialog, "edit_public_url")->setText(QStringLiteral("https://added.test"));
    // accept() can refuse the input and leave the dialog open, so the result is read back
    // afterwards and not assumed to be Accepted. The test answerers hand this value on as the
    // dialog's answer.
    dialog.accept();
    return dialog.result();
}

// Taken from the wallet's own path, so the tests look for copies, mount a disk or lock a folder
// where the wallet really is.
QString settingsFolder()
{
    return QFileInfo(ConnexionWalletManager::walletFilePath()).path();
}

// The copies of damaged wallet files kept beside the wallet.
QStringList keptCopies()
{
    // The star covers the part of the name that differs from copy to copy. The names come without
    // their folder, so callers put settingsFolder() in front to open one.
    return QDir(settingsFolder()).entryList({QStringLiteral("connexion_wallet.xml.damaged-*")}, QDir::Files);
}

// A wallet of three servers as the program writes it, the first with a name of its own, the
// second with its mail variables (items inside an item).
QByteArray threeServerWallet()
{
    // The manager itself writes the file, so the damage is done to the program's real format. The
    // mail variables go into the second server: the first "</ITEM>" in the file then closes the
    // first entry, on which damaged() and nestedEntries() rely.
    ConnexionWalletManager wallet;
    ServerSettings second = server(QStringLiteral("two.test"));
    EmailPhpSettings email;
    email.setDefaultConfig();
    second.setEmailSettings(email);
    // The accented letter in the first name puts a character outside ASCII in the file, which
    // shows whether the rescue of a damaged file keeps the encoding. A store that fails ends the
    // chain and gives an empty array, which cannot pass for a wallet in the callers.
    if (!wallet.writeSettings(server(QStringLiteral("one.test")), QStringLiteral("Boulangerie \u00c9lise"))
        || !wallet.writeSettings(second, QString())
        || !wallet.writeSettings(server(QStringLiteral("three.test")), QString()))
        return QByteArray();
    return TestSupport::readFile(ConnexionWalletManager::walletFilePath());
}

// The first entry opened levels times, one inside the other, each closed after the innermost:
// every level is a whole item, and all hold the innermost, which names an entity that no
// document declares.
QByteArray nestedEntries(const QByteArray &wallet, int levels)
{
    const int first = wallet.indexOf("<ITEM");
    const int firstEnd = wallet.indexOf("</ITEM>");
    // The entry without its closing tag. Repeating it opens a new item inside the one before, as
    // none of them is closed yet.
    const QByteArray open = wallet.mid(first, firstEnd - first);
    QByteArray nest;
    // A level takes the opening part and the 7 characters of "</ITEM>"; the broken element takes
    // 28, which the last 32 cover. Reserving at once avoids growing the array again and again over
    // thousands of levels.
    nest.reserve((open.size() + 7) * levels + 32);
    for (int level = 0; level < levels; ++level)
        nest += open;
    // The entity is not declared, so an XML reader stops with an error here. As the element lies
    // inside the whole nest, no level around it can be read to its end.
    nest += "<broken val=\"&undeclared;\"/>";
    for (int level = 0; level < levels; ++level)
        nest += "</ITEM>";
    // What comes before the first entry stays, the nest takes its place, and the text goes on
    // after the original closing tag, so the second and third entries are untouched.
    return wallet.left(first) + nest + wallet.mid(firstEnd + int(qstrlen("</ITEM>")));
}

// The wallet's bytes as the damage of the row leaves them.
QByteArray damaged(const QByteArray &wallet, const QString &damage)
{
    // The offset just behind the first entry. The cases below cut, insert or continue at this
    // point, so that the first entry is whole or gone as the case needs.
    const int firstEnd = wallet.indexOf("</ITEM>") + int(qstrlen("</ITEM>"));
    // Four characters of "one.test" stay, so the text reads "one." and runs straight on into what
    // followed the first entry. The quote is left open and swallows text up to the next quote, yet
    // the second entry must still be found.
    if (damage == QLatin1String("first entry cut inside a quoted value"))
        return wallet.left(wallet.indexOf("one.test") + 4) + wallet.mid(firstEnd);
    // Forty levels are enough to check which entries are taken; the cost of deep nesting is
    // measured with 8000 in deeplyNestedEntriesAreReadOnce.
    if (damage == QLatin1String("nested entries, the innermost broken"))
        return nestedEntries(wallet, 40);
    // Sixty bytes further the file is inside the second entry, so that one is lost with the third,
    // and the closing tags of the list and the document are missing too.
    if (damage == QLatin1String("cut after the first entry"))
        return wallet.left(firstEnd + 60);
    if (damage == QLatin1String("garbage")) {
        // The array starts without defined content, which is fine because the loop below writes
        // all 4096 bytes before it is returned.
        QByteArray noise(4096, Qt::Uninitialized);
        // A fixed seed gives the same bytes on each run, so a failure of this row can be repeated.
        QRandomGenerator generator(7);
        for (char &byte : noise)
            byte = char(generator.bounded(256));
        return noise;
    }
    // replace() works in place, so a copy of the constant argument is changed. The text is
    // replaced wherever it occurs; the damage stays inside the second entry, and those on both
    // sides of it must still read.
    if (damage == QLatin1String("stray < in an entry"))
        return QByteArray(wallet).replace("two.test", "two<.test");
    // The three entries are whole here, but the document around them is not well-formed XML. None
    // may be lost, and the file still counts as damaged.
    if (damage == QLatin1String("stray < between entries"))
        return QByteArray(wallet).insert(firstEnd, '<');
    // Opening and closing tag are renamed alike, so this is valid XML in which the list has the
    // wrong name. It shows that being well-formed is not enough to count as a sound wallet.
    if (damage == QLatin1String("another list name"))
        return QByteArray(wallet).replace("connexions", "connections");
    // Also valid XML, with the right root but no list in it. It differs from the emptied wallet,
    // whose file the program wrote itself and which is not damaged.
    if (damage == QLatin1String("no list"))
        return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ConnexionWallet/>\n");
    // This case works on the wallet on the disk and not on the bytes passed in, so the three
    // servers must still be stored when damaged() is called. If a removal fails, the empty array
    // stands for the failure.
    if (damage == QLatin1String("emptied wallet")) {
        ConnexionWalletManager emptied;
        for (const ServerSettings &settings : emptied.settingsList()) {
            if (!emptied.removeSettings(settings.hashSettings()))
                return QByteArray();
        }
        return TestSupport::readFile(ConnexionWalletManager::walletFilePath());
    }
    // A fourth server written where no entry is read: inside a comment or a CDATA section
    // after the first entry. The end of the file is cut so that it does not read whole.
    const QByteArray hidden = wallet.mid(wallet.indexOf("<ITEM"), firstEnd - wallet.indexOf("<ITEM"))
                                  .replace("one.test", "hidden.test");
    // Without this cut a comment or a CDATA section would leave the file valid, an ordinary
    // reading would succeed, and the search for entries in a broken file would not be put to the
    // test.
    const QByteArray cut = wallet.left(wallet.lastIndexOf("</connexions>"));
    // The hidden entry is a whole item with a host of its own, so if it were taken by mistake,
    // "hidden.test" would appear in the list of hosts and fail the comparison.
    if (damage == QLatin1String("entry in a comment"))
        return QByteArray(cut).insert(firstEnd, "<!-- " + hidden + " -->");
    if (damage == QLatin1String("entry in a CDATA section"))
        return QByteArray(cut).insert(firstEnd, "<![CDATA[" + hidden + "]]>");
    // The declaration's literal holds "]>", which does not end it.
    if (damage == QLatin1String("entry in a DOCTYPE")) {
        // A document type has to stand before the root element. An item is not a declaration, so
        // the file fails to read without being cut. A search that took the "]>" inside the quoted
        // "a ]> b" for the end would go on to find the hidden entry.
        return QByteArray(wallet).insert(wallet.indexOf("<ConnexionWallet"),
                                         "<!DOCTYPE ConnexionWallet [\n<!ENTITY note \"a ]> b\">\n" + hidden + "\n]>\n");
    }
    // White space alone is not taken for a wallet that is still empty: the row expects the file to
    // be kept aside.
    if (damage == QLatin1String("blank file"))
        return QByteArrayLiteral("\n   \n");
    // A name that matches no case gives the wallet back unharmed. A row spelt differently from its
    // case here then fails, because no copy is kept where one is expected.
    return wallet;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data fills the
// table for the slot of the same name, which then runs once for a row, with init() before it and
// cleanup() after it. So a test may leave files behind, but must not count on those of an earlier
// one.
class TestConnexionWallet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addEditRemoveReload();
    void fileHoldsNoClearPassword();
    void identicalSettings();
    void insertNewSettingsLeavesTheUsersEntry();
    void walletDialogAddsSelectsAndRemoves();
    void editorKeptWhileOpenIsInTheWallet_data();
    void editorKeptWhileOpenIsInTheWallet();
    void editDialogRefusesInvalidSettings();
    void entryTakingAnothersPlaceAsksFirst_data();
    void entryTakingAnothersPlaceAsksFirst();
    void replacingQuestionNamesBothApart_data();
    void replacingQuestionNamesBothApart();
    void editDialogFollowsTheProtocol_data();
    void editDialogFollowsTheProtocol();
    void walletListsPassiveModeOnlyWhereItApplies_data();
    void walletListsPassiveModeOnlyWhereItApplies();
    void walletShowsLongLinesWhole();
    void damagedWalletIsKeptAsideAndTold_data();
    void damagedWalletIsKeptAsideAndTold();
    void deeplyNestedEntriesAreReadOnce();
    void walletChoiceTellsOfTheDamagedFile();
    void failedRescueLeavesTheDamagedFile_data();
    void failedRescueLeavesTheDamagedFile();
    void failedSaveGivesTheSystemsReason_data();
    void failedSaveGivesTheSystemsReason();
    void unreadableWalletPathIsTold_data();
    void unreadableWalletPathIsTold();
    void sendEmailDialogEditsInPlace_data();
    void sendEmailDialogEditsInPlace();
};

// Runs once, before the first init(). The order matters, as init() deletes what lies at the
// wallet's path: test mode first moves the standard locations away from the user's own, and the
// application name is set before a path is asked for.
void TestConnexionWallet::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_platform_connexionwallet"));
}

// Gives each test row an empty start. The tests count the copies of damaged files, so one left
// from an earlier row would spoil the count.
void TestConnexionWallet::init()
{
    // unreadableWalletPathIsTold puts a folder where the wallet file belongs. QFile::remove() does
    // not delete folders, so this case is cleared first.
    if (QFileInfo(ConnexionWalletManager::walletFilePath()).isDir())
        QDir(ConnexionWalletManager::walletFilePath()).removeRecursively();
    // Also takes away the broken link of that test, since removing a link removes the link itself.
    // When there is no file the call fails without harm, and its result is not looked at.
    QFile::remove(ConnexionWalletManager::walletFilePath());
    for (const QString &copy : keptCopies())
        QFile::remove(settingsFolder() + QLatin1Char('/') + copy);
}

// The answerers hold references to local variables of the test that set them. Those are gone when
// it returns, so the answerer must not outlive it, also when a check failed or the row was
// skipped.
void TestConnexionWallet::cleanup()
{
    DialogBase::setTestAnswerer({});
}

// Follows one wallet through two managers on the same file. What one of them stores reaches the
// other by a new reading, which is what separates a change in memory from one on the disk.
void TestConnexionWallet::addEditRemoveReload()
{
    ConnexionWalletManager wallet;
    QCOMPARE(wallet.settingsList().size(), 0);
    QVERIFY(wallet.writeSettings(server(QStringLiteral("one.test")), QString()));
    QVERIFY(wallet.writeSettings(server(QStringLiteral("two.test")), QStringLiteral("Second")));
    // The same server again replaces its entry.
    QVERIFY(wallet.writeSettings(server(QStringLiteral("one.test")), QStringLiteral("First")));
    // The first server keeps its place after being stored a second time: the entry is replaced
    // where it stands, not removed and added at the end.
    QCOMPARE(hostsIn(wallet), QStringList({QStringLiteral("one.test"), QStringLiteral("two.test")}));

    // Editing the host changes the key; the entry keeps its place.
    const QString oldHash = server(QStringLiteral("one.test")).hashSettings();
    // The old hash has to be passed along, because the new settings no longer lead to the entry
    // they replace.
    QVERIFY(wallet.replaceSettings(oldHash, server(QStringLiteral("uno.test"))));
    QVERIFY(!wallet.containsHash(oldHash));

    // A new manager knows nothing but the file, so these checks prove that order, name and
    // password went through it.
    ConnexionWalletManager reloaded;
    QCOMPARE(hostsIn(reloaded), QStringList({QStringLiteral("uno.test"), QStringLiteral("two.test")}));
    // The settings built for this search have no name, and still find the entry named "Second":
    // the name is not part of the hash.
    QCOMPARE(reloaded.settingsOfHash(server(QStringLiteral("two.test")).hashSettings()).name(), QStringLiteral("Second"));
    QCOMPARE(reloaded.settingsList().first().ftpSettings().pwd(), Password);

    QVERIFY(reloaded.removeSettings(server(QStringLiteral("uno.test")).hashSettings()));
    // An unknown hash is answered with false, so a caller can tell it from a removal that took
    // place.
    QVERIFY(!reloaded.removeSettings(QStringLiteral("no such hash")));
    // The entry was removed through the other manager, so this one has to read the file again
    // before it is compared.
    QVERIFY(wallet.reload());
    QCOMPARE(hostsIn(wallet), QStringList({QStringLiteral("two.test")}));
}

void TestConnexionWallet::fileHoldsNoClearPassword()
{
    ConnexionWalletManager wallet;
    QVERIFY(wallet.writeSettings(server(QStringLiteral("one.test")), QString()));
    const QByteArray file = TestSupport::readFile(ConnexionWalletManager::walletFilePath());
    // Makes sure that the file was read and holds the server. On an empty array the two checks
    // after it would pass without proving anything.
    QVERIFY(file.contains("one.test"));
    QVERIFY(!file.contains(Password.toUtf8()));
    // Escaping turns the brackets into entities but leaves the word between them as it is, so this
    // finds a clear password that the check before would miss.
    QVERIFY(!file.contains("secret"));
}

// The user is part of what makes a server, so another user on the same host is a different
// connection, just as another host is.
void TestConnexionWallet::identicalSettings()
{
    ConnexionWalletManager wallet;
    QVERIFY(wallet.writeSettings(server(QStringLiteral("one.test")), QString()));
    QVERIFY(wallet.identicalSettingsExists(server(QStringLiteral("one.test"))));
    QVERIFY(!wallet.identicalSettingsExists(server(QStringLiteral("one.test"), QStringLiteral("other"))));
    QVERIFY(!wallet.identicalSettingsExists(server(QStringLiteral("two.test"))));
    // The same server whatever its name and passwords.
    ServerSettings named = imported(QStringLiteral("one.test"));
    named.setName(QStringLiteral("Import of one"));
    QVERIFY(wallet.identicalSettingsExists(named));
}

// An entry of the user's keeps its name and passwords; a server the wallet lacks is added.
void TestConnexionWallet::insertNewSettingsLeavesTheUsersEntry()
{
    // The stored entry has a real FTP and a real SQL password, where the imported ones are marked
    // as to be entered again. If the import won, both losses would show.
    ServerSettings mine = server(QStringLiteral("one.test"));
    SQLSettings sql;
    sql.setPassword(Password);
    mine.setSqlSettings(sql);
    ConnexionWalletManager wallet;
    QVERIFY(wallet.writeSettings(mine, QStringLiteral("Mine")));
    // False means that nothing was added, because the server is there already. Unlike
    // writeSettings(), this call does not replace the entry it finds.
    QVERIFY(!wallet.insertNewSettings(imported(QStringLiteral("one.test")), QStringLiteral("Import one")));
    QVERIFY(wallet.insertNewSettings(imported(QStringLiteral("two.test")), QStringLiteral("Import two")));
    // The rule holds for an imported entry too: once stored, a second import leaves it alone, and
    // it keeps the name "Import two".
    QVERIFY(!wallet.insertNewSettings(imported(QStringLiteral("two.test")), QStringLiteral("Import two again")));

    ConnexionWalletManager reloaded;
    QCOMPARE(hostsIn(reloaded), QStringList({QStringLiteral("one.test"), QStringLiteral("two.test")}));
    const ServerSettings kept = reloaded.settingsList().first();
    QCOMPARE(kept.name(), QStringLiteral("Mine"));
    QCOMPARE(kept.ftpSettings().pwd(), Password);
    QCOMPARE(kept.sqlSettings().pwd(), Password);
    const ServerSettings added = reloaded.settingsList().last();
    QCOMPARE(added.name(), QStringLiteral("Import two"));
    // The mark has gone through the file, so the program can still tell later that this password
    // has to be asked for.
    QVERIFY(added.ftpSettings().pwdNeedsReentry());
}

void TestConnexionWallet::walletDialogAddsSelectsAndRemoves()
{
    // Opening a dialog calls this function in place of a user. It tells them apart by type:
    // message boxes are agreed to, the editor is filled in and accepted, and what is not expected
    // is cancelled.
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        if (qobject_cast<QMessageBox *>(&dialog))
            return int(QMessageBox::Yes);
        if (qobject_cast<ConnexionEditDialog *>(&dialog))
            return fillNewConnexion(dialog);
        return int(QDialog::Rejected);
    });

    ConnexionWalletDialog dialog(nullptr, ConnexionWalletDialog::ModeSelect, ServerTesterConfig());
    dialog.addConnexion();
    // Built after the connection was added, so it reads what the dialog stored and not what it
    // shows.
    ConnexionWalletManager wallet;
    QCOMPARE(hostsIn(wallet), QStringList({QStringLiteral("added.test")}));
    const ServerSettings added = wallet.settingsList().first();
    QCOMPARE(added.ftpSettings().user(), QStringLiteral("bob"));
    QCOMPARE(added.ftpSettings().pwd(), Password);
    QCOMPARE(added.ftpSettings().publicUrl(), QStringLiteral("https://added.test/"));

    // A second dialog selects the stored server and gives it back.
    QVERIFY(wallet.writeSettings(server(QStringLiteral("other.test")), QString()));
    // The first dialog was opened before "other.test" was stored, so a new one is needed to show
    // both.
    ConnexionWalletDialog select(nullptr, ConnexionWalletDialog::ModeSelect, ServerTesterConfig());
    QCOMPARE(select.listWidget()->count(), 2);
    // Select the older entry first, then the other by its hash. The current connection must follow
    // both ways, so a row that happened to be current from the start cannot pass for a selection.
    select.selectSettings(added);
    QCOMPARE(select.getCurrentConnexion().hashSettings(), added.hashSettings());
    select.setHighlightHashServerSettings(server(QStringLiteral("other.test")).hashSettings());
    QCOMPARE(select.getCurrentConnexion().ftpSettings().host(), QStringLiteral("other.test"));

    // Removes the current entry, which is "other.test" since the highlight above. The question
    // about it gets its Yes from the answerer.
    select.removeConnexion();
    // The removal went through the dialog, so this manager still holds the old list until it reads
    // again.
    QVERIFY(wallet.reload());
    QCOMPARE(hostsIn(wallet), QStringList({QStringLiteral("added.test")}));
}

void TestConnexionWallet::editorKeptWhileOpenIsInTheWallet_data()
{
    QTest::addColumn<int>("thenLeft");
    // The cast gives the value the type of the column, which QFETCH in the test needs to match.
    QTest::newRow("then OK") << int(QDialog::Accepted);
    QTest::newRow("then Cancel") << int(QDialog::Rejected);
}

// A new connection typed in the editor and kept while the editor stays open (a Yes at the
// desktop session's save request): the wallet holds it at once. The editor's OK after that
// writes the same entry again, not a second one; its Cancel leaves what was kept.
void TestConnexionWallet::editorKeptWhileOpenIsInTheWallet()
{
    QFETCH(int, thenLeft);
    // Filled inside the answerer and checked only after the dialog has closed.
    QStringList whileOpen;
    // The answerer types a connection, keeps it, looks at the file, changes the user, and then
    // leaves by OK or Cancel. All of it happens within addConnexion().
    DialogBase::setTestAnswerer([&whileOpen, thenLeft](QDialog &dialog) {
        auto *editor = qobject_cast<ConnexionEditDialog *>(&dialog);
        if (!editor)
            return int(QMessageBox::Yes);
        child<QLineEdit>(dialog, "edit_host")->setText(QStringLiteral("added.test"));
        child<QLineEdit>(dialog, "edit_user")->setText(QStringLiteral("bob"));
        child<QLineEdit>(dialog, "edit_password")->setText(Password);
        child<QLineEdit>(dialog, "edit_public_url")->setText(QStringLiteral("https://added.test"));
        // When keeping fails the editor is cancelled and whileOpen stays empty, so the comparison
        // after the dialog reports it.
        if (!editor->keepWork())
            return int(QDialog::Rejected);
        // A separate manager reads the file while the editor is still open, so this sees what
        // another program would find at that moment.
        whileOpen = hostsIn(ConnexionWalletManager());
        // The new user tells the two endings apart: "alice" must be stored after OK, "bob" after
        // Cancel. As the user is part of the hash, OK has to replace the entry kept before;
        // storing by the new hash alone would leave two.
        child<QLineEdit>(dialog, "edit_user")->setText(QStringLiteral("alice"));
        if (thenLeft == QDialog::Accepted)
            dialog.accept();
        else
            dialog.reject();
        return dialog.result();
    });
    ConnexionWalletDialog dialog(nullptr, ConnexionWalletDialog::ModeManage, ServerTesterConfig());
    dialog.addConnexion();

    QCOMPARE(whileOpen, QStringList({QStringLiteral("added.test")}));
    ConnexionWalletManager wallet;
    QCOMPARE(hostsIn(wallet), QStringList({QStringLiteral("added.test")}));
    QCOMPARE(wallet.settingsList().first().ftpSettings().user(),
             thenLeft == QDialog::Accepted ? QStringLiteral("alice") : QStringLiteral("bob"));
    // The list on screen must not show the kept connection twice either.
    QCOMPARE(dialog.listWidget()->count(), 1);
}

void TestConnexionWallet::editDialogRefusesInvalidSettings()
{
    QStringList warnings;
    // Collects the text of the message boxes and closes them, so that the test can count how often
    // the user was warned.
    DialogBase::setTestAnswerer([&warnings](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            warnings << box->text();
        return int(QMessageBox::Ok);
    });
    ServerSettings settings = server(QStringLiteral("kept.test"));
    // The dialog is given a pointer and writes its result into these settings, so the test can see
    // when they change.
    ConnexionEditDialog dialog(nullptr, 1, &settings, ServerTesterConfig());
    child<QLineEdit>(dialog, "edit_host")->clear();
    // Called directly, without exec(). A refusal leaves the result of a new QDialog, which is
    // Rejected.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(warnings.size(), 1);
    // The settings are written only once the input is accepted, so a refused host leaves the
    // stored one in place.
    QCOMPARE(settings.ftpSettings().host(), QStringLiteral("kept.test"));

    // The same dialog is used again after its refusal. The blanks around the host must be gone in
    // the result.
    child<QLineEdit>(dialog, "edit_host")->setText(QStringLiteral(" new.test "));
    child<QLineEdit>(dialog, "edit_name")->setText(QStringLiteral("Renamed"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.ftpSettings().host(), QStringLiteral("new.test"));
    QCOMPARE(settings.name(), QStringLiteral("Renamed"));
    // The password field was not touched, so the stored password must come through the edit
    // unchanged.
    QCOMPARE(settings.ftpSettings().pwd(), Password);
}

void TestConnexionWallet::entryTakingAnothersPlaceAsksFirst_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("replace");
    // The rows cross the two ways to reach the conflict with the two answers to its question.
    QTest::newRow("added, No") << false << false;
    QTest::newRow("added, Yes") << false << true;
    QTest::newRow("edited, No") << true << false;
    QTest::newRow("edited, Yes") << true << true;
}

// The wallet keeps one entry per server whatever its port: a connection added or edited to the
// same protocol, host, user and folder as another entry names that entry and asks before taking
// its place; No goes back to the connection typed, and cancelling it leaves the list and the
// file as they were.
void TestConnexionWallet::entryTakingAnothersPlaceAsksFirst()
{
    QFETCH(bool, edit);
    QFETCH(bool, replace);
    // Counts how often the editor opens: a No brings it back a second time with what was typed.
    int edits = 0;
    QStringList shownAgain;
    {
        // The wallet is filled in a block of its own, so this manager is gone before the dialog
        // reads the file.
        ConnexionWalletManager wallet;
        ServerSettings closed;
        closed.setFtpSettings(LoopbackFtp(2199));
        QVERIFY(wallet.writeSettings(closed, QStringLiteral("Closed FTP")));
        QVERIFY(wallet.writeSettings(server(QStringLiteral("other.test")), QStringLiteral("Other")));
    }
    const QByteArray before = TestSupport::readFile(ConnexionWalletManager::walletFilePath());

    QStringList questions;
    // Answers three different things: the question about replacing, the editor when it first
    // opens, and the editor when it comes back after a No.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            questions << box->text();
            // Names a folder in which pictures of the dialogs are saved for a look by eye. When
            // the variable is not set, none is made and the test runs the same.
            const QString pictures = qEnvironmentVariable("SL_WALLET_PICTURES");
            if (!pictures.isEmpty()) {
                box->show();
                box->grab().save(pictures + QStringLiteral("/wallet_replace_question.png"));
            }
            return int(replace ? QMessageBox::Yes : QMessageBox::No);
        }
        if (qobject_cast<ConnexionEditDialog *>(&dialog)) {
            // On its second opening the editor is read and then cancelled. Without that, No would
            // be answered to the same input over and over and the test would not end.
            if (++edits > 1) {
                for (const char *name : {"edit_name", "edit_host", "edit_port", "edit_user", "edit_ftp_folder"})
                    shownAgain << child<QLineEdit>(dialog, name)->text();
                return int(QDialog::Rejected);
            }
            child<QLineEdit>(dialog, "edit_name")->setText(QStringLiteral("Wrong password FTP"));
            auto *protocol = child<QComboBox>(dialog, "combo_protocol");
            // The protocol is chosen before the port is filled in, because the dialog may change
            // the port when the protocol changes. It is looked up by value, so the order in the
            // box does not matter.
            protocol->setCurrentIndex(protocol->findData(int(FTPSettings::FTP)));
            child<QLineEdit>(dialog, "edit_host")->setText(QStringLiteral("127.0.0.1"));
            // Protocol, host, user and folder are those of LoopbackFtp; only the port differs,
            // 2121 against 2199. The two are therefore one server to the wallet.
            child<QLineEdit>(dialog, "edit_port")->setText(QStringLiteral("2121"));
            child<QLineEdit>(dialog, "edit_user")->setText(QStringLiteral("u"));
            child<QLineEdit>(dialog, "edit_password")->setText(Password);
            child<QLineEdit>(dialog, "edit_ftp_folder")->setText(QStringLiteral("f"));
            child<QLineEdit>(dialog, "edit_public_url")->setText(QStringLiteral("https://site.test"));
            dialog.accept();
            return dialog.result();
        }
        return int(QDialog::Rejected);
    });
    ConnexionWalletDialog dialog(nullptr, ConnexionWalletDialog::ModeManage, ServerTesterConfig());
    // Reads the texts from the list at each call, so the same function gives the state before and
    // after.
    const auto lines = [&dialog] {
        QStringList texts;
        for (int row = 0; row < dialog.listWidget()->count(); ++row)
            texts << dialog.listWidget()->item(row)->text();
        return texts;
    };
    const QStringList listed = lines();
    QCOMPARE(listed.size(), 2);
    if (edit) {
        // The second row is "Other", on a different host. Editing it to match "Closed FTP" makes
        // it collide with an entry other than itself.
        dialog.listWidget()->setCurrentRow(1);
        dialog.editConnexion();
    } else {
        dialog.addConnexion();
    }

    QCOMPARE(questions.size(), 1);
    const QString question = questions.first();
    // The entry in danger is named with its own port. The part that excludes quotes accepts what
    // stands between name and host, but keeps the match within one quoted label.
    QVERIFY2(QRegularExpression(QStringLiteral("\"Closed FTP - [^\"]*127\\.0\\.0\\.1:2199")).match(question).hasMatch(),
             qPrintable(question));
    QVERIFY2(question.contains(QLatin1String("\"Wrong password FTP\" would take its place")), qPrintable(question));
    ConnexionWalletManager wallet;
    // Yes is done after one opening of the editor; No needs the second one.
    QCOMPARE(edits, replace ? 1 : 2);
    if (!replace) {
        // What was typed comes back, not the stored values. The folder was entered as "f" and is
        // shown as "f/".
        QCOMPARE(shownAgain, (QStringList{QStringLiteral("Wrong password FTP"), QStringLiteral("127.0.0.1"),
                                          QStringLiteral("2121"), QStringLiteral("u"), QStringLiteral("f/")}));
        QCOMPARE(lines(), listed);
        QCOMPARE(TestSupport::readFile(ConnexionWalletManager::walletFilePath()), before);
        return;
    }
    QStringList names;
    for (const ServerSettings &settings : wallet.settingsList())
        names << settings.name();
    // When "Other" was edited, it gave up its own entry and took that of "Closed FTP", so one is
    // left. When a connection was added, "Other" stays, and the new one stands in the place of the
    // entry it replaced.
    QCOMPARE(names, edit ? QStringList{QStringLiteral("Wrong password FTP")}
                         : QStringList({QStringLiteral("Wrong password FTP"), QStringLiteral("Other")}));
    QCOMPARE(wallet.settingsList().first().ftpSettings().port(), 2121);
    QCOMPARE(lines().size(), names.size());
}

void TestConnexionWallet::replacingQuestionNamesBothApart_data()
{
    QTest::addColumn<QString>("keptName");
    QTest::addColumn<int>("keptPort");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("newPort");
    QTest::addColumn<QString>("question");
    // These are regular expressions, so dots, brackets and question marks are escaped. Anchored at
    // both ends, a pattern covers the whole question, and added text would fail it.
    const QString start = QStringLiteral("^The connection wallet already holds \"Closed FTP - [^\"]*127\\.0\\.0\\.1:2199[^\"]*\" "
                                         "for this server \\(same protocol, host, user and folder\\)\\. It keeps one "
                                         "connection per server: ");
    // Different names are enough to tell the two apart, so the question closes with the plain
    // name.
    QTest::newRow("two names") << "Closed FTP" << 2199 << "Wrong password FTP" << 2121
                               << start + "\"Wrong password FTP\" would take its place\\.\nReplace \"Closed FTP\"\\?$";
    // As after a server test of a connection named as the entry it would replace.
    QTest::newRow("one name, two ports")
        << "Closed FTP" << 2199 << "Closed FTP" << 2121
        << start + "\"Closed FTP - [^\"]*:2121[^\"]*\" would take its place\\.\n"
                   "Replace \"Closed FTP - [^\"]*:2199[^\"]*\"\\?$";
    QTest::newRow("one name, one port, another password")
        << "Closed FTP" << 2199 << "Closed FTP" << 2199
        << start + "the new settings would take its place\\.\nReplace \"Closed FTP - [^\"]*:2199[^\"]*\"\\?$";
}

// The question names the entry replaced and the connection that would take its place so that
// the user tells them apart, also when they bear one name.
void TestConnexionWallet::replacingQuestionNamesBothApart()
{
    QFETCH(QString, keptName);
    QFETCH(int, keptPort);
    QFETCH(QString, newName);
    QFETCH(int, newPort);
    QFETCH(QString, question);
    ServerSettings kept;
    kept.setName(keptName);
    kept.setFtpSettings(LoopbackFtp(keptPort));
    ServerSettings incoming;
    incoming.setName(newName);
    incoming.setFtpSettings(OtherPasswordFtp(newPort));
    // The question only makes sense for two connections with one hash. This confirms that name,
    // port and password do not enter into it.
    QCOMPARE(incoming.hashSettings(), kept.hashSettings());

    QStringList asked;
    DialogBase::setTestAnswerer([&asked](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            asked << box->text();
            const QString pictures = qEnvironmentVariable("SL_WALLET_PICTURES");
            if (!pictures.isEmpty()) {
                box->show();
                // The row's name becomes part of the file name, so "one name, two ports" gives
                // "one_name_two_ports".
                box->grab().save(pictures + QStringLiteral("/wallet_replace_question_%1.png")
                                                .arg(QString::fromLatin1(QTest::currentDataTag())
                                                         .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                         .remove(QLatin1Char(','))));
            }
        }
        return int(QMessageBox::No);
    });
    // Called directly, without a wallet or an open dialog. The answer No must come back as false,
    // and the next check makes sure that it was asked once and not assumed.
    QVERIFY(!ConnexionWalletDialog::confirmReplacing(nullptr, kept, incoming));
    QCOMPARE(asked.size(), 1);
    QVERIFY2(QRegularExpression(question).match(asked.first()).hasMatch(), qPrintable(asked.first()));
}

void TestConnexionWallet::editDialogFollowsTheProtocol_data()
{
    QTest::addColumn<int>("storedProtocol");
    QTest::addColumn<int>("storedPort");
    // A null text means that the port is not touched, an empty one that it is erased. The last row
    // needs that difference.
    QTest::addColumn<QString>("typedPort");
    QTest::addColumn<int>("chosenProtocol");
    QTest::addColumn<QString>("port");

    // The port -1 stands for none chosen. A port that is the usual one of the old protocol follows
    // the change, 22 becoming 21, while a different one such as 2121 is taken for the user's own
    // and stays.
    QTest::newRow("new FTP to SFTP") << int(FTPSettings::FTP) << -1 << QString() << int(FTPSettings::SFTP) << "22";
    QTest::newRow("SFTP to FTP") << int(FTPSettings::SFTP) << 22 << QString() << int(FTPSettings::FTP) << "21";
    QTest::newRow("FTP to explicit FTPS") << int(FTPSettings::FTP) << 21 << QString()
                                          << int(FTPSettings::FTPS_EXPLICIT) << "21";
    QTest::newRow("stored own port stays") << int(FTPSettings::FTP) << 2121 << QString() << int(FTPSettings::SFTP)
                                           << "2121";
    QTest::newRow("typed port stays") << int(FTPSettings::FTP) << -1 << "2222" << int(FTPSettings::SFTP) << "2222";
    // An erased port no longer counts as the user's own: the stored 2121 is gone, and SFTP fills
    // in 22.
    QTest::newRow("port typed then erased follows") << int(FTPSettings::FTP) << 2121 << "" << int(FTPSettings::SFTP)
                                                    << "22";
}

void TestConnexionWallet::editDialogFollowsTheProtocol()
{
    QFETCH(int, storedProtocol);
    QFETCH(int, storedPort);
    QFETCH(QString, typedPort);
    QFETCH(int, chosenProtocol);
    QFETCH(QString, port);

    ServerSettings settings;
    settings.setFtpSettings(ProtocolFtp(FTPSettings::Protocol(storedProtocol), storedPort, true));
    ConnexionEditDialog dialog(nullptr, 1, &settings, ServerTesterConfig());
    auto *portEdit = child<QLineEdit>(dialog, "edit_port");
    // Null skips the typing altogether, so the port stays as the dialog has filled it in.
    if (!typedPort.isNull()) {
        portEdit->selectAll();
        // Real key strokes are sent because QLineEdit does not emit textEdited for setText(). With
        // an empty text only the erasing is left, as no further key follows.
        QTest::keyClick(portEdit, Qt::Key_Backspace);
        QTest::keyClicks(portEdit, typedPort);
    }
    auto *protocols = child<QComboBox>(dialog, "combo_protocol");
    protocols->setCurrentIndex(protocols->findData(chosenProtocol));
    QCOMPARE(portEdit->text(), port);

    const bool sftp = chosenProtocol == FTPSettings::SFTP;
    // The dialog is not on screen, so isVisible() would be false for the box in each row.
    // isVisibleTo() tells whether it would show if the dialog did.
    QCOMPARE(child<QCheckBox>(dialog, "cb_passive")->isVisibleTo(&dialog), !sftp);
    QCOMPARE(child<QLabel>(dialog, "label_host")->text(),
             sftp ? QStringLiteral("Host (SFTP server)") : QStringLiteral("Host (FTP server)"));

    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(settings.ftpSettings().ftpProtocol()), chosenProtocol);
    // The port shown is the one stored, also where the settings began with -1: in the first row 22
    // is written.
    QCOMPARE(settings.ftpSettings().port(), port.toInt());
}

void TestConnexionWallet::walletListsPassiveModeOnlyWhereItApplies_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("passive");
    QTest::addColumn<bool>("listed");

    // Passive mode applies to FTP and explicit FTPS. The last row has the flag on with SFTP, as is
    // left when the protocol of a stored connection is changed, and it must not be listed.
    QTest::newRow("FTP passive") << int(FTPSettings::FTP) << true << true;
    QTest::newRow("FTP active") << int(FTPSettings::FTP) << false << false;
    QTest::newRow("explicit FTPS passive") << int(FTPSettings::FTPS_EXPLICIT) << true << true;
    QTest::newRow("SFTP with the flag left on") << int(FTPSettings::SFTP) << true << false;
}

void TestConnexionWallet::walletListsPassiveModeOnlyWhereItApplies()
{
    QFETCH(int, protocol);
    QFETCH(bool, passive);
    QFETCH(bool, listed);

    ServerSettings settings;
    settings.setFtpSettings(ProtocolFtp(FTPSettings::Protocol(protocol), -1, passive));
    settings.setName(QStringLiteral("Named"));
    ConnexionWalletManager wallet;
    QVERIFY(wallet.writeSettings(settings, QStringLiteral("Named")));
    ConnexionWalletDialog dialog(nullptr, ConnexionWalletDialog::ModeManage, ServerTesterConfig());
    QCOMPARE(dialog.listWidget()->count(), 1);
    const QString text = dialog.listWidget()->item(0)->text();
    // Checks first that the line describes the connection, so that the absence of "passive" is not
    // due to an empty text.
    QVERIFY2(text.contains(QLatin1String("host.test")), qPrintable(text));
    QCOMPARE(text.contains(QLatin1String("passive")), listed);

    // The label is also checked without a name, where it is made from the connection alone, so
    // that list and label keep the same rule.
    settings.setName(QString());
    QCOMPARE(settings.friendlyLabel().contains(QLatin1String("passive")), listed);
}

void TestConnexionWallet::walletShowsLongLinesWhole()
{
    ConnexionWalletManager wallet;
    ServerSettings named;
    named.setFtpSettings(LongFtps());
    named.setName(QStringLiteral("Corner Bakery"));
    QVERIFY(wallet.writeSettings(named, QStringLiteral("Corner Bakery")));
    QVERIFY(wallet.writeSettings(server(QStringLiteral("short.test")), QString()));

    ConnexionWalletDialog dialog(nullptr, ConnexionWalletDialog::ModeManage, ServerTesterConfig());
    // The list gets its real width only when the window is laid out, so the dialog must be on
    // screen before text and width are compared.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListWidget *list = dialog.listWidget();
    QCOMPARE(list->count(), 2);
    // The widest line is measured in the font of its own item, as the list may set one that
    // differs from the dialog's.
    int widest = 0;
    for (int row = 0; row < list->count(); ++row)
        widest = qMax(widest, QFontMetrics(list->item(row)->font()).horizontalAdvance(list->item(row)->text()));
    // A line wider than three quarters of the screen leaves too little room for the dialog around
    // it. On a screen 1024 pixels wide the limit is 768.
    if (widest > dialog.screen()->availableGeometry().width() * 3 / 4)
        QSKIP("the screen is narrower than the line: it runs on the virtual X server as connexionwallet_x11");
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        const int needed = QFontMetrics(item->font()).horizontalAdvance(item->text());
        // The text must fit the viewport, which is the part of the list without frame and scroll
        // bars. On failure the message gives the line and both widths.
        QVERIFY2(needed <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1: %2 > %3").arg(item->text()).arg(needed).arg(list->viewport()->width())));
        QCOMPARE(item->toolTip(), item->text());
    }
    // Fitting alone could also come from a shortened text, so the full host with its port is
    // looked for.
    QCOMPARE(list->findItems(QStringLiteral("ftp.cluster021.hosting.example.com:2121"), Qt::MatchContains).size(), 1);
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QVERIFY(dialog.grab().save(QDir::current().absoluteFilePath(QStringLiteral("connexionwallet_long_lines.png"))));
}

void TestConnexionWallet::damagedWalletIsKeptAsideAndTold_data()
{
    // The hosts that must still read, in the order of the file.
    QTest::addColumn<QStringList>("readable");
    QTest::addColumn<bool>("keptAside");

    const QStringList all = {QStringLiteral("one.test"), QStringLiteral("two.test"), QStringLiteral("three.test")};
    // The row names are also the keys by which damaged() chooses what to do, so they must agree
    // with it to the letter.
    QTest::newRow("cut after the first entry") << QStringList({QStringLiteral("one.test")}) << true;
    QTest::newRow("garbage") << QStringList() << true;
    QTest::newRow("stray < in an entry") << QStringList({QStringLiteral("one.test"), QStringLiteral("three.test")})
                                         << true;
    QTest::newRow("stray < between entries") << all << true;
    QTest::newRow("another list name") << all << true;
    QTest::newRow("no list") << QStringList() << true;
    // The one row without a copy: an empty list that the program wrote itself is a sound wallet.
    QTest::newRow("emptied wallet") << QStringList() << false;
    QTest::newRow("blank file") << QStringList() << true;
    // The three real servers are expected, without the "hidden.test" that damaged() puts where no
    // entry may be read.
    QTest::newRow("entry in a comment") << all << true;
    QTest::newRow("entry in a CDATA section") << all << true;
    QTest::newRow("entry in a DOCTYPE") << all << true;
    QTest::newRow("first entry cut inside a quoted value")
        << QStringList({QStringLiteral("two.test"), QStringLiteral("three.test")}) << true;
    QTest::newRow("nested entries, the innermost broken")
        << QStringList({QStringLiteral("two.test"), QStringLiteral("three.test")}) << true;
}

// A wallet file that does not read whole is kept aside, whatever road reads it first; the
// connections that still read are the wallet, with their passwords; the wallet dialog names
// the copy once; later stores never touch the copy.
void TestConnexionWallet::damagedWalletIsKeptAsideAndTold()
{
    QFETCH(QStringList, readable);
    QFETCH(bool, keptAside);
    const QString path = ConnexionWalletManager::walletFilePath();
    const QByteArray sound = threeServerWallet();
    // Checks the format on which the damage relies: the list has its name, and there are more
    // items than the three servers because the mail variables are items too.
    QVERIFY(sound.contains("<connexions") && sound.count("<ITEM") > 3);
    // The damage is made while the sound wallet is still on the disk, which the "emptied wallet"
    // row needs. After that, the result is written over it.
    const QByteArray bytes = damaged(sound, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(TestSupport::writeFile(path, bytes));

    // Set up before the damaged file is first read, as that reading is what reports the copy.
    LogCapture log;
    ConnexionWalletManager wallet;
    QCOMPARE(hostsIn(wallet), readable);
    // What was read is the wallet now, read whole.
    QVERIFY(wallet.reload());
    QCOMPARE(hostsIn(wallet), readable);
    // The file has been read twice by now, yet there is one copy: the first reading put a sound
    // wallet in its place, so the second found nothing to rescue.
    const QStringList copies = keptCopies();
    QCOMPARE(copies.size(), keptAside ? 1 : 0);
    QCOMPARE(wallet.damagedFiles().size(), keptAside ? 1 : 0);
    if (!keptAside)
        return;
    const QString copy = settingsFolder() + QLatin1Char('/') + copies.first();
    // The copy holds the damaged bytes exactly, so what could not be read is still there to be
    // recovered by hand.
    QCOMPARE(TestSupport::readFile(copy), bytes);
    QCOMPARE(wallet.damagedFiles().first().keptAs, copy);
    // The number told to the user has to match the entries that were really read.
    QCOMPARE(wallet.damagedFiles().first().recovered, readable.size());
    for (const ServerSettings &settings : wallet.settingsList())
        QCOMPARE(settings.ftpSettings().pwd(), Password);
    // The name with its accented letter comes out right, which shows that the rescue did not
    // mistake the encoding. Rows that lose the first entry have no such name to check.
    if (readable.contains(QStringLiteral("one.test")))
        QCOMPARE(wallet.settingsList().first().name(), QStringLiteral("Boulangerie \u00c9lise"));
    QVERIFY(log.contains(copy));

    // A store by another road: the copy stays as it was, the wallet keeps what was read.
    QVERIFY(ConnexionWalletManager().writeSettings(server(QStringLiteral("added.test")), QString()));
    QCOMPARE(TestSupport::readFile(copy), bytes);
    QCOMPARE(keptCopies().size(), 1);
    QCOMPARE(hostsIn(ConnexionWalletManager()), readable + QStringList({QStringLiteral("added.test")}));

    // The dialog names the copy, then forgets it.
    {
        // The dialog lives in this block, so it has told of the copy and is gone before the next
        // one opens.
        ConnexionWalletDialog dialog(nullptr, ConnexionWalletDialog::ModeManage, ServerTesterConfig());
        QVERIFY(!dialog.damageLabel()->isHidden());
        const QString told = dialog.damageLabel()->text();
        // Users see paths in the manner of their system, so the text is compared with native
        // separators.
        QVERIFY2(told.contains(QDir::toNativeSeparators(copy)), qPrintable(told));
        QVERIFY2(told.contains(QLatin1String("damaged")), qPrintable(told));
        QVERIFY(!told.contains(Password));
        // The rescued connections and "added.test", stored since.
        QCOMPARE(dialog.listWidget()->count(), readable.size() + 1);
        dialog.reject();
    }
    ConnexionWalletDialog again(nullptr, ConnexionWalletDialog::ModeManage, ServerTesterConfig());
    // The notice is gone, but the copy itself stays on the disk and is compared once more below.
    QVERIFY(again.damageLabel()->isHidden());
    QCOMPARE(again.listWidget()->count(), readable.size() + 1);
    QCOMPARE(TestSupport::readFile(copy), bytes);

    const QByteArray file = TestSupport::readFile(path);
    // Neither the rescued wallet nor the lines logged on the way may show the password, although
    // both deal with contents that held it.
    QVERIFY(!file.contains(Password.toUtf8()));
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains(Password), qPrintable(line));
}

// Thousands of whole entries nested in one another around one that does not read: none is
// taken, the entries after them are. Each level read anew would read gigabytes.
void TestConnexionWallet::deeplyNestedEntriesAreReadOnce()
{
    // Were each level read from its own start to the end of the nest, 8000 readings of 1.5 MB on
    // average would come to about 12 GB. The size check after it makes sure that the file is large
    // enough for that to be noticed.
    const QByteArray bytes = nestedEntries(threeServerWallet(), 8000);
    QVERIFY(bytes.size() > 3000000);
    QVERIFY(TestSupport::writeFile(ConnexionWalletManager::walletFilePath(), bytes));
    ConnexionWalletManager wallet;
    QCOMPARE(hostsIn(wallet), QStringList({QStringLiteral("two.test"), QStringLiteral("three.test")}));
    // The file counts as damaged once, however many items in it fail.
    QCOMPARE(wallet.damagedFiles().size(), 1);
    QCOMPARE(TestSupport::readFile(wallet.damagedFiles().first().keptAs), bytes);
}

// Choosing a server from the wallet says it too, where the choice is made.
void TestConnexionWallet::walletChoiceTellsOfTheDamagedFile()
{
    const QByteArray bytes = damaged(threeServerWallet(), QStringLiteral("cut after the first entry"));
    QVERIFY(TestSupport::writeFile(ConnexionWalletManager::walletFilePath(), bytes));
    QString told;
    // Stands in for the user during exec(): it notes the message while the dialog is open, picks
    // the first connection and accepts.
    DialogBase::setTestAnswerer([&told](QDialog &dialog) {
        auto *wallet = qobject_cast<ConnexionWalletDialog *>(&dialog);
        if (!wallet)
            return int(QDialog::Rejected);
        if (!wallet->damageLabel()->isHidden())
            told = wallet->damageLabel()->text();
        wallet->listWidget()->setCurrentRow(0);
        wallet->accept();
        return wallet->result();
    });
    ConnexionWalletDialog dialog(nullptr, ConnexionWalletDialog::ModeSelect, ServerTesterConfig());
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.getCurrentConnexion().ftpSettings().host(), QStringLiteral("one.test"));
    QCOMPARE(dialog.getCurrentConnexion().ftpSettings().pwd(), Password);
    QCOMPARE(keptCopies().size(), 1);
    QVERIFY2(told.contains(keptCopies().first()), qPrintable(told));
    // One connection was rescued, and the message says so in the singular;
    // failedRescueLeavesTheDamagedFile checks the plural.
    QVERIFY2(told.contains(QLatin1String("one connection could still be read")), qPrintable(told));
}

void TestConnexionWallet::failedRescueLeavesTheDamagedFile_data()
{
    // Chooses how the disk is made to fail, and with it which of the two sentences the message
    // must contain.
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the copy of the damaged file") << "copy" << "File too large";
    QTest::newRow("the rescued wallet") << "wallet" << "File too large";
    // Nothing can be written: the copy fails first.
    QTest::newRow("a read-only disk") << "read-only disk" << "Read-only file system";
}

// The disk takes no more than a given file size: the write that fails leaves the damaged file
// where it is, the connections read stay in view, and the band says why nothing is stored.
void TestConnexionWallet::failedRescueLeavesTheDamagedFile()
{
    QFETCH(QString, failing);
    QFETCH(QString, reason);
    // Declared before the dialog, so it is destroyed after it, and the folder is still there while
    // the dialog closes.
    std::unique_ptr<SmallDisk> disk;
    if (failing == QLatin1String("read-only disk")) {
        // Mounted before the wallet is written: a mount hides what the folder held before, so a
        // file made earlier would not be seen.
        disk = std::make_unique<SmallDisk>(settingsFolder(), "1m");
        if (!disk->isMounted())
            QSKIP("a tmpfs cannot be mounted here: the row needs root with CAP_SYS_ADMIN");
    }
    const QString path = ConnexionWalletManager::walletFilePath();
    // This damage loses no entry, so three connections must be in view although nothing can be
    // stored.
    const QByteArray bytes = damaged(threeServerWallet(), QStringLiteral("stray < between entries"));
    QVERIFY(TestSupport::writeFile(path, bytes));
    const QStringList readable = {QStringLiteral("one.test"), QStringLiteral("two.test"), QStringLiteral("three.test")};

    std::unique_ptr<ConnexionWalletDialog> opened;
    if (disk) {
        // The disk turns read-only after the damaged file is in place and before the dialog reads
        // it, so the rescue is the first write to fail.
        QVERIFY(disk->setReadOnly(true));
        opened = std::make_unique<ConnexionWalletDialog>(nullptr, ConnexionWalletDialog::ModeManage, ServerTesterConfig());
    } else {
        // The copy is as long as the damaged file; the rescued wallet, which names the copy, is longer.
        FileSizeLimit limit(rlim_t(failing == QLatin1String("copy") ? bytes.size() / 2 : bytes.size() + 16));
        // For a damaged file of 6000 bytes the limit is 3000 in the first row, where the copy does
        // not fit. In the second it is 6016: the copy fits, and the longer wallet does not.
        QVERIFY(limit.isActive());
        opened = std::make_unique<ConnexionWalletDialog>(nullptr, ConnexionWalletDialog::ModeManage, ServerTesterConfig());
    }
    ConnexionWalletDialog &dialog = *opened;

    QCOMPARE(TestSupport::readFile(path), bytes);
    // No copy may remain, also not in the row where it was written and the wallet failed after it;
    // otherwise each new try would leave another.
    QCOMPARE(keptCopies(), QStringList());
    // The list comes from what was read into memory, as the file is still the damaged one.
    QCOMPARE(dialog.listWidget()->count(), readable.size());
    QVERIFY(!dialog.damageLabel()->isHidden());
    const QString told = dialog.damageLabel()->text();
    QVERIFY2(told.contains(QLatin1String("3 connections could still be read")), qPrintable(told));
    QVERIFY2(told.contains(QLatin1String("left as it is")), qPrintable(told));
    QVERIFY2(told.contains(QDir::toNativeSeparators(path)), qPrintable(told));
    QVERIFY2(told.contains(failing == QLatin1String("wallet") ? QLatin1String("could not be saved")
                                                            : QLatin1String("No copy of the damaged file")),
             qPrintable(told));
    // The write that failed is named in the system's words, once.
    QVERIFY2(told.contains(QLatin1Char('(') + reason + QLatin1Char(')')), qPrintable(told));
    QVERIFY2(told.count(reason) == 1, qPrintable(told));
    const QString pictures = qEnvironmentVariable("SL_WALLET_PICTURES");
    if (!pictures.isEmpty()) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(pictures + QStringLiteral("/wallet_band_") + QString(failing).replace(QLatin1Char(' '), QLatin1Char('_'))
                           + QStringLiteral(".png"));
    }
    dialog.reject();
    // Closing the dialog must not write to the file either.
    QCOMPARE(TestSupport::readFile(path), bytes);
    if (disk)
        QVERIFY(disk->setReadOnly(false));

    // The next reading, with room on the disk, keeps the copy aside and saves the connections.
    ConnexionWalletManager wallet;
    // The failure is not remembered: a new reading starts the rescue again and finds the same
    // connections.
    QCOMPARE(hostsIn(wallet), readable);
    QCOMPARE(keptCopies().size(), 1);
    QVERIFY(wallet.reload());
}

void TestConnexionWallet::failedSaveGivesTheSystemsReason_data()
{
    // Chooses which obstacle is set up after the dialog has opened.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("reason");
    // A write that the disk cuts short sets no reason of its own.
    QTest::newRow("nearly full disk") << "disk" << "No space left on device";
    QTest::newRow("file size limit") << "limit" << "File too large";
    // Root writes where permissions forbid it; the immutable attribute stops root too.
    QTest::newRow("folder that cannot be written") << "immutable" << "Operation not permitted";
    QTest::newRow("read-only disk") << "read-only disk" << "Read-only file system";
}

// Adding, editing, testing and removing a connection in a wallet that cannot be saved says
// so with the system's reason; the list and the file stay as they were.
void TestConnexionWallet::failedSaveGivesTheSystemsReason()
{
    QFETCH(QString, cause);
    QFETCH(QString, reason);
    const QString folder = settingsFolder();
    std::unique_ptr<SmallDisk> disk;
    // The disk is mounted for two of the rows, and before the wallet is filled, so that the file
    // lies on it.
    if (cause == QLatin1String("disk") || cause == QLatin1String("read-only disk")) {
        disk = std::make_unique<SmallDisk>(folder, "1m");
        if (!disk->isMounted())
            QSKIP("a tmpfs cannot be mounted here: the row needs root with CAP_SYS_ADMIN");
    }
    // Larger than a page of the disk and than the size limit below.
    {
        ConnexionWalletManager wallet;
        // Thirty-nine servers here and the one on a closed port make the forty lines counted
        // later. That one comes last, in row 39.
        for (int i = 0; i < 39; ++i)
            QVERIFY(wallet.writeSettings(server(QStringLiteral("server%1.test").arg(i)), QString()));
        ServerSettings tested;
        tested.setFtpSettings(ClosedPortFtp());
        QVERIFY(wallet.writeSettings(tested, QString()));
    }
    const QByteArray before = TestSupport::readFile(ConnexionWalletManager::walletFilePath());
    // More than 12288 bytes: larger than the 8192 of the size limit and the 4096 left on the full
    // disk, so a save in those rows cannot fit.
    QVERIFY(before.size() > 3 * 4096);

    QStringList boxes;
    // Questions are agreed to without being noted, so boxes gathers just the messages about the
    // failed saves. The editor is filled with "added.test", both for adding and for editing.
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            // The question before a removal is answered Yes.
            if (box->icon() == QMessageBox::Question)
                return int(QMessageBox::Yes);
            boxes << box->text();
            const QString pictures = qEnvironmentVariable("SL_WALLET_PICTURES");
            // The message looks alike for the four actions, so a picture of the first is enough.
            if (!pictures.isEmpty() && boxes.size() == 1) {
                box->show();
                box->grab().save(pictures + QStringLiteral("/wallet_not_saved_") + QTest::currentDataTag()
                                 + QStringLiteral(".png"));
            }
            return int(QMessageBox::Yes);
        }
        if (qobject_cast<ConnexionEditDialog *>(&dialog))
            return fillNewConnexion(dialog);
        return int(QDialog::Rejected);
    });
    // Opened while the disk still works. The obstacle comes after it, so the failures belong to
    // the saves and not to the reading.
    ConnexionWalletDialog dialog(nullptr, ConnexionWalletDialog::ModeManage, ServerTesterConfig());
    QCOMPARE(dialog.listWidget()->count(), 40);

    std::unique_ptr<FileSizeLimit> limit;
    std::unique_ptr<ImmutableFolder> immutable;
    if (cause == QLatin1String("read-only disk")) {
        QVERIFY(disk->setReadOnly(true));
    } else if (disk) {
        // Room for a part of the wallet: the write is cut short.
        QVERIFY(disk->fill(4096));
    } else if (cause == QLatin1String("limit")) {
        // Two pages, which is less than the file already holds.
        limit = std::make_unique<FileSizeLimit>(rlim_t(2 * 4096));
        QVERIFY(limit->isActive());
    } else {
        immutable = std::make_unique<ImmutableFolder>(folder);
        if (!immutable->holds())
            QSKIP("the folder cannot be made immutable here (chattr on ext4)");
    }
    // Four actions, each of which has to save. The row numbers hold only because the list does not
    // change: had the failed adding left a line or the order moved, the later steps would hit
    // other servers.
    dialog.addConnexion();
    dialog.listWidget()->setCurrentRow(1);
    dialog.editConnexion();
    // The server in this row refuses the connection at once, so the test needs no network. Its
    // result is to be stored with the entry, and that is the save that fails.
    dialog.listWidget()->setCurrentRow(39);
    dialog.testConnexion();
    dialog.listWidget()->setCurrentRow(3);
    dialog.removeConnexion();
    // Read while the obstacle still stands, so it shows the file as the failed saves left it. The
    // obstacles go before the comparisons, which then run on a disk that works again.
    const QByteArray after = TestSupport::readFile(ConnexionWalletManager::walletFilePath());
    limit.reset();
    immutable.reset();
    if (cause == QLatin1String("read-only disk"))
        QVERIFY(disk->setReadOnly(false));
    else if (disk)
        QVERIFY(disk->release());

    // One message for each of the four actions, none left out and none shown twice.
    QCOMPARE(boxes.size(), 4);
    for (const QString &box : qAsConst(boxes)) {
        QVERIFY2(box.startsWith(QLatin1String("The connexion wallet could not be saved\n")), qPrintable(box));
        QVERIFY2(box.count(reason) == 1, qPrintable(box));
        // "Unknown error" is what Qt gives for a file device without an error of its own, so
        // finding it would mean that the system's reason was lost.
        QVERIFY2(!box.contains(QLatin1String("Unknown error")), qPrintable(box));
    }
    QCOMPARE(after, before);
    QCOMPARE(dialog.listWidget()->count(), 40);
    // Covers adding and editing at once, as both typed this host.
    QVERIFY(dialog.listWidget()->findItems(QStringLiteral("added.test"), Qt::MatchContains).isEmpty());
    // The edited server has its old host, and the removed one is still listed. The search is for
    // part of a line, but "server11.test" does not contain "server1.test", so one match is exact.
    QCOMPARE(dialog.listWidget()->findItems(QStringLiteral("server1.test"), Qt::MatchContains).size(), 1);
    QCOMPARE(dialog.listWidget()->findItems(QStringLiteral("server3.test"), Qt::MatchContains).size(), 1);
    dialog.reject();
}

void TestConnexionWallet::unreadableWalletPathIsTold_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    // The texts differ because the user has to do something different: move a folder away, or find
    // out why a file does not open.
    QTest::newRow("a folder") << "folder" << "is a folder, not a file";
    QTest::newRow("a file that cannot be opened") << "link" << "cannot be opened";
}

void TestConnexionWallet::unreadableWalletPathIsTold()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QString path = ConnexionWalletManager::walletFilePath();
    // In the other case a link is made to a file in a folder that does not exist. The path is then
    // taken by something that can be neither opened nor created, for root too.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(QFile::link(path + QStringLiteral(".missing/wallet.xml"), path));

    ConnexionWalletDialog dialog(nullptr, ConnexionWalletDialog::ModeManage, ServerTesterConfig());
    // An unreadable path gives an empty list, and the visible message is what tells it from a
    // wallet without connections.
    QCOMPARE(dialog.listWidget()->count(), 0);
    QVERIFY(!dialog.damageLabel()->isHidden());
    const QString told = dialog.damageLabel()->text();
    QVERIFY2(told.contains(said), qPrintable(told));
    QVERIFY2(told.contains(QDir::toNativeSeparators(path)), qPrintable(told));
    const QString folder = qEnvironmentVariable("SL_WALLET_PICTURES");
    if (!folder.isEmpty()) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(folder + QStringLiteral("/wallet_") + kind + QStringLiteral(".png"));
    }
    dialog.reject();
    // Opening and closing the dialog leaves the folder or the link in place; it is not replaced by
    // a new wallet.
    QCOMPARE(QFileInfo(path).isDir(), kind == QLatin1String("folder"));
    QCOMPARE(QFileInfo(path).isSymLink(), kind == QLatin1String("link"));
}

void TestConnexionWallet::sendEmailDialogEditsInPlace_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestConnexionWallet::sendEmailDialogEditsInPlace()
{
    QFETCH(bool, accept);
    // Starts with SMTP off and a host of its own, so that a cancelled edit can be told from an
    // accepted one.
    SendEmailSettings settings;
    settings.setHost(QStringLiteral("smtp.before.test"));
    // The fields are changed in both rows, and only the ending differs. When cancelled, Rejected
    // is returned without accept(), so what was typed must not reach the settings.
    DialogBase::setTestAnswerer([accept](QDialog &dialog) {
        child<QGroupBox>(dialog, "group_smtp")->setChecked(true);
        child<QLineEdit>(dialog, "edit_host")->setText(QStringLiteral("smtp.after.test"));
        auto *protocol = child<QComboBox>(dialog, "combo_protocol");
        protocol->setCurrentIndex(protocol->findData(QStringLiteral("ssl")));
        child<QSpinBox>(dialog, "spin_port")->setValue(465);
        child<QLineEdit>(dialog, "edit_user")->setText(QStringLiteral("mailer"));
        child<QLineEdit>(dialog, "edit_password")->setText(Password);
        if (accept)
            dialog.accept();
        return accept ? dialog.result() : int(QDialog::Rejected);
    });
    // The dialog keeps the pointer and writes to it on accept, so the settings must outlive the
    // dialog.
    SendEmailSettingsDialog dialog(nullptr, &settings);
    QCOMPARE(dialog.exec(), int(accept ? QDialog::Accepted : QDialog::Rejected));

    if (!accept) {
        QCOMPARE(settings.host(), QStringLiteral("smtp.before.test"));
        QVERIFY(!settings.isSmtpEnabled());
        return;
    }
    QVERIFY(settings.isSmtpEnabled());
    QCOMPARE(settings.host(), QStringLiteral("smtp.after.test"));
    QCOMPARE(settings.protocol(), QStringLiteral("ssl"));
    QCOMPARE(settings.port(), 465);
    QCOMPARE(settings.user(), QStringLiteral("mailer"));
    QCOMPARE(settings.password(), Password);
    // Looks at the form in which the settings are stored as well as at the getters: the switch is
    // read as the number 1, under "smtp", beside the host.
    const QVariantMap smtp = settings.toVariant().toMap().value(QStringLiteral("smtp")).toMap();
    QCOMPARE(smtp.value(QStringLiteral("enabled")).toInt(), 1);
    QCOMPARE(smtp.value(QStringLiteral("host")).toString(), QStringLiteral("smtp.after.test"));
}

// Provides main() with an application object, which the widgets need. The include after it is
// required because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestConnexionWallet)
#include "tst_connexionwallet.moc"
