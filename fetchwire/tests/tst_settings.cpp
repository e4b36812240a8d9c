/*
 * Tests how server and database settings behave in memory and in their XML files, plus the widgets
 * that edit them and the remote file entries. Table-driven tests come in pairs: a function ending
 * in _data fills rows, and its namesake runs once per row. The storage tests write settings to a
 * temporary directory, sometimes damage the cipher text in the file, and read it back to see what
 * survives. Two things are shared: the directory, renewed around every run, and the cipher key,
 * which is static to EncryptedPassword and must be put back after a test changes it.
 */
#include "fetchwire/Settings/EncryptedPassword.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "fetchwire/Settings/SQLSettings.h"
#include "fetchwire/Settings/VirtualFile.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDomDocument>
#include <QIntValidator>
#include <QLineEdit>
#include <QShortcut>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// Opens the members to the tests; the class itself has no setters for them.
class EditableSettings : public FTPSettingsSerializable
{
public:
    using FTPSettings::mFtpFolder;
    using FTPSettings::mHost;
    using FTPSettings::mPassiveMode;
    using FTPSettings::mPassword;
    using FTPSettings::mPort;
    using FTPSettings::mProtocol;
    using FTPSettings::mPublicSubFolder;
    using FTPSettings::mPublicUrl;
    using FTPSettings::mUser;

    // Gives settings that pass validation. Protocol, port and passive mode differ from the
    // defaults on purpose, so a field lost in a write or read shows up instead of matching a
    // default by luck.
    static EditableSettings complete()
    {
        EditableSettings s;
        s.mProtocol = SFTP;
        s.mHost = QStringLiteral("ftp.example.org");
        s.mPort = 2222;
        s.mPassiveMode = false;
        s.mUser = QStringLiteral("alice");
        // setValue() takes clear text and leaves the password unenciphered in memory; roundTrip()
        // relies on that.
        s.mPassword.setValue(QStringLiteral("S3cret-pass"));
        s.mPublicUrl = QStringLiteral("http://www.example.org");
        s.mPublicSubFolder = QStringLiteral("site");
        s.mFtpFolder = QStringLiteral("www");
        return s;
    }
};

// Needed so that the enum can be a column type in QTest::addColumn() and be fetched back with
// QFETCH.
Q_DECLARE_METATYPE(FTPSettings::Protocol)

namespace {

// Part of the message logged when a stored password can't be deciphered. Only this fragment is
// matched, so the rest of the wording may change.
const char *const Reentry = "must be entered again";

QByteArray fileBytes(const QString &path)
{
    return TestSupport::readFile(path);
}

// Replaces the cipher text of the password in a written file.
bool rewriteCipherText(const QString &path, const std::function<QString(const QString &)> &change)
{
    QDomDocument document;
    if (!document.setContent(fileBytes(path)))
        return false;
    // A missing "pwd" yields a null element, and asking that for a child yields null again, so the
    // single isNull() check below covers both levels.
    QDomElement val = document.documentElement().firstChildElement(QStringLiteral("pwd"))
                          .firstChildElement(QStringLiteral("val"));
    if (val.isNull())
        return false;
    // The name appears twice because the text sits in an attribute "val" of an element that is
    // itself called "val".
    val.setAttribute(QStringLiteral("val"), change(val.attribute(QStringLiteral("val"))));
    return TestSupport::writeFile(path, document.toByteArray(4));
}

// Lists the direct children in document order and doesn't descend, so "pwd" counts once and its
// own children are left out. Text and comment nodes are skipped.
QStringList childTags(const QDomElement &parent)
{
    QStringList tags;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    return tags;
}

// Looks for a case-sensitive substring in the captured lines. An empty text would match any line,
// so callers must pass a non-empty one.
bool anyLineHolds(const LogCapture &log, const QString &text)
{
    for (const QString &line : log.texts()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so rows can't see each other's files.
    void init();
    void cleanup();

    // Server settings values.
    void defaults();
    void friendlyLabel_data();
    void friendlyLabel();
    void normalisedAddresses_data();
    void normalisedAddresses();
    void clean();
    void signature();
    void signatureIgnoresConnectionDetails();
    void validateSettings_data();
    void validateSettings();
    void isEqualsPublication_data();
    void isEqualsPublication();

    // Controls.
    void protocolComboBox();
    void portControl_data();
    void portControl();
    void passwordControlHasVisibleToggle();

    // Stored settings.
    void roundTrip_data();
    void roundTrip();
    void storedKeysInOrder();
    void legacyClearPasswordReadsAndIsEncipheredOnWrite();
    void undecipherablePassword_data();
    void undecipherablePassword();
    void emptyPasswordStaysEmpty();
    void passwordToEnterAgainIsKept();
    void cipherKeySetting();

    // Remote file entries and database settings.
    void virtualFileEquality();
    void virtualFileFromUrl();
    void virtualFileCopy();
    void sqlPort_data();
    void sqlPort();
    void sqlRoundTrip();

private:
    // Owned by the fixture: created in init(), deleted in cleanup(). Deleting it also removes the
    // files written by the test.
    QTemporaryDir *mDir = nullptr;
};

void TestSettings::init()
{
    mDir = new QTemporaryDir;
    // A failed check here makes Qt Test skip the test function, so the tests can use mDir without
    // checking it.
    QVERIFY(mDir->isValid());
}

void TestSettings::cleanup()
{
    delete mDir;
    mDir = nullptr;
    // The key outlives a single test. Resetting it here rather than at the end of a test also
    // covers a test that stops early at a failed check; otherwise later tests would run under the
    // wrong key.
    EncryptedPassword::setKey(EncryptedPassword::defaultKey());
}

void TestSettings::defaults()
{
    const FTPSettingsSerializable s;
    QCOMPARE(s.ftpProtocol(), FTPSettings::FTP);
    QCOMPARE(s.port(), 21);
    QVERIFY(s.passiveMode());
    QVERIFY(s.isPwdEmpty());
    QVERIFY(!s.pwdNeedsReentry());
    QCOMPARE(s.friendlyLabel(), QStringLiteral("FTP://???"));
    // With no host, the second line is only the colon and the effective port.
    QCOMPARE(s.dumpInfos(), QStringLiteral("FTP\n:21"));
}

void TestSettings::friendlyLabel_data()
{
    QTest::addColumn<FTPSettings::Protocol>("protocol");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("passive");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("effectivePort");

    const QString passive = QStringLiteral(" (Shortname passive mode)");
    QTest::newRow("ftp on its default port") << FTPSettings::FTP << 21 << false << "h.org" << "FTP://h.org" << 21;
    QTest::newRow("ftp on 2121") << FTPSettings::FTP << 2121 << false << "h.org" << "FTP://h.org:2121" << 2121;
    QTest::newRow("port 0 is the default") << FTPSettings::FTP << 0 << false << "h.org" << "FTP://h.org" << 21;
    // Implicit FTPS has no default port to fall back on, so an unset port stays -1 and is left out
    // of the label.
    QTest::newRow("implicit without port") << FTPSettings::FTPS_IMPLICIT << -1 << false << "h.org"
                                          << "FTPS Implicit (TLS)://h.org" << -1;
    QTest::newRow("implicit on 990") << FTPSettings::FTPS_IMPLICIT << 990 << false << "h.org"
                                    << "FTPS Implicit (TLS)://h.org:990" << 990;
    // SFTP replaces the unset port by 22 and ignores the passive flag, so the label has no suffix
    // although the flag is true.
    QTest::newRow("sftp with the passive flag: no passive mode") << FTPSettings::SFTP << -1 << true << "h.org"
                                                                << "SFTP://h.org" << 22;
    // The explicit QString keeps the cell the same type as the column, even in builds where
    // joining strings yields a builder expression instead of a QString.
    QTest::newRow("ftp passive") << FTPSettings::FTP << -1 << true << "h.org" << QString("FTP://h.org" + passive) << 21;
    QTest::newRow("implicit passive") << FTPSettings::FTPS_IMPLICIT << 990 << true << "h.org"
                                     << QString("FTPS Implicit (TLS)://h.org:990" + passive) << 990;
    QTest::newRow("explicit passive on 2121") << FTPSettings::FTPS_EXPLICIT << 2121 << true << "h.org"
                                             << QString("FTPS Explicit (TLS)://h.org:2121" + passive) << 2121;
    QTest::newRow("passive without host") << FTPSettings::FTP << -1 << true << "" << "FTP://???" << 21;
    // The known protocols are the bits 1, 2, 4 and 8, so 16 matches none of them. It must give a
    // readable text and no port.
    QTest::newRow("unknown protocol") << FTPSettings::Protocol(16) << -1 << false << "h.org"
                                     << "Undefined protocol://h.org" << -1;
}

void TestSettings::friendlyLabel()
{
    QFETCH(FTPSettings::Protocol, protocol);
    QFETCH(int, port);
    QFETCH(bool, passive);
    QFETCH(QString, host);
    QFETCH(QString, label);
    QFETCH(int, effectivePort);

    EditableSettings s;
    s.mProtocol = protocol;
    s.mPort = port;
    s.mPassiveMode = passive;
    s.mHost = host;
    QCOMPARE(s.friendlyLabel(), label);
    QCOMPARE(s.port(), effectivePort);
}

// Rules for addresses: all white space goes, including that inside the text, and a non-empty
// result ends in exactly one slash. The full address is the cleaned URL followed by the cleaned
// sub-folder.
void TestSettings::normalisedAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("subFolder");
    QTest::addColumn<QString>("ftpFolder");
    QTest::addColumn<QString>("publicUrl");
    QTest::addColumn<QString>("fullAddress");
    QTest::addColumn<QString>("cleanFtpFolder");

    QTest::newRow("all empty") << "" << "" << "" << "" << "" << "";
    QTest::newRow("blanks and no slash") << " http://www.ex ample.org \t" << " my site " << "public html"
                                         << "http://www.example.org/" << "http://www.example.org/mysite/"
                                         << "publichtml/";
    // Values that already end in a slash must not gain a second one.
    QTest::newRow("already clean") << "http://ex.org/" << "a/b/" << "www/" << "http://ex.org/"
                                   << "http://ex.org/a/b/" << "www/";
    // Blanks shrink to an empty text, which must stay empty and not turn into a lone "/", since
    // that would read as a real folder.
    QTest::newRow("blanks only") << "   " << "  " << "\n" << "" << "" << "";
}

void TestSettings::normalisedAddresses()
{
    QFETCH(QString, url);
    QFETCH(QString, subFolder);
    QFETCH(QString, ftpFolder);

    EditableSettings s;
    s.mPublicUrl = url;
    s.mPublicSubFolder = subFolder;
    s.mFtpFolder = ftpFolder;
    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(s.publicUrl(), "publicUrl");
    QTEST(s.publicFullAdress(), "fullAddress");
    QTEST(s.ftpFolder(), "cleanFtpFolder");
}

// Checks the fields themselves after clean(), not the values the getters return. Host and user
// only lose their white space, while the two folders and the URL also get the closing slash.
void TestSettings::clean()
{
    EditableSettings s;
    s.mHost = QStringLiteral(" ftp.ex ample.org\n");
    s.mUser = QStringLiteral("\tal ice ");
    s.mFtpFolder = QStringLiteral(" www ");
    s.mPublicSubFolder = QStringLiteral("sub");
    s.mPublicUrl = QStringLiteral("http://ex.org");
    s.clean();
    QCOMPARE(s.mHost, QStringLiteral("ftp.example.org"));
    QCOMPARE(s.mUser, QStringLiteral("alice"));
    QCOMPARE(s.mFtpFolder, QStringLiteral("www/"));
    QCOMPARE(s.mPublicSubFolder, QStringLiteral("sub/"));
    QCOMPARE(s.mPublicUrl, QStringLiteral("http://ex.org/"));
}

void TestSettings::signature()
{
    // MD5 of "ftp.example.org_www/_site/alice": no separator between sub-folder and user,
    // URL-safe alphabet, padding kept.
    EditableSettings s = EditableSettings::complete();
    // Written with stray blanks and no slash, so the expected digest comes out only if the
    // signature uses the cleaned forms "www/" and "site/".
    s.mFtpFolder = QStringLiteral(" www");
    s.mPublicSubFolder = QStringLiteral("site ");
    QCOMPARE(s.signatureSettings(), QStringLiteral("7ooM6TUdgY3T2eSc52_nuQ=="));

    const EditableSettings empty;
    // Empty settings still give a full-length signature, not an empty text, so a non-empty
    // signature doesn't mean the settings are filled in.
    QCOMPARE(empty.signatureSettings(), QStringLiteral("GPBa7dwhK1I7QIGPorh7Mw=="));
}

// The signature stands for the place published to and the user, not for the way of connecting.
// Protocol, port, passive mode, password and public URL may all change without altering it.
void TestSettings::signatureIgnoresConnectionDetails()
{
    const EditableSettings a = EditableSettings::complete();
    EditableSettings b = a;
    b.mProtocol = FTPSettings::FTPS_IMPLICIT;
    b.mPort = 990;
    b.mPassiveMode = !a.mPassiveMode;
    b.mPassword.setValue(QStringLiteral("other"));
    b.mPublicUrl = QStringLiteral("http://elsewhere.org");
    QCOMPARE(b.signatureSettings(), a.signatureSettings());

    b.mUser = QStringLiteral("bob");
    QVERIFY(b.signatureSettings() != a.signatureSettings());
    // An MD5 digest has 16 bytes; Base64 turns them into 24 characters, the last two being
    // padding.
    QCOMPARE(b.signatureSettings().size(), 24);
}

// The checks run in the order host, user, password, URL, and the first empty value decides the
// message. Each row fills one more field than the row before, which moves the error one step on.
void TestSettings::validateSettings_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("error");

    QTest::newRow("nothing") << "" << "" << "" << "" << "Host is empty";
    QTest::newRow("host only") << "h" << "" << "" << "" << "User is empty";
    QTest::newRow("no password nor url") << "h" << "u" << "" << "" << "Password is empty";
    QTest::newRow("no url") << "h" << "u" << "p" << "" << "Public URL is empty";
    QTest::newRow("complete") << "h" << "u" << "p" << "http://x.org" << "";
}

void TestSettings::validateSettings()
{
    QFETCH(QString, host);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, url);
    QFETCH(QString, error);

    EditableSettings s;
    s.mHost = host;
    s.mUser = user;
    s.mPassword.setValue(password);
    s.mPublicUrl = url;
    // A marker text shows that a successful validation leaves the caller's string alone, rather
    // than clearing it.
    QString text = QStringLiteral("untouched");
    QCOMPARE(s.validateSettings(text), error.isEmpty());
    QCOMPARE(text, error.isEmpty() ? QStringLiteral("untouched") : error);
}

// The "field" column selects which part of the second settings value is changed; the empty name
// changes nothing.
void TestSettings::isEqualsPublication_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("equal");

    QTest::newRow("identical") << "" << true;
    QTest::newRow("protocol, port, passive, password, url") << "connection" << true;
    QTest::newRow("folders written differently") << "spelling" << true;
    QTest::newRow("host") << "host" << false;
    QTest::newRow("user") << "user" << false;
    QTest::newRow("sub-folder") << "sub" << false;
    QTest::newRow("ftp folder") << "folder" << false;
}

void TestSettings::isEqualsPublication()
{
    QFETCH(QString, field);
    QFETCH(bool, equal);

    const EditableSettings a = EditableSettings::complete();
    EditableSettings b = a;
    if (field == QLatin1String("connection")) {
        b.mProtocol = FTPSettings::FTP;
        b.mPort = 21;
        b.mPassiveMode = true;
        b.mPassword.setValue(QStringLiteral("x"));
        b.mPublicUrl = QStringLiteral("http://other.org");
    } else if (field == QLatin1String("spelling")) {
        // Folders are compared in cleaned form: "www" and " www/" both become "www/", and "site"
        // and "site/ " both become "site/".
        b.mFtpFolder = QStringLiteral(" www/");
        b.mPublicSubFolder = QStringLiteral("site/ ");
    } else if (field == QLatin1String("host")) {
        b.mHost = QStringLiteral("other.org");
    } else if (field == QLatin1String("user")) {
        b.mUser = QStringLiteral("bob");
    } else if (field == QLatin1String("sub")) {
        b.mPublicSubFolder = QStringLiteral("blog");
    } else if (field == QLatin1String("folder")) {
        b.mFtpFolder = QStringLiteral("htdocs");
    }
    // The call reports twice, by its result and through this flag. Starting from false, the flag
    // must end up as the opposite of the result.
    bool differs = false;
    QCOMPARE(a.isEqualsPublication(&b, differs), equal);
    QCOMPARE(differs, !equal);
}

void TestSettings::protocolComboBox()
{
    QComboBox combo;
    FTPSettings::fillProtocolComboBox(&combo, FTPSettings::currentUsedProtocols());
    // The protocols are bit flags: 1 (FTP) + 2 (explicit FTPS) + 8 (SFTP) = 11. Implicit FTPS, 4,
    // is not among those offered.
    QCOMPARE(int(FTPSettings::currentUsedProtocols()), 11);
    QCOMPARE(combo.count(), 3);
    const QStringList texts{combo.itemText(0), combo.itemText(1), combo.itemText(2)};
    QCOMPARE(texts, QStringList({"FTP", "SFTP", "FTPS Explicit (TLS)"}));
    // Each entry carries its protocol value as item data. The order shown is not the numeric one,
    // so a selection must be read from the data and not worked out from the index.
    const QList<int> values{combo.itemData(0).toInt(), combo.itemData(1).toInt(), combo.itemData(2).toInt()};
    QCOMPARE(values, QList<int>({1, 8, 2}));

    QComboBox all;
    // 15 = 1 + 2 + 4 + 8 asks for all four protocols. Implicit FTPS then takes index 2, which
    // explicit FTPS holds in the shorter list above.
    FTPSettings::fillProtocolComboBox(&all, FTPSettings::Protocols(15));
    QCOMPARE(all.count(), 4);
    QCOMPARE(all.itemText(2), QStringLiteral("FTPS Implicit (TLS)"));
}

// Valid ports run from 1 to 65535; the rows test both ends and the values just outside them.
void TestSettings::portControl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("21") << "21" << true;
    QTest::newRow("65535") << "65535" << true;
    QTest::newRow("65536") << "65536" << false;
    QTest::newRow("letters") << "ab" << false;
}

void TestSettings::portControl()
{
    QFETCH(QString, text);
    QFETCH(bool, acceptable);

    QLineEdit edit;
    FTPSettings::initPortControl(&edit);
    const QValidator *validator = edit.validator();
    QVERIFY(validator);
    // QLineEdit::setValidator() doesn't take ownership, so the validator must be a child of the
    // field to be deleted with it.
    QCOMPARE(validator->parent(), &edit);
    int pos = 0;
    // Refused input may be reported as Invalid or as Intermediate, depending on whether more
    // typing could still correct it. Only Acceptable counts as a valid port here.
    QCOMPARE(validator->validate(text, pos) == QValidator::Acceptable, acceptable);
}

void TestSettings::passwordControlHasVisibleToggle()
{
    QLineEdit edit;
    FTPSettings::initPwdControl(&edit);
    QCOMPARE(edit.echoMode(), QLineEdit::PasswordEchoOnEdit);
    // Showing the password is a visible control of the field, not a hidden key chord.
    QVERIFY(edit.findChildren<QShortcut *>().isEmpty());
    // The action is looked up by its object name, which makes that name part of what
    // initPwdControl() must provide.
    QAction *toggle = edit.findChild<QAction *>(QStringLiteral("showPasswordAction"));
    QVERIFY(toggle);
    QVERIFY(edit.actions().contains(toggle));
    QVERIFY(toggle->isCheckable());
    QVERIFY(toggle->isVisible());
    QVERIFY(!toggle->icon().isNull());
    QCOMPARE(toggle->toolTip(), QStringLiteral("Show password"));

    // Triggering a checkable action flips its state, as a click would. Echo mode and tool tip must
    // follow together, the tip naming what the next click does.
    toggle->trigger();
    QCOMPARE(edit.echoMode(), QLineEdit::Normal);
    QCOMPARE(toggle->toolTip(), QStringLiteral("Hide password"));
    // The second click must return to the mode set at the start, PasswordEchoOnEdit, and not to
    // the plain Password mode.
    toggle->trigger();
    QCOMPARE(edit.echoMode(), QLineEdit::PasswordEchoOnEdit);
}

// The four rows use the protocol values 8, 1, 4 and 2, so each protocol is stored once. The
// passwords cover plain text, characters beyond Latin-1 and characters that XML must escape.
void TestSettings::roundTrip_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("passive");
    QTest::addColumn<QString>("password");

    QTest::newRow("sftp on a custom port") << 8 << 2222 << false << "S3cret-pass";
    QTest::newRow("ftp default port") << 1 << -1 << true << "Zq#7";
    QTest::newRow("implicit, password beyond latin-1") << 4 << 990 << true << QString::fromUtf8("pässwörd✓密码");
    QTest::newRow("xml specials in password") << 2 << 21 << true << "<&\"'> ,;&sep";
}

void TestSettings::roundTrip()
{
    QFETCH(int, protocol);
    QFETCH(int, port);
    QFETCH(bool, passive);
    QFETCH(QString, password);

    EditableSettings written = EditableSettings::complete();
    written.mProtocol = FTPSettings::Protocol(protocol);
    written.mPort = port;
    written.mPassiveMode = passive;
    written.mPublicUrl = QString::fromUtf8("http://exämple.org/a b");
    written.mPassword.setValue(password);

    // Capturing starts before the write, so the last check covers the messages of writing, reading
    // and copying alike.
    LogCapture log;
    const QString path = mDir->filePath(QStringLiteral("server.xml"));
    QString err;
    QVERIFY2(written.write(path, QString(), &err), qPrintable(err));
    // Writing enciphers the copy in the file only.
    QVERIFY(!written.mPassword.isCrypted());
    QCOMPARE(written.pwd(), password);

    const QByteArray bytes = fileBytes(path);
    QVERIFY(!bytes.contains(password.toUtf8()));
    // This marker tells a reader to treat the value as cipher text; a file with a clear password
    // is told apart by it.
    QVERIFY(bytes.contains("<crypted val=\"true\"/>"));

    EditableSettings read;
    QVERIFY2(read.read(path, &err), qPrintable(err));
    QCOMPARE(int(read.ftpProtocol()), protocol);
    QCOMPARE(read.mHost, written.mHost);
    // Compares the field because port() would hide a difference: a stored -1 must come back as -1,
    // not as the effective 21.
    QCOMPARE(read.mPort, port);
    QCOMPARE(read.passiveMode(), passive);
    QCOMPARE(read.user(), written.user());
    QCOMPARE(read.mPublicUrl, written.mPublicUrl);
    QCOMPARE(read.mPublicSubFolder, written.mPublicSubFolder);
    QCOMPARE(read.mFtpFolder, written.mFtpFolder);
    // Reading keeps the cipher text in memory and pwd() deciphers it on request. That lets an
    // unchanged password be written out again as it was.
    QVERIFY(read.mPassword.isCrypted());
    QVERIFY(!read.isPwdEmpty());
    QVERIFY(!read.pwdNeedsReentry());
    QCOMPARE(read.pwd(), password);
    // Written again unchanged, it writes the same bytes: the password keeps its cipher text.
    const QString again = mDir->filePath(QStringLiteral("server_again.xml"));
    QVERIFY2(read.write(again, QString(), &err), qPrintable(err));
    QCOMPARE(fileBytes(again), bytes);

    // A copy of a settings value read enciphered still deciphers.
    FTPSettingsSerializable copy;
    copy.copy(read);
    QCOMPARE(copy.pwd(), password);
    QCOMPARE(copy.signatureSettings(), written.signatureSettings());

    QVERIFY(!anyLineHolds(log, password));
}

// Fixes the file layout: tag names, their order and the form of the values. Renaming or moving a
// key here means that files already stored need thought.
void TestSettings::storedKeysInOrder()
{
    EditableSettings s = EditableSettings::complete();
    const QString path = mDir->filePath(QStringLiteral("keys.xml"));
    QVERIFY(s.write(path));
    QDomDocument document;
    QVERIFY(document.setContent(fileBytes(path)));
    const QDomElement root = document.documentElement();
    // The root tag is the name of the class being written, here the test's own subclass.
    QCOMPARE(root.tagName(), QStringLiteral("EditableSettings"));
    QVERIFY(!root.hasAttributes());
    QCOMPARE(childTags(root), QStringList({"protocol", "host", "port", "psv", "user", "pwd", "public_url",
                                           "public_sub_folder", "ftp_folder"}));
    const QDomElement pwd = root.firstChildElement(QStringLiteral("pwd"));
    QCOMPARE(childTags(pwd), QStringList({"crypted", "val"}));
    const QString hex = pwd.firstChildElement(QStringLiteral("val")).attribute(QStringLiteral("val"));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]+$")).match(hex).hasMatch());
    // The protocol is stored as its number, 8 for SFTP, so the enum values are part of the file
    // format. Booleans are stored as words.
    QCOMPARE(root.firstChildElement(QStringLiteral("protocol")).attribute(QStringLiteral("val")),
             QStringLiteral("8"));
    QCOMPARE(root.firstChildElement(QStringLiteral("psv")).attribute(QStringLiteral("val")),
             QStringLiteral("false"));
}

// Older files hold the password in clear text. They must still load, and the next write must
// replace the clear text by cipher text without any step by the user.
void TestSettings::legacyClearPasswordReadsAndIsEncipheredOnWrite()
{
    EditableSettings s;
    QVERIFY(s.read(TestSupport::fixturesDir(QStringLiteral("fetchwire"))
                   + QStringLiteral("settings_legacy_clear_password.xml")));
    QCOMPARE(s.ftpProtocol(), FTPSettings::SFTP);
    QCOMPARE(s.host(), QStringLiteral("sftp.example.org"));
    QCOMPARE(s.port(), 2222);
    QVERIFY(!s.passiveMode());
    QCOMPARE(s.user(), QStringLiteral("webmaster"));
    QCOMPARE(s.publicFullAdress(), QStringLiteral("http://www.example.org/blog/"));
    QCOMPARE(s.ftpFolder(), QStringLiteral("public_html/"));
    // Not marked as enciphered, so pwd() hands out the stored text as it is instead of trying to
    // decipher it.
    QVERIFY(!s.mPassword.isCrypted());
    QVERIFY(!s.pwdNeedsReentry());
    QCOMPARE(s.pwd(), QStringLiteral("Old-Clear-Secret"));

    const QString path = mDir->filePath(QStringLiteral("upgraded.xml"));
    QVERIFY(s.write(path));
    QVERIFY(!fileBytes(path).contains("Old-Clear-Secret"));
    EditableSettings again;
    QVERIFY(again.read(path));
    QVERIFY(again.mPassword.isCrypted());
    QCOMPARE(again.pwd(), QStringLiteral("Old-Clear-Secret"));
}

void TestSettings::undecipherablePassword_data()
{
    QTest::addColumn<QString>("damage");

    QTest::newRow("one hex digit changed") << "flip";
    QTest::newRow("truncated") << "truncate";
    QTest::newRow("not hexadecimal") << "garbage";
    QTest::newRow("written under another key") << "key";
    QTest::newRow("damaged fixture") << "fixture";
}

// Whatever spoils the cipher text, the outcome is the same: the file still loads with its other
// values, the password reads as empty and is flagged for entering again, and a failure is logged.
// A wrong password must never come out instead.
void TestSettings::undecipherablePassword()
{
    QFETCH(QString, damage);

    QString path = mDir->filePath(QStringLiteral("damaged.xml"));
    if (damage == QLatin1String("fixture")) {
        path = TestSupport::fixturesDir(QStringLiteral("fetchwire")) + QStringLiteral("settings_damaged_password.xml");
    } else {
        if (damage == QLatin1String("key"))
            QVERIFY(EncryptedPassword::setKey("0123456789abcdef"));
        QVERIFY(EditableSettings::complete().write(path));
        // Back to the default key before reading, so that the file of the "key" row was written
        // under a key no longer set. For the other rows this changes nothing.
        EncryptedPassword::setKey(EncryptedPassword::defaultKey());
        QVERIFY(rewriteCipherText(path, [&](const QString &hex) -> QString {
            if (damage == QLatin1String("flip")) {
                QString changed = hex;
                const int i = hex.size() / 2;
                // Picks a digit that surely differs yet is still valid hexadecimal: '0' becomes
                // '1', anything else becomes '0'. The damage must therefore be noticed by its
                // content, not its form.
                changed[i] = hex.at(i) == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
                return changed;
            }
            if (damage == QLatin1String("truncate"))
                return hex.left(hex.size() / 2);
            if (damage == QLatin1String("garbage"))
                return QStringLiteral("zz-not-hex-at-all");
            // Reached by the "key" row, whose cipher text is intact and goes back unchanged.
            return hex;
        }));
    }

    LogCapture log;
    EditableSettings s;
    // A password that can't be deciphered doesn't make the read fail; otherwise host, user and
    // folders would be lost along with it.
    QVERIFY(s.read(path));
    QCOMPARE(s.host(), QStringLiteral("ftp.example.org"));
    QCOMPARE(s.user(), QStringLiteral("alice"));
    QVERIFY(s.pwdNeedsReentry());
    QVERIFY(s.isPwdEmpty());
    QCOMPARE(s.pwd(), QString());
    QString error;
    QVERIFY(!s.validateSettings(error));
    QCOMPARE(error, QStringLiteral("Password is empty"));
    QVERIFY(log.contains(QString::fromLatin1(Reentry), LogFailure));

    // Entering the password again ends the state and the next write keeps it.
    s.mPassword.setValue(QStringLiteral("new-one"));
    QVERIFY(!s.pwdNeedsReentry());
    const QString rewritten = mDir->filePath(QStringLiteral("rewritten.xml"));
    QVERIFY(s.write(rewritten));
    EditableSettings again;
    QVERIFY(again.read(rewritten));
    QVERIFY(!again.pwdNeedsReentry());
    QCOMPARE(again.pwd(), QStringLiteral("new-one"));
}

// An empty password is a valid stored state, distinct from one that can't be deciphered. Both give
// the same validation error, but only the second sets the re-entry flag.
void TestSettings::emptyPasswordStaysEmpty()
{
    EditableSettings s = EditableSettings::complete();
    s.mPassword.setValue(QString());
    const QString path = mDir->filePath(QStringLiteral("nopwd.xml"));
    QVERIFY(s.write(path));

    EditableSettings read;
    QVERIFY(read.read(path));
    QVERIFY(read.isPwdEmpty());
    QVERIFY(!read.pwdNeedsReentry());
    QString error;
    QVERIFY(!read.validateSettings(error));
    QCOMPARE(error, QStringLiteral("Password is empty"));

    // A file without "pwd" leaves the password as it was.
    EditableSettings kept;
    kept.mPassword.setValue(QStringLiteral("kept"));
    // The root tag "s" is not the class name, and the text is accepted all the same. Keys that are
    // absent leave their fields alone.
    QVERIFY(kept.fromString(QStringLiteral("<s><host val=\"h\"/></s>")));
    QCOMPARE(kept.pwd(), QStringLiteral("kept"));
}

void TestSettings::passwordToEnterAgainIsKept()
{
    // A password that an import could not carry over stays empty and flagged through a write
    // and a read, until a value is set.
    SQLSettings s;
    s.setPassword(QStringLiteral("old"));
    // Drops the password set just before as well as raising the flag, so the old value can't be
    // used by mistake.
    s.setPasswordNeedsReentry();
    QVERIFY(s.pwd().isEmpty());
    QVERIFY(s.pwdNeedsReentry());
    const QString path = mDir->filePath(QStringLiteral("reentry.xml"));
    QVERIFY(s.write(path));
    SQLSettings read;
    QVERIFY(read.read(path));
    QVERIFY(read.pwd().isEmpty());
    QVERIFY(read.pwdNeedsReentry());

    read.setPassword(QStringLiteral("new"));
    QVERIFY(!read.pwdNeedsReentry());
    QVERIFY(read.write(path));
    // The file carries this marker only while the flag is up. If it stayed after a new password
    // was set, the next read would ask for the password again.
    QVERIFY(!fileBytes(path).contains("needs_reentry"));
    SQLSettings again;
    QVERIFY(again.read(path));
    QCOMPARE(again.pwd(), QStringLiteral("new"));
    QVERIFY(!again.pwdNeedsReentry());
}

void TestSettings::cipherKeySetting()
{
    QCOMPARE(EncryptedPassword::key(), QByteArray("Rk5hNc8hZn0yIv0N"));
    QCOMPARE(EncryptedPassword::defaultKey(), EncryptedPassword::key());
    {
        // The inner block limits the capture to the refused key.
        LogCapture log;
        // A key of the wrong length is refused as a whole: the call returns false, the current key
        // stays in force and a programming error is logged. The keys accepted in these tests have
        // 16 characters.
        QVERIFY(!EncryptedPassword::setKey("too-short"));
        QCOMPARE(EncryptedPassword::key(), EncryptedPassword::defaultKey());
        QVERIFY(!log.texts(LogProgrammingError).isEmpty());
    }

    // The file is written under the key that is set; it reads back only under that key.
    QVERIFY(EncryptedPassword::setKey("fedcba9876543210"));
    EditableSettings s = EditableSettings::complete();
    const QString path = mDir->filePath(QStringLiteral("custom_key.xml"));
    QVERIFY(s.write(path));
    // Reads under the same custom key that was used for writing. The opposite case, another key at
    // reading time, is the "key" row of undecipherablePassword().
    EditableSettings read;
    QVERIFY(read.read(path));
    QCOMPARE(read.pwd(), QStringLiteral("S3cret-pass"));
}

void TestSettings::virtualFileEquality()
{
    const QDateTime now = QDateTime::currentDateTime();
    const VirtualFile folder(QStringLiteral("/www/a/"), 0, "unknown", "unknown", 0, now, now, true, false,
                             false, false, false, false);
    const VirtualFile file(QStringLiteral("/www/a/"), 0, "unknown", "unknown", 12, now, now, false, true,
                           false, false, false, false);
    QVERIFY(folder.isDir());
    QVERIFY(!file.isDir());
    QCOMPARE(folder.name(), QStringLiteral("/www/a/"));
    // Equality ignores size and kind: a folder of size 0 equals a file of size 12 with the same
    // name. The lock token does count, as the next check shows.
    QVERIFY(folder == file);

    VirtualFile locked = file;
    locked.setLockToken(QStringLiteral("t"));
    QVERIFY(locked != file);
    QVERIFY(!(VirtualFile() == file));
}

void TestSettings::virtualFileFromUrl()
{
    // Built from a URL, the entry takes only the last path segment and decodes it: "%20" becomes a
    // blank and the UTF-8 bytes "%C3%A9" become "é". A name given as a string, as in
    // virtualFileEquality(), is kept whole with its slashes.
    const VirtualFile f(QUrl(QStringLiteral("ftp://h.org/dir/my%20file%C3%A9.txt")), 0, QString(), QString(), 0,
                        QDateTime(), QDateTime(), false, true, false, false, false, false);
    QCOMPARE(f.name(), QString::fromUtf8("my fileé.txt"));
}

void TestSettings::virtualFileCopy()
{
    VirtualFile original(QStringLiteral("/x/"), 0, QString(), QString(), 0, QDateTime(), QDateTime(), true,
                         false, false, false, false, false);
    original.setLocked(true);
    original.setLockTimeOut(60);
    original.setLockToken(QStringLiteral("token"));
    original.setLockOwner(QStringLiteral("owner"));
    original.setContentType(QStringLiteral("text/html"));

    const VirtualFile copied(original);
    VirtualFile assigned;
    assigned = original;
    // The braced list copies both entries once more, so the values checked have also passed
    // through a second copy.
    for (const VirtualFile &f : {copied, assigned}) {
        // Equality alone would not prove a full copy, since it leaves some fields out; the lock
        // details and content type are therefore compared one by one.
        QVERIFY(f == original);
        QVERIFY(f.isDir());
        QVERIFY(f.isLocked());
        QCOMPARE(f.lockTimeOut(), qint64(60));
        QCOMPARE(f.lockOwner(), QStringLiteral("owner"));
        QCOMPARE(f.contentType(), QStringLiteral("text/html"));
    }
}

// Only -1 stands for "not set" and gives 3306. A stored 0 is returned as 0, unlike in the FTP
// settings, where 0 also means the default port.
void TestSettings::sqlPort_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("port");

    QTest::newRow("none") << -1 << 3306;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("custom") << 5432 << 5432;
}

void TestSettings::sqlPort()
{
    QFETCH(int, stored);
    SQLSettings s;
    QCOMPARE(s.port(), SQLSettings::DEFAULT_SQL_PORT);
    s.setPort(stored);
    QTEST(s.port(), "port");
}

void TestSettings::sqlRoundTrip()
{
    SQLSettings s;
    s.setHost(QStringLiteral("db.example.org"));
    s.setPort(3307);
    s.setDatabaseName(QStringLiteral("shop"));
    s.setUser(QStringLiteral("root"));
    s.setPassword(QStringLiteral("Db-Secret"));
    const QString path = mDir->filePath(QStringLiteral("sql.xml"));
    QVERIFY(s.write(path));
    const QByteArray bytes = fileBytes(path);
    QVERIFY(!bytes.contains("Db-Secret"));

    QDomDocument document;
    QVERIFY(document.setContent(bytes));
    QCOMPARE(childTags(document.documentElement()), QStringList({"host", "port", "database", "user", "pwd"}));

    SQLSettings read;
    QVERIFY(read.read(path));
    QCOMPARE(read.host(), s.host());
    QCOMPARE(read.port(), 3307);
    QCOMPARE(read.database(), QStringLiteral("shop"));
    QCOMPARE(read.user(), QStringLiteral("root"));
    QCOMPARE(read.pwd(), QStringLiteral("Db-Secret"));

    // The copy must bring along all that is needed to decipher a password that came from a file.
    SQLSettings copy(read);
    QCOMPARE(copy.pwd(), QStringLiteral("Db-Secret"));

    // Two hexadecimal digits are one byte, so the text is still well-formed but one byte short.
    // That is enough to require the password again, while the read itself succeeds.
    QVERIFY(rewriteCipherText(path, [](const QString &hex) { return hex.left(hex.size() - 2); }));
    SQLSettings damaged;
    QVERIFY(damaged.read(path));
    QVERIFY(damaged.pwdNeedsReentry());
    QCOMPARE(damaged.pwd(), QString());
}

// Supplies main() with an application object, which the widget tests need. The moc include after
// it is required because a Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestSettings)

#include "tst_settings.moc"
