/*
 * Checks how a project's publication settings are written, read back and converted from the older
 * file format. PublicationSettingsMgr, built on the open project, supplies the paths and does the
 * loading and saving, while the tests compare both the objects it fills and the raw files on disk.
 * The migration tests put a fixture at the legacy path, call load, then look at what came across,
 * what was written and whether the legacy file is gone. The favorites test works instead through
 * static functions of the manager, on a file that belongs to no project.
 */
#include "platform/log/Log.h"
#include "ProjectTestHelpers.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/PublicationSettings/EncryptedString.h"
#include "src/WebSynchronization/PublicationSettings/FavoriesPubSettings.h"
#include "src/WebSynchronization/PublicationSettings/FtpSettingsMObject.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings_MObject.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The pieces are joined without separators, so fixturesDir must return a path that ends in a slash
// and name must not begin with one.
QString fixture(const QString &name)
{
    return TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("publication/") + name;
}

// Builds the server by parsing its XML form rather than through setters. The password is escaped
// because it lands inside a quoted attribute: Pa"ss becomes Pa&quot;ss. The host goes in as it is,
// so callers must pass one without XML special characters. Both values go through one arg call, so
// a percent sequence inside either is not substituted again.
FTPSettingsSerializable sftpServer(const QString &host, const QString &password)
{
    FTPSettingsSerializable settings;
    settings.fromString(QStringLiteral("<FTPSettingsSerializable><protocol val=\"8\"/><host val=\"%1\"/>"
                                       "<user val=\"webmaster\"/><pwd val=\"%2\"/><ftp_folder val=\"www\"/>"
                                       "<public_url val=\"www.example.org\"/></FTPSettingsSerializable>")
                            .arg(host, password.toHtmlEscaped()));
    return settings;
}

// Lists the tags directly under the root, in file order, so that a comparison checks the order as
// well as the names. A file that cannot be opened gives an empty list, which fails the caller's
// comparison.
QStringList childNames(const QString &file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return {};
    QDomDocument document;
    document.setContent(&input);
    QStringList names;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

} // namespace

// QtTest runs init and cleanup around each test function, and around each row of a data-driven
// one, so no row sees files or settings left in the project by another.
class TestPublicationSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noFileGivesDefaults();
    void damagedFileIsReportedNotReadAsDefaults();
    void roundTripKeepsPasswordEnciphered();
    void firstPublicationKey_data();
    void firstPublicationKey();
    void localFolderPath_data();
    void localFolderPath();
    void legacyFileMigratesOnce_data();
    void legacyFileMigratesOnce();
    void legacySocialEmailFilledOnlyWhenEmpty_data();
    void legacySocialEmailFilledOnlyWhenEmpty();
    void legacySocialEmailWaitsForTheProjectFile();
    void legacyPasswordRoundTrip();
    void legacyUndecipherablePasswordMustBeEnteredAgain();
    void unremovableLegacyKeepsLaterEdits();
    void favoritesReadBothClassNames();
    void serverTesterConfig();

private:
    // Declared before the project so that members, destroyed in reverse order, let the project go
    // while its folder still exists.
    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<Project> mProject;
};

void TestPublicationSettings::initTestCase()
{
    // Moves the locations that QStandardPaths gives to test folders, away from the user's own
    // files. It has to come before anything asks for such a path.
    QStandardPaths::setTestModeEnabled(true);
}

void TestPublicationSettings::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    // A failed check here makes QtTest skip the test function, which is why the tests use mProject
    // without a null check.
    QVERIFY(mScratch->isValid());
    mProject = openNewProject(*mScratch);
    QVERIFY(mProject);
    // Some tests place a file at the settings path before anything has been saved, so the folder
    // must already be there.
    QVERIFY(QDir().mkpath(mProject->path(Project::SettingsFolder)));
}

void TestPublicationSettings::cleanup()
{
    // The project goes first, while the folder it was opened from still exists.
    mProject.reset();
    mScratch.reset();
}

// A missing file is a normal state, not an error: load returns true and leaves the defaults, among
// them that the next publication is the first one.
void TestPublicationSettings::noFileGivesDefaults()
{
    PublicationSettingsMgr manager(mProject.get());
    PublicationSettings settings;
    QVERIFY(manager.load(settings));
    QVERIFY(settings.name().isEmpty());
    QVERIFY(!settings.ignoreServerTester());
    QVERIFY(settings.isFirstPublication());
    QVERIFY(!settings.localPublication().isEnabled());
    QVERIFY(settings.localPublication().localFolder().isEmpty());
    QVERIFY(settings.serverSettings().isEmptySettings());
    // Loading alone must not create the file.
    QVERIFY(!QFileInfo::exists(manager.settingsFilePath()));
    QCOMPARE(manager.settingsFilePath(),
             mProject->path(Project::SettingsFolder) + QStringLiteral("publication_settings.xml"));
}

// A publication run must not take defaults for the user's settings and send the site elsewhere.
void TestPublicationSettings::damagedFileIsReportedNotReadAsDefaults()
{
    PublicationSettingsMgr manager(mProject.get());
    PublicationSettings settings;
    settings.setName(QStringLiteral("Production"));
    QVERIFY(manager.save(settings));
    const QString file = manager.settingsFilePath();
    const QByteArray saved = TestSupport::readFile(file);
    // Half of the bytes leaves the root element without its closing tag, so the XML cannot be well
    // formed.
    const QByteArray damaged = saved.left(saved.size() / 2);
    QVERIFY(TestSupport::writeFile(file, damaged));

    PublicationSettings read;
    QString error;
    QVERIFY(!manager.load(read, &error));
    QVERIFY2(error.contains(file), qPrintable(error));
    // The caller's object must not be left with a name from a file that was only partly read.
    QVERIFY(read.name().isEmpty());
    // Kept aside for the user, as every damaged settings file.
    const QStringList aside = QDir(QFileInfo(file).path()).entryList({QFileInfo(file).fileName() + QStringLiteral(".damaged-*")});
    QCOMPARE(aside.size(), 1);
    // The copy set aside holds the damaged bytes unchanged, so whatever is still in them can be
    // recovered by hand.
    QCOMPARE(TestSupport::readFile(QFileInfo(file).path() + QLatin1Char('/') + aside.first()), damaged);
}

void TestPublicationSettings::roundTripKeepsPasswordEnciphered()
{
    // The quote and angle brackets test the escaping; the plain digits at the end can be searched
    // for in the file whatever the escaping does.
    const QString password = QStringLiteral("Pa\"ss<w>ord-4711");
    PublicationSettings settings;
    settings.setName(QStringLiteral("Production"));
    ServerSettings server;
    server.setFtpSettings(sftpServer(QStringLiteral("sftp.example.org"), password));
    settings.setServerSettings(server);
    settings.setIgnoreServerTester(true);
    settings.setFirstPublication(false);
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(QStringLiteral("/srv/site"));

    PublicationSettingsMgr manager(mProject.get());
    QVERIFY(manager.save(settings));
    const QString file = manager.settingsFilePath();

    SL_REQUIRE_PROGRAM(xmllint, "xmllint");
    // An independent parser judges the file, so a writer and reader that share the same mistake
    // would still be caught. With --noout it prints no document, and it exits with 0 when the file
    // is well formed.
    QCOMPARE(TestSupport::run(xmllint, {QStringLiteral("--noout"), file}).exitCode, 0);
    // These tags are the file format, odd spellings included. Correcting "fisrt_publication" would
    // make the stored value unreadable, as firstPublicationKey shows.
    QCOMPARE(childNames(file), (QStringList{"name", "copy_server_settings", "ignore_server_tester_during_publication",
                                            "fisrt_publication", "locals_publication"}));
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Three searches, because one could miss a leak: the raw text, the same text as an XML
    // attribute would escape it, and the tail that escaping leaves alone.
    QVERIFY(!bytes.contains("Pa\"ss"));
    QVERIFY(!bytes.contains("Pa&quot;ss"));
    QVERIFY(!bytes.contains("4711"));

    PublicationSettings read;
    QVERIFY(manager.load(read));
    QCOMPARE(read.name(), QStringLiteral("Production"));
    QVERIFY(read.ignoreServerTester());
    QVERIFY(!read.isFirstPublication());
    // The folder was set without a final slash; folderPath adds it, so /srv/site comes back as
    // /srv/site/.
    QCOMPARE(read.localPublication().folderPath(), QStringLiteral("/srv/site/"));
    QCOMPARE(read.serverSettings().ftpSettings().host(), QStringLiteral("sftp.example.org"));
    QCOMPARE(read.serverSettings().ftpSettings().pwd(), password);
    QCOMPARE(read.signatureSettings(), settings.signatureSettings());
    QCOMPARE(manager.serverSettings().ftpSettings().host(), QStringLiteral("sftp.example.org"));
    QString error;
    // Only asks that the reloaded settings validate to the same result as the originals, whichever
    // result that is.
    QCOMPARE(read.validateSettings(error), settings.validateSettings(error));
}

void TestPublicationSettings::firstPublicationKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("expected");
    QTest::newRow("stored under its own key") << "fisrt_publication" << false;
    QTest::newRow("any other spelling keeps the default") << "first_publication" << true;
}

void TestPublicationSettings::firstPublicationKey()
{
    QFETCH(QString, key);
    QFETCH(bool, expected);
    PublicationSettingsMgr manager(mProject.get());
    QVERIFY(TestSupport::writeFile(manager.settingsFilePath(),
                                   QStringLiteral("<?xml version=\"1.0\"?><PublicationSettings><name val=\"n\"/>"
                                                  "<%1 val=\"false\"/></PublicationSettings>")
                                       .arg(key)
                                       .toUtf8()));
    PublicationSettings settings;
    manager.load(settings);
    // Proves that the file was read. Without it the second row would pass even on an ignored file,
    // because true is also the default.
    QCOMPARE(settings.name(), QStringLiteral("n"));
    QCOMPARE(settings.isFirstPublication(), expected);
}

void TestPublicationSettings::localFolderPath_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("enabled") << true << "D:/site" << "D:/site/";
    // The double slash and the dot segment are removed and one final slash remains: /srv//site/./
    // gives /srv/site/.
    QTest::newRow("enabled, cleaned") << true << "/srv//site/./" << "/srv/site/";
    // An empty folder stays empty. Adding the slash here would turn it into the root of the file
    // system.
    QTest::newRow("enabled, empty") << true << "" << "";
    // A disabled local publication gives no path even though a folder is still set.
    QTest::newRow("disabled") << false << "D:/site" << "";
}

void TestPublicationSettings::localFolderPath()
{
    QFETCH(bool, enabled);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    LocalPublicationSettings local;
    local.setEnabled(enabled);
    local.setLocalFolder(folder);
    QCOMPARE(local.folderPath(), expected);
}

void TestPublicationSettings::legacyFileMigratesOnce_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("ignoreTester");
    QTest::addColumn<bool>("firstPublication");
    QTest::newRow("record with host") << "legacy_record_with_host.xml" << "Legacy server" << "legacy.example.org"
                                      << "plain \"secret\"" << true << false;
    QTest::newRow("empty host, older main layout") << "legacy_main_layout.xml" << "Main server"
                                                   << "main.example.org" << "main-pass" << false << false;
    // The expected values are the defaults. An unreadable legacy file still counts as a successful
    // load, and is removed like the others.
    QTest::newRow("neither layout reads") << "legacy_not_readable.xml" << "" << "" << "" << false << true;
}

void TestPublicationSettings::legacyFileMigratesOnce()
{
    QFETCH(QString, fixtureName);
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(QString, password);
    QFETCH(bool, ignoreTester);
    QFETCH(bool, firstPublication);

    PublicationSettingsMgr manager(mProject.get());
    const QString legacy = manager.legacySettingsFilePath();
    // QFile::copy neither overwrites nor creates folders, so this also shows that a new project
    // has no legacy file yet.
    QVERIFY(QFile::copy(fixture(fixtureName), legacy));

    PublicationSettings settings;
    QVERIFY(manager.load(settings));
    QCOMPARE(settings.name(), name);
    QCOMPARE(settings.serverSettings().ftpSettings().host(), host);
    QCOMPARE(settings.serverSettings().ftpSettings().pwd(), password);
    QCOMPARE(settings.ignoreServerTester(), ignoreTester);
    QCOMPARE(settings.isFirstPublication(), firstPublication);
    QVERIFY(!settings.localPublication().isEnabled());
    QVERIFY(!QFileInfo::exists(legacy));

    PublicationSettings stored;
    // Reads the new file directly, past the manager, so the values can only come from what the
    // migration wrote.
    QVERIFY(stored.read(manager.settingsFilePath()));
    QCOMPARE(stored.name(), name);
    QCOMPARE(stored.serverSettings().ftpSettings().pwd(), password);
}

// Address and title are filled independently: each takes the legacy value only if the project has
// none, so one may be kept while the other is filled.
void TestPublicationSettings::legacySocialEmailFilledOnlyWhenEmpty_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expectedEmail");
    QTest::addColumn<QString>("expectedTitle");
    QTest::newRow("both empty") << "" << "" << "contact@example.org" << "Message from the site";
    QTest::newRow("address kept") << "me@example.org" << "" << "me@example.org" << "Message from the site";
    QTest::newRow("title kept") << "" << "Hello" << "contact@example.org" << "Hello";
}

void TestPublicationSettings::legacySocialEmailFilledOnlyWhenEmpty()
{
    QFETCH(QString, email);
    QFETCH(QString, title);
    QFETCH(QString, expectedEmail);
    QFETCH(QString, expectedTitle);

    mProject->socialSettings()->setEmail(email);
    mProject->socialSettings()->setDefaultTitleEmail(title);
    QVERIFY(mProject->saveProject());
    PublicationSettingsMgr manager(mProject.get());
    QVERIFY(QFile::copy(fixture(QStringLiteral("legacy_record_with_host.xml")), manager.legacySettingsFilePath()));

    PublicationSettings settings;
    manager.load(settings);
    QCOMPARE(mProject->socialSettings()->email(), expectedEmail);
    QCOMPARE(mProject->socialSettings()->defaultTitleEmail(), expectedTitle);

    // A second Project reads the values from disk, which shows that the load saved them and did
    // not only change the open project.
    Project reopened;
    QVERIFY(reopened.openProject(mProject->folder(), false));
    QCOMPARE(reopened.socialSettings()->email(), expectedEmail);
    QCOMPARE(reopened.socialSettings()->defaultTitleEmail(), expectedTitle);
}

// The legacy file's address goes into the project only with the project file: until it can be
// written, the load fails with the file and the reason, the address is not shown as taken, and
// the legacy file stays to be converted at the next load.
void TestPublicationSettings::legacySocialEmailWaitsForTheProjectFile()
{
    PublicationSettingsMgr manager(mProject.get());
    QVERIFY(QFile::copy(fixture(QStringLiteral("legacy_record_with_host.xml")), manager.legacySettingsFilePath()));
    const QString file = mProject->folder() + Project::projectFileName();
    PublicationSettings settings;
    QString error;
    {
        // The inner block limits how long the file stays read-only; the second load below needs it
        // writable again.
        ReadOnlyFile readOnly(file);
        QVERIFY2(readOnly.holds(), "the project file could not be made read-only");
        QVERIFY(!manager.load(settings, &error));
    }
    QVERIFY2(error.startsWith(QStringLiteral("The file %1 could not be written: ").arg(QDir::toNativeSeparators(file))),
             qPrintable(error));
    QVERIFY(mProject->socialSettings()->email().isEmpty());
    QVERIFY(QFileInfo::exists(manager.legacySettingsFilePath()));
    // Once this file exists it wins over the legacy one, as unremovableLegacyKeepsLaterEdits
    // shows, so writing it now would prevent the conversion from being tried again.
    QVERIFY(!QFileInfo::exists(manager.settingsFilePath()));
    // This use still reads the legacy server.
    QCOMPARE(settings.serverSettings().ftpSettings().host(), QStringLiteral("legacy.example.org"));

    // The same manager and settings object are used again: a failed load leaves nothing behind
    // that blocks the next one.
    QVERIFY(manager.load(settings, &error));
    QCOMPARE(mProject->socialSettings()->email(), QStringLiteral("contact@example.org"));
    QVERIFY(!QFileInfo::exists(manager.legacySettingsFilePath()));
    Project reopened;
    QVERIFY(reopened.openProject(mProject->folder(), false));
    QCOMPARE(reopened.socialSettings()->email(), QStringLiteral("contact@example.org"));
}

void TestPublicationSettings::legacyPasswordRoundTrip()
{
    // Letters outside ASCII, quotes and angle brackets test both the text encoding and the
    // escaping. The part "s3cr3t" is plain ASCII, so the search in the dump would find it if the
    // password were written in clear.
    const QString password = QStringLiteral("Ünïcode \"s3cr3t\" <1>");
    PublicationSettings_MObject record;
    record.setName(QStringLiteral("Enciphered"));
    record.ftpSettings()->password()->setValue(password);
    const QString dump = record.toString();
    QVERIFY(dump.contains(QLatin1String("<encrypted val=\"true\"/>")));
    QVERIFY(!dump.contains(QLatin1String("s3cr3t")));

    PublicationSettings_MObject read;
    QVERIFY(read.fromString(dump));
    QCOMPARE(read.ftpSettings()->password()->value(), password);
    QCOMPARE(read.toServerSettings().ftpSettings().pwd(), password);
    QVERIFY(!read.toServerSettings().ftpSettings().pwdNeedsReentry());

    // With encryption off the value is written readable, and the flag travels with it, so the
    // reader knows not to decipher.
    EncryptedString plain;
    plain.setEncrypted(false);
    plain.setValue(QStringLiteral("visible"));
    QVERIFY(plain.toString().contains(QLatin1String("<value val=\"visible\"/>")));
    EncryptedString plainRead;
    QVERIFY(plainRead.fromString(plain.toString()));
    QVERIFY(!plainRead.isEncrypted());
    QCOMPARE(plainRead.value(), QStringLiteral("visible"));

    EncryptedString copy;
    // The call fills the object it is made on from its argument, and the copy must still give the
    // password in clear.
    QVERIFY(copy.copyDirect(read.ftpSettings()->password()));
    QCOMPARE(copy.value(), password);
}

// A password that cannot be deciphered does not spoil the rest: the host is kept, the password
// comes back empty, and pwdNeedsReentry tells this case from a server that simply has no password.
void TestPublicationSettings::legacyUndecipherablePasswordMustBeEnteredAgain()
{
    // Created before the load so that the message logged during it is captured.
    LogCapture log;
    PublicationSettingsMgr manager(mProject.get());
    QVERIFY(QFile::copy(fixture(QStringLiteral("legacy_undecipherable_password.xml")), manager.legacySettingsFilePath()));
    PublicationSettings settings;
    manager.load(settings);
    const FTPSettingsSerializable ftp = settings.serverSettings().ftpSettings();
    QCOMPARE(ftp.host(), QStringLiteral("old.example.org"));
    QVERIFY(ftp.pwd().isEmpty());
    QVERIFY(ftp.pwdNeedsReentry());
    QVERIFY(log.contains(QStringLiteral("must be entered again"), LogFailure));
}

// When the legacy entry cannot be removed, both it and the new file exist at every later load. The
// new file must win, or each load would convert again and overwrite the user's edits.
void TestPublicationSettings::unremovableLegacyKeepsLaterEdits()
{
    // Tests run as root, where permissions cannot stop a removal: a non-empty folder under
    // the legacy name cannot be removed as a file.
    PublicationSettingsMgr manager(mProject.get());
    const QString legacy = manager.legacySettingsFilePath();
    QVERIFY(QDir().mkpath(legacy));
    QVERIFY(TestSupport::writeFile(legacy + QStringLiteral("/keep"), QByteArray("x")));

    LogCapture log;
    PublicationSettings first;
    manager.load(first);
    QVERIFY(QFileInfo::exists(manager.settingsFilePath()));
    QVERIFY(QFileInfo::exists(legacy));
    QVERIFY(log.contains(QStringLiteral("can't remove"), LogProgrammingError));

    // Both values differ from the defaults, so a load that went back to the legacy entry, which
    // holds no settings, would show in the comparison at the end.
    first.setName(QStringLiteral("edited later"));
    first.setFirstPublication(false);
    QVERIFY(manager.save(first));

    PublicationSettings second;
    manager.load(second);
    QCOMPARE(second.name(), QStringLiteral("edited later"));
    QVERIFY(!second.isFirstPublication());
}

void TestPublicationSettings::favoritesReadBothClassNames()
{
    const QString file = PublicationSettingsMgr::favoritesFilePath();
    QVERIFY(file.endsWith(QLatin1String("/favorite_settings.xml")));
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    // This path is not inside the scratch folder, so an earlier run may have left a file there,
    // and QFile::copy refuses to overwrite. The result is not checked because having nothing to
    // remove is fine.
    QFile::remove(file);
    QVERIFY(QFile::copy(fixture(QStringLiteral("favorite_settings.xml")), file));

    FavoriesPubSettings favorites;
    QVERIFY(PublicationSettingsMgr::loadFavorites(&favorites));
    QCOMPARE(favorites.settingsList().size(), 3);
    QStringList names = favorites.names();
    // Sorted so that the comparison does not depend on the order in which names are returned.
    // There are two names for three entries, so names cannot be used as an index into
    // settingsList.
    names.sort();
    QCOMPARE(names, (QStringList{"Home", "Office"}));
    QCOMPARE(favorites.settingsList().at(2)->toServerSettings().ftpSettings().host(),
             QStringLiteral("home2.example.org"));
    QFile::remove(file);
    // Unlike the settings of a project, a missing favorites file makes the load return false.
    QVERIFY(!PublicationSettingsMgr::loadFavorites(&favorites));
}

// Being able to write files is mandatory, while PHP is tested without being mandatory. Custom
// messages exist only for certain errors; for one without, customErrorMessage gives an empty
// string.
void TestPublicationSettings::serverTesterConfig()
{
    const ServerTesterConfig config = PublicationSettings::serverTesterConfig();
    QVERIFY(config.testCodesMandatory().testFlag(ServerTesterConfig::TestWriteFiles));
    QVERIFY(!config.testCodesMandatory().testFlag(ServerTesterConfig::TestPhp));
    QVERIFY(config.testCodes().testFlag(ServerTesterConfig::TestPhp));
    QCOMPARE(config.customErrorMessage(ServerTesterConfig::ErrorUnauthorized),
             QStringLiteral("#TestServer : error 401 unauthorized"));
    QCOMPARE(config.customErrorMessage(ServerTesterConfig::ErrorPhpUpload),
             QStringLiteral("#TestServer : error php upload"));
    QVERIFY(config.customErrorMessage(ServerTesterConfig::ErrorPhpMail).isEmpty());
}

// Runs the tests on a QCoreApplication, so they need no display. The moc output is included below
// because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_GUILESS_MAIN(TestPublicationSettings)
#include "tst_publicationsettings.moc"
