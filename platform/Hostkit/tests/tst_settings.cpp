/*
 * Checks that server settings survive storage, copying, comparison and validation, and that a
 * tester configuration expands to the right steps. The storage, publication and validation tests
 * start from sampleSettings, which builds a newly filled object on each call, so no test sees
 * another's edits. The tests with a _data twin run once per row, and QFETCH picks up that row's
 * columns by name, so the names and types in both functions must agree. No test contacts a server.
 */
#include "Hostkit/EmailPhpSettings.h"
#include "Hostkit/ServerSettings.h"
#include "Hostkit/ServerTesterConfig.h"

#include <QtTest>

namespace {

// Fills the inherited FTP fields directly from a constructor. It adds no fields of its own, so
// nothing is lost when it is handed over as its base class.
class EditableFtp : public FTPSettingsSerializable
{
public:
    EditableFtp(const QString &host, const QString &user, const QString &password)
    {
        mProtocol = SFTP;
        mHost = host;
        mUser = user;
        mPassword.setValue(password);
        mFtpFolder = QStringLiteral("www/");
        mPublicUrl = QStringLiteral("https://example.test/");
    }
};

// Mixes a quote, a dollar, a backslash, angle brackets and a non-ASCII letter, so that a slip in
// XML escaping or text encoding shows up as a changed password.
const QString Password = QStringLiteral("p\"a$s\\w<ord>\xe9");

ServerSettings sampleSettings()
{
    ServerSettings settings;
    settings.setName(QStringLiteral("My host"));
    settings.setFtpSettings(EditableFtp(QStringLiteral("ftp.example.test"), QStringLiteral("me"), Password));
    EmailPhpSettings email;
    email.setDefaultConfig();
    // The list is taken out, extended and handed back. The round-trip test expects 3 variables in
    // all: this one and two from the default configuration. Changing either side means changing
    // that count.
    QList<VariableEmailPhpSettings> variables = email.emailVariables();
    variables.append(VariableEmailPhpSettings(QStringLiteral("X-Site"), QStringLiteral("<a & b>")));
    email.setEmailVariables(variables);
    email.setAdditionnalMailHeader(QStringLiteral("X-Extra: 1"));
    email.setPhpMailWarning(true);
    settings.setEmailSettings(email);
    // Two steps are recorded as passed, so the round trip has a combination of flags to preserve
    // rather than a single one.
    settings.setTestConnexionValidOK(ServerTesterConfig::TestConnection | ServerTesterConfig::TestWriteFiles, true);
    SQLSettings sql;
    sql.setHost(QStringLiteral("db.example.test"));
    sql.setDatabaseName(QStringLiteral("site"));
    sql.setPassword(Password);
    settings.setSqlSettings(sql);
    return settings;
}

} // namespace

class TestHostkit : public QObject
{
    Q_OBJECT
private slots:
    void serverSettingsRoundTripWithoutClearPassword();
    void defaultEmailConfig();
    void publicationDifferences_data();
    void publicationDifferences();
    void emptyAndValidSettings();
    void testerRunsInOrderUpTo_data();
    void testerRunsInOrderUpTo();
    void customErrorMessages();
};

// Writes the settings to XML, reads them into a fresh object and compares both, then does the same
// for copy(). The password must come back intact although it may not be readable in the XML.
void TestHostkit::serverSettingsRoundTripWithoutClearPassword()
{
    const ServerSettings written = sampleSettings();
    const QString xml = written.toString();
    // Each fragment catches a different leak: one has no character that XML escapes, one is the
    // start of the password in escaped form, and one lies between the angle brackets. The last
    // also matches inside a longer word, so a tag or attribute called "password" would fail the
    // test.
    QVERIFY(!xml.contains(QStringLiteral("s\\w")));
    QVERIFY(!xml.contains(QStringLiteral("p&quot;a$s")));
    QVERIFY(!xml.contains(QStringLiteral("ord")));

    ServerSettings read;
    QVERIFY(read.fromString(xml));
    QCOMPARE(read.name(), written.name());
    QCOMPARE(read.ftpSettings().pwd(), Password);
    QCOMPARE(read.ftpSettings().host(), QStringLiteral("ftp.example.test"));
    QCOMPARE(read.emailSettings().emailVariables().size(), 3);
    QVERIFY(read.emailSettings() == written.emailSettings());
    QCOMPARE(read.testedCodes(), written.testedCodes());
    QVERIFY(read.isTestConnexionValidOK());
    QCOMPARE(read.sqlSettings().host(), QStringLiteral("db.example.test"));
    QCOMPARE(read.sqlSettings().database(), QStringLiteral("site"));
    QCOMPARE(read.sqlSettings().pwd(), Password);
    QCOMPARE(read.hashSettings(), written.hashSettings());
    // isEqualsPublication answers through both its result and this argument, so equal settings
    // must give true and leave 0 here.
    int flags = 0;
    QVERIFY(read.isEqualsPublication(written, flags));
    QCOMPARE(flags, 0);

    ServerSettings copied;
    copied.copy(read);
    QCOMPARE(copied.ftpSettings().pwd(), Password);
    QCOMPARE(copied.name(), read.name());
    QVERIFY(copied.emailSettings() == read.emailSettings());
    QCOMPARE(copied.sqlSettings().pwd(), Password);

    // Settings stored before the database was part of them read with none.
    ServerSettings older;
    // A missing database element must not make reading fail: fromString still returns true and the
    // SQL host stays empty.
    QVERIFY(older.fromString(QStringLiteral("<ServerSettings><name val=\"old\"/></ServerSettings>")));
    QCOMPARE(older.name(), QStringLiteral("old"));
    QVERIFY(older.sqlSettings().host().isEmpty());
}

// A new object counts as uninitialised and has no variables until setDefaultConfig is called.
// After that, no variable may have an empty name.
void TestHostkit::defaultEmailConfig()
{
    EmailPhpSettings email;
    QVERIFY(!email.isInitialized());
    QVERIFY(email.emailVariables().isEmpty());
    email.setDefaultConfig();
    QVERIFY(email.isInitialized());
    QVERIFY(!email.emailVariables().isEmpty());
    for (const VariableEmailPhpSettings &variable : email.emailVariables())
        QVERIFY(!variable.name().isEmpty());
    QVERIFY(!EmailPhpSettings::slDefaultEmailTitle().isEmpty());
    QVERIFY(EmailPhpSettings::pattern_email().startsWith(QLatin1Char('/')));
}

void TestHostkit::publicationDifferences_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("flags");
    // The name and the password are changed in every row, so this row's 0 shows that neither
    // counts as a publication difference. The other rows add the host, the mail header or both on
    // top.
    QTest::newRow("name and password only") << QStringLiteral("name") << 0;
    QTest::newRow("other host") << QStringLiteral("host") << int(ServerSettings::RegenerateSite);
    QTest::newRow("other mail header") << QStringLiteral("mail") << int(ServerSettings::RegenerateGlobalPhp);
    QTest::newRow("both") << QStringLiteral("host+mail")
                          << int(ServerSettings::RegenerateSite | ServerSettings::RegenerateGlobalPhp);
}

void TestHostkit::publicationDifferences()
{
    QFETCH(QString, change);
    QFETCH(int, flags);
    const ServerSettings stored = sampleSettings();
    ServerSettings edited = stored;
    edited.setName(QStringLiteral("Renamed"));
    // The host changes only when the row's text contains "host". For "host+mail" both this
    // condition and the one below hold, so both flags are expected together.
    edited.setFtpSettings(EditableFtp(change.contains(QLatin1String("host")) ? QStringLiteral("other.test")
                                                                              : QStringLiteral("ftp.example.test"),
                                      QStringLiteral("me"), QStringLiteral("new password")));
    if (change.contains(QLatin1String("mail"))) {
        EmailPhpSettings email = edited.emailSettings();
        email.setAdditionnalMailHeader(QStringLiteral("X-Other: 2"));
        edited.setEmailSettings(email);
    }
    int found = 0;
    // The two answers must agree: true is expected exactly when the row's flags are 0.
    QCOMPARE(stored.isEqualsPublication(edited, found), flags == 0);
    QCOMPARE(found, flags);
}

// Empty settings must be refused with a message, while the filled sample must pass.
void TestHostkit::emptyAndValidSettings()
{
    const ServerSettings empty;
    QVERIFY(empty.isEmptySettings());
    QString error;
    QVERIFY(!empty.validateSettings(error));
    QVERIFY(!error.isEmpty());

    const ServerSettings filled = sampleSettings();
    QVERIFY(!filled.isEmptySettings());
    // Cleared so that a failure below prints the message of this call and not the one left by the
    // empty settings.
    error.clear();
    QVERIFY2(filled.validateSettings(error), qPrintable(error));
    QCOMPARE(filled.friendlyLabel(), QStringLiteral("My host"));
    QCOMPARE(filled.publicFullAdress(), filled.ftpSettings().publicFullAdress());
}

void TestHostkit::testerRunsInOrderUpTo_data()
{
    using C = ServerTesterConfig;
    QTest::addColumn<int>("mandatory");
    QTest::addColumn<int>("optional");
    QTest::addColumn<int>("tested");
    QTest::addColumn<int>("required");
    // The arguments give the last step to reach, not the full set. Here 2 as the mandatory limit
    // yields both connection and file writing, and an optional limit of 0 adds nothing.
    QTest::newRow("publisher 2 and 0") << 2 << 0 << int(C::TestConnection | C::TestWriteFiles)
                                       << int(C::TestConnection | C::TestWriteFiles);
    // The optional limit of 8 extends the tested steps to HTTP access and PHP, while the required
    // ones stay at the first two.
    QTest::newRow("interactive 2 and 8") << 2 << 8
                                         << int(C::TestConnection | C::TestWriteFiles | C::TestHttpAccess | C::TestPhp)
                                         << int(C::TestConnection | C::TestWriteFiles);
    QTest::newRow("nothing") << 0 << 0 << 0 << 0;
}

void TestHostkit::testerRunsInOrderUpTo()
{
    QFETCH(int, mandatory);
    QFETCH(int, optional);
    QFETCH(int, tested);
    QFETCH(int, required);
    const ServerTesterConfig config = ServerTesterConfig::testInOrderUpTo(
        ServerTesterConfig::TestCodes(mandatory), ServerTesterConfig::TestCodes(optional));
    QCOMPARE(int(config.testCodes()), tested);
    QCOMPARE(int(config.testCodesMandatory()), required);
}

// An error without a custom message gives an empty string. Adding a second message for the same
// error replaces the first, and other errors stay unaffected.
void TestHostkit::customErrorMessages()
{
    ServerTesterConfig config = ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestWriteFiles,
                                                                    ServerTesterConfig::TestPhp);
    QVERIFY(config.customErrorMessage(ServerTesterConfig::ErrorPhpSession).isEmpty());
    config.addCustomErrorMessage(ServerTesterConfig::ErrorPhpSession, QStringLiteral("no session"));
    config.addCustomErrorMessage(ServerTesterConfig::ErrorPhpSession, QStringLiteral("sessions are off"));
    QCOMPARE(config.customErrorMessage(ServerTesterConfig::ErrorPhpSession), QStringLiteral("sessions are off"));
    QVERIFY(config.customErrorMessage(ServerTesterConfig::ErrorUnauthorized).isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestHostkit)
#include "tst_settings.moc"
