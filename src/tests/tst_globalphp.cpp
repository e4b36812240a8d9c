/*
 * Checks the PHP that a site export writes by running it with a real php instead of comparing
 * source text. openProject() puts the site password into a project file and opens it, and
 * writeSite() has EntityGlobalPhp write sl_php/slCommon.php into the run's output root, with the
 * PHP helpers copied beside it. A test then drops a small script or a protected page into that
 * root, runs it on the command line or serves it through PhpPeer, and compares the JSON, HTML or
 * SMTP message that comes back. Settings have to be in the project before writeSite(), as the
 * values are fixed in the file at that moment. Output roots outlive a test's own objects, so
 * cleanup() removes them between tests.
 */
#include "Hostkit/EmailPhpSettings.h"
#include "src/Core/Entities/EntitySynchronisable/EntityGlobalPhp.h"
#include "src/Core/Entities/EntitySynchronisable/EntityPage.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/PhpPeer.h"
#include "testsupport/SmtpSink.h"
#include "testsupport/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Built during static initialization, so programDataDir() is called before main() has created the
// application object.
const QString ResourcesDir = TestSupport::programDataDir() + QStringLiteral("web_resources");
// Each piece breaks another way of quoting in PHP: both quote marks, a backslash, a variable, a
// ${...} expression that would call phpinfo() inside double quotes, a non-ASCII letter, a line
// break and the closing tag.
const QString Nasty = QStringLiteral("a\"b'c\\d $x {${phpinfo()}} \xe9\n?>");

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString xmlAttribute(QString text)
{
    // The ampersand goes first: done later, it would escape the entities written by the other
    // replacements, turning &quot; into &amp;quot;.
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    // An XML parser turns a raw line break inside an attribute into a space, so a password with
    // one would not read back as typed; the character reference survives.
    text.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
    return text;
}

// An open project of the scratch folder with the site password given.
std::unique_ptr<Project> openProject(const QTemporaryDir &scratch, const QString &sitePassword)
{
    // Ends in a slash because the file name and subfolder are appended to it as they are.
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    // The password takes the way through the project file, so it is parsed as a stored one would
    // be; tests with unusual passwords compare globalPassword() afterwards.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<ROOT_MOBJECT class=\"Project\">\n"
                                       "    <global_password val=\"%1\"/>\n"
                                       "</ROOT_MOBJECT>\n")
                            .arg(xmlAttribute(sitePassword));
    // A null result stands for any failure in here, and callers check it before they touch the
    // project.
    if (!TestSupport::writeFile(folder + Project::projectFileName(), xml.toUtf8()))
        return nullptr;
    auto project = std::make_unique<Project>();
    if (!project->openProject(folder, false))
        return nullptr;
    // A known sender for tests that don't care about the address: sendMailFromTheSite() looks for
    // it in the From line, while others overwrite it.
    project->socialSettings()->setEmail(QStringLiteral("site@example.test"));
    return project;
}

// Writes the common file through the unit into the run's root, with the site's PHP helpers
// beside it; the root, or empty on failure.
QString writeSite(Project *project, int mode)
{
    SynchronizationContext context(project);
    // The mode is set before the root is asked for, since the root has to be that of the run:
    // previewHoldsNoSecret() expects one ending in /preview/.
    context.setMode(mode);
    const QString root = context.rootPath();
    EntityGlobalPhp unit(project);
    // A unit that reports failure gives an empty root, which each caller turns into a failed test
    // before running php.
    if (!unit.synchronize(&context))
        return QString();
    const QString phpFolder = ResourcesDir + QStringLiteral("/all/sl_php");
    QDirIterator it(phpFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The path relative to the helper folder is kept, so a helper in a subfolder lands in the
        // same subfolder under sl_php/. Root is joined without a separator and therefore has to
        // end in a slash.
        const QString target = root + QStringLiteral("sl_php/") + QDir(phpFolder).relativeFilePath(source);
        if (!TestSupport::writeFile(target, TestSupport::readFile(source)))
            return QString();
    }
    return root;
}

// A protected page: the snippet with the prompt and the wrong-password answer given, then the
// page's own content.
QString snippetPage(const QString &prompt = QStringLiteral("Enter \"your\" <password> $x"),
                    const QString &wrongPassword = QStringLiteral("Wrong \"password\" <b>$x</b> \\n {{TEXT}}"))
{
    // The snippet stands ahead of the content so that it can hold back everything after it. The
    // default texts carry quotes, tags, $x and a placeholder, which lets passwordSnippet() see
    // whether they come out escaped for HTML and otherwise unchanged.
    return EntityPage::passwordSnippet(prompt, wrongPassword)
        + QStringLiteral("\n<!DOCTYPE html>\n<p>PROTECTED CONTENT</p>\n</html>");
}

// The raw answer of php -S to a GET of the path as written, which QUrl would rework.
QByteArray rawGet(quint16 port, const QByteArray &path)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // An empty answer makes the callers' first check, that the password form is there, fail.
    if (!socket.waitForConnected())
        return QByteArray();
    // HTTP/1.0 without keep-alive: the server closes the connection after its answer, and that
    // close is what ends the loop below.
    socket.write("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    // The second condition drains bytes that are still buffered once the peer has closed; testing
    // the state alone could lose the end of the page.
    while (socket.state() == QAbstractSocket::ConnectedState || socket.bytesAvailable()) {
        // A timeout or a close with nothing left to read ends the wait, and what has arrived so
        // far is returned.
        if (!socket.bytesAvailable() && !socket.waitForReadyRead())
            break;
        answer += socket.readAll();
    }
    return answer;
}

// Hex digest of the UTF-8 bytes, the form in which the common file holds the site password in
// $GLOBALS['password'].
QString sha1(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Runs php on a script while this thread's event loop keeps serving.
QByteArray runPhp(const QString &php, const QString &script, const QStringList &arguments)
{
    QProcess process;
    QEventLoop loop;
    // Both signals are connected before start(), and either one ends the loop: a program that
    // cannot be started gives errorOccurred but no finished.
    QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(php, QStringList{script} + arguments);
    // Waiting in an event loop, and not in waitForFinished(), lets objects of this thread such as
    // the SMTP sink answer the script while it runs.
    loop.exec();
    // Error output is appended last, so a warning there also breaks a check on how the output
    // ends.
    return process.readAllStandardOutput() + process.readAllStandardError();
}

// Prints seven values in a fixed order that the tests read by index. JSON carries quotes and line
// breaks back unharmed, and a password that was not set arrives as null, distinct from an empty
// one. Text that is not valid UTF-8 makes json_encode() return false, which prints nothing and
// fails the callers' size check.
const QByteArray PrintValues = QByteArrayLiteral(
    "<?php require __DIR__ . '/sl_php/slCommon.php';\n"
    "echo json_encode(array($GLOBALS['sl_site_mail'], $GLOBALS['sl_site_mail_subject'],"
    " $GLOBALS['sl_default_mail_subject'], $GLOBALS['slEmailSettings']['smtp']['user'],"
    " $GLOBALS['slEmailSettings']['smtp']['password'], $GLOBALS['slEmailSettings']['smtp']['enabled'],"
    " isset($GLOBALS['password']) ? $GLOBALS['password'] : null));\n");

// Every placeholder that the common file's filler knows, each where a whole PHP value goes.
const QString EveryPlaceholder = QStringLiteral(
    "<?php\n"
    "function slAddToMailHeader($name, $value, $mail) { return $name . '=' . $value . ';'; }\n"
    "$settings = {{ARRAY_EMAIL_SETTINGS}};\n"
    "{{ASSIGN_PASSWORD}}\n{{REPORT_PHP_MAIL_ERROR}}\n"
    "$values = array({{GLOBAL_MAIL}}, {{GLOBAL_MAIL_SUBJECT}}, {{DEFAULT_MAIL_SUBJECT}}, {{PATTERN_MAIL}},"
    " {{ADDITIONAL_MAIL_HEADER}});\n"
    "$headers = '';\n"
    "{{LOOP_VAR_HEADER}}"
    "echo json_encode(array($values, $headers, $settings, isset($GLOBALS['password']) ? $GLOBALS['password'] : null));\n");

// The same nine names that EveryPlaceholder uses, without braces so that the data rows can join
// them with different text between. A placeholder added to the filler belongs in both.
const QStringList PlaceholderNames = {
    QStringLiteral("ARRAY_EMAIL_SETTINGS"), QStringLiteral("ASSIGN_PASSWORD"), QStringLiteral("REPORT_PHP_MAIL_ERROR"),
    QStringLiteral("GLOBAL_MAIL"), QStringLiteral("GLOBAL_MAIL_SUBJECT"), QStringLiteral("DEFAULT_MAIL_SUBJECT"),
    QStringLiteral("LOOP_VAR_HEADER"), QStringLiteral("PATTERN_MAIL"), QStringLiteral("ADDITIONAL_MAIL_HEADER")};

// Unlike PrintValues, this prints the e-mail settings as a whole, so that a missing, extra or
// retyped SMTP entry shows up in the comparison with smtpOf().
const QByteArray PrintEverything = QByteArrayLiteral(
    "<?php require __DIR__ . '/sl_php/slCommon.php';\n"
    "echo json_encode(array($GLOBALS['sl_site_mail'], $GLOBALS['sl_site_mail_subject'],"
    " $GLOBALS['sl_default_mail_subject'], $GLOBALS['slEmailSettings'],"
    " isset($GLOBALS['password']) ? $GLOBALS['password'] : null));\n");

// Sets the text into every text of the project that the common file's filler writes, but the
// site password (see openProject()): the site's address and mail title, the SMTP settings, and
// the server's mail header line and additional header.
bool putIntoEveryValue(Project *project, const QString &text)
{
    project->socialSettings()->setEmail(text);
    project->socialSettings()->setDefaultTitleEmail(text);
    // A reference into the project, so the setters below change the project itself. Port and
    // authentication are left as they are, and smtpOf() expects the values they start with.
    SendEmailSettings &sending = project->sendEmailSettings();
    sending.setSmtpEnabled(true);
    sending.setHost(text);
    sending.setProtocol(text);
    sending.setUser(text);
    sending.setPassword(text);

    PublicationSettingsMgr manager(project);
    PublicationSettings settings;
    // Loaded first so that saving changes only the e-mail part and writes the other publication
    // settings back as they were.
    manager.load(settings);
    ServerSettings server = settings.serverSettings();
    // The server and e-mail settings are local copies here: each has to be set back into its
    // owner, innermost first, before save() can see the change.
    EmailPhpSettings email = server.emailSettings();
    // Replaces the list with a single variable whose name and value are both the text, so exactly
    // one header entry is expected later.
    email.setEmailVariables({VariableEmailPhpSettings(text, text)});
    email.setAdditionnalMailHeader(text);
    server.setEmailSettings(email);
    settings.setServerSettings(server);
    return manager.save(settings);
}

// The SMTP map that the common file holds for the text put everywhere.
QJsonObject smtpOf(const QString &text, bool preview)
{
    // Flags and port are numbers, not booleans or strings, because QJsonObject compares types too:
    // 1 and true would differ.
    QJsonObject smtp;
    smtp.insert(QStringLiteral("enabled"), 1);
    smtp.insert(QStringLiteral("host"), text);
    smtp.insert(QStringLiteral("protocol"), text);
    smtp.insert(QStringLiteral("port"), 587);
    smtp.insert(QStringLiteral("authentication"), 1);
    smtp.insert(QStringLiteral("user"), text);
    // Preview is the only case in which the map differs from the project: the password entry stays
    // but is empty.
    smtp.insert(QStringLiteral("password"), preview ? QString() : text);
    return smtp;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, feeding each test the rows of the
// slot with the same name plus _data, so a new test has to be declared here to run at all.
class TestGlobalPhp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void unitIdentity();
    void commonFileKeepsTextsAsTheyAre();
    void previewHoldsNoSecret();
    void everyPlaceholderIsAWholeValue();
    void placeholdersInValuesStayText_data();
    void placeholdersInValuesStayText();
    void unopenableTargetFailsTheUnit();
    void passwordSnippet_data();
    void passwordSnippet();
    void snippetEscapesTheRequestPath();
    void snippetKeepsPlaceholdersOfItsValues();
    void sendMailFromTheSite_data();
    void sendMailFromTheSite();
};

void TestGlobalPhp::initTestCase()
{
    // From here on QStandardPaths gives test locations in place of the user's own, so this has to
    // come before the first test asks for an output root.
    QStandardPaths::setTestModeEnabled(true);
}

// Output roots live under the test's own synchronisation folder: each test starts without one.
void TestGlobalPhp::cleanup()
{
    // Runs after each test and each data row, failed ones included, so a common file left by one
    // row cannot make the next one pass.
    QDir(AppSettings::synchroRootFolder()).removeRecursively();
}

void TestGlobalPhp::unitIdentity()
{
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openProject(scratch, QStringLiteral("lanterns"));
    QVERIFY(project);
    EntityGlobalPhp unit(project.get());
    // The unit's key is also its target path below the output root.
    QCOMPARE(unit.key(), QStringLiteral("sl_php/slCommon.php"));
    QVERIFY(!unit.isNull());
    // A pinned number: whoever changes the unit's version has to change it here as well.
    QCOMPARE(unit.version(), 39);
    // Passing no context requires that the target list does not depend on a run.
    QCOMPARE(unit.targetFiles(nullptr), QStringList{QStringLiteral("sl_php/slCommon.php")});
}

void TestGlobalPhp::commonFileKeepsTextsAsTheyAre()
{
    // The macro declares php, the program that the runs below start.
    SL_REQUIRE_PROGRAM(php, "php");
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openProject(scratch, QStringLiteral("lanterns"));
    QVERIFY(project);
    // Every text gets its own prefix before the same awkward tail, so two values that changed
    // places would be noticed.
    project->socialSettings()->setEmail(QStringLiteral("site+") + Nasty);
    project->socialSettings()->setDefaultTitleEmail(QStringLiteral("Title ") + Nasty);
    SendEmailSettings &sending = project->sendEmailSettings();
    sending.setSmtpEnabled(true);
    sending.setHost(QStringLiteral("smtp.example.test"));
    sending.setUser(QStringLiteral("user ") + Nasty);
    sending.setPassword(QStringLiteral("pass ") + Nasty);

    const QString root = writeSite(project.get(), SynchronizationContext::PublicationMode);
    QVERIFY(!root.isEmpty());
    // Parsing alone comes first: a quoting mistake then shows php's own message instead of an
    // empty result further down.
    const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), root + "sl_php/slCommon.php"});
    QVERIFY2(lint.exitCode == 0, lint.out.constData());

    QVERIFY(TestSupport::writeFile(root + QStringLiteral("print.php"), PrintValues));
    const TestSupport::ProcessResult printed = TestSupport::run(php, {root + QStringLiteral("print.php")});
    QCOMPARE(printed.exitCode, 0);
    const QJsonArray got = QJsonDocument::fromJson(printed.out).array();
    // Output that is not a JSON array parses to an empty one, so this check catches it and shows
    // the raw text before the entries are read by index.
    QVERIFY2(got.size() == 7, printed.out.constData());
    QCOMPARE(got.at(0).toString(), QStringLiteral("site+") + Nasty);
    QCOMPARE(got.at(1).toString(), QStringLiteral("Title ") + Nasty);
    // The default subject stays the built-in one, although the project has set a title of its own.
    QCOMPARE(got.at(2).toString(), EmailPhpSettings::slDefaultEmailTitle());
    QCOMPARE(got.at(3).toString(), QStringLiteral("user ") + Nasty);
    QCOMPARE(got.at(4).toString(), QStringLiteral("pass ") + Nasty);
    // Requires the number 1: toInt() gives 0 for a JSON true.
    QCOMPARE(got.at(5).toInt(), 1);
    // The site password is in the file only as its digest, not as typed.
    QCOMPARE(got.at(6).toString(), sha1(QStringLiteral("lanterns")));
    // Had php evaluated the ${phpinfo()} in one of the texts, its report, which names the PHP
    // version, would be in the output.
    QVERIFY(!printed.out.contains("PHP Version"));
}

void TestGlobalPhp::previewHoldsNoSecret()
{
    SL_REQUIRE_PROGRAM(php, "php");
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openProject(scratch, QStringLiteral("lanterns"));
    QVERIFY(project);
    project->sendEmailSettings().setSmtpEnabled(true);
    project->sendEmailSettings().setUser(QStringLiteral("mailer"));
    project->sendEmailSettings().setPassword(QStringLiteral("smtp-secret"));

    const QString root = writeSite(project.get(), SynchronizationContext::PreviewMode);
    QVERIFY(!root.isEmpty());
    // The preview has a root of its own, apart from the files meant for publication.
    QVERIFY(root.endsWith(QLatin1String("/preview/")));
    const QByteArray common = TestSupport::readFile(root + QStringLiteral("sl_php/slCommon.php"));
    QVERIFY(!common.isEmpty());
    // The file's text is searched, not just the values it sets, so a password left in a comment or
    // an unused branch would be found too.
    QVERIFY(!common.contains("smtp-secret"));
    // The digest counts as a secret as well and has to be missing from the preview.
    QVERIFY(!common.contains(sha1(QStringLiteral("lanterns")).toLatin1()));

    QVERIFY(TestSupport::writeFile(root + QStringLiteral("print.php"), PrintValues));
    const TestSupport::ProcessResult printed = TestSupport::run(php, {root + QStringLiteral("print.php")});
    QCOMPARE(printed.exitCode, 0);
    const QJsonArray got = QJsonDocument::fromJson(printed.out).array();
    QVERIFY2(got.size() == 7, printed.out.constData());
    // The user name stays in the preview while the password beside it is emptied.
    QCOMPARE(got.at(3).toString(), QStringLiteral("mailer"));
    QCOMPARE(got.at(4).toString(), QString());
    // Null comes from the isset() test in PrintValues: the preview does not assign the password at
    // all, not even an empty one.
    QVERIFY(got.at(6).isNull());
}

// A template may hold the mail-header placeholders too; with no e-mail variables at the
// server the default ones are written.
void TestGlobalPhp::everyPlaceholderIsAWholeValue()
{
    SL_REQUIRE_PROGRAM(php, "php");
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openProject(scratch, QStringLiteral("lanterns"));
    QVERIFY(project);
    project->socialSettings()->setEmail(Nasty);
    project->socialSettings()->setDefaultTitleEmail(Nasty);

    // With false the template is filled as for publication, secrets included; the digest compared
    // at the end depends on it.
    const QString filled = EntityGlobalPhp(project.get()).fillTemplate(EveryPlaceholder, false);
    // This works as a test for leftovers because the nasty text itself holds no double brace;
    // placeholdersInValuesStayText() cannot use it.
    QVERIFY2(!filled.contains(QLatin1String("{{")), qPrintable(filled));

    const QString script = scratch.filePath(QStringLiteral("all.php"));
    QVERIFY(TestSupport::writeFile(script, filled.toUtf8()));
    const TestSupport::ProcessResult printed = TestSupport::run(php, {script});
    QVERIFY2(printed.exitCode == 0, printed.out.constData());
    const QJsonArray got = QJsonDocument::fromJson(printed.out).array();
    QVERIFY2(got.size() == 4, printed.out.constData());
    const QJsonArray values = got.at(0).toArray();
    QCOMPARE(values.at(0).toString(), Nasty);
    QCOMPARE(values.at(1).toString(), Nasty);
    QCOMPARE(values.at(2).toString(), EmailPhpSettings::slDefaultEmailTitle());
    QCOMPARE(values.at(3).toString(), EmailPhpSettings::pattern_email());
    // With no additional header configured, the placeholder still has to give an empty string,
    // since leaving nothing would break the array around it.
    QCOMPARE(values.at(4).toString(), QString());
    // The stub slAddToMailHeader() in the template writes name=value; for each call, so the two
    // default variables appear here in order.
    QCOMPARE(got.at(1).toString(), QStringLiteral("Reply-To=[mail];X-Mailer=PHP;"));
    QCOMPARE(got.at(3).toString(), sha1(QStringLiteral("lanterns")));
}

void TestGlobalPhp::placeholdersInValuesStayText_data()
{
    QTest::addColumn<QString>("text");
    for (const QString &name : PlaceholderNames) {
        const QString placeholder = QStringLiteral("{{") + name + QStringLiteral("}}");
        // For example a{{GLOBAL_MAIL}}b: the letters on both sides show that the surrounding text
        // survives along with the placeholder.
        QTest::newRow(qPrintable(name)) << QStringLiteral("a") + placeholder + QStringLiteral("b");
    }
    // All placeholders directly after one another, followed by the nasty text, so that both kinds
    // of trouble meet in one value.
    QTest::newRow("all, with PHP specials")
        << QStringLiteral("{{") + PlaceholderNames.join(QStringLiteral("}}{{")) + QStringLiteral("}} ") + Nasty;
    // Quotes, a variable and a semicolon stand between the placeholders; if one of them were
    // replaced by PHP code, these would fall outside any string.
    QTest::newRow("all, with PHP specials between")
        << QStringLiteral("{{") + PlaceholderNames.join(QStringLiteral("}}\"$x';{{")) + QStringLiteral("}}");
}

// Each value is written once: a placeholder that a site's text holds stays text, and the
// values read back as they were typed.
void TestGlobalPhp::placeholdersInValuesStayText()
{
    QFETCH(QString, text);
    SL_REQUIRE_PROGRAM(php, "php");
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openProject(scratch, text);
    QVERIFY(project);
    // Confirms that the password came through the XML unchanged, so a later mismatch points to the
    // PHP and not to the project file.
    QCOMPARE(project->globalPassword(), text);
    QVERIFY(putIntoEveryValue(project.get(), text));

    // Both modes are written from the same project, which shows that filling the file for
    // publication does not alter what a preview gets, apart from the secrets.
    for (const int mode : {int(SynchronizationContext::PublicationMode), int(SynchronizationContext::PreviewMode)}) {
        const bool preview = mode == SynchronizationContext::PreviewMode;
        const QString root = writeSite(project.get(), mode);
        QVERIFY(!root.isEmpty());
        const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), root + "sl_php/slCommon.php"});
        QVERIFY2(lint.exitCode == 0, lint.out.constData());
        QVERIFY(TestSupport::writeFile(root + QStringLiteral("print.php"), PrintEverything));
        const TestSupport::ProcessResult printed = TestSupport::run(php, {root + QStringLiteral("print.php")});
        QVERIFY2(printed.exitCode == 0, printed.out.constData());
        const QJsonArray got = QJsonDocument::fromJson(printed.out).array();
        QVERIFY2(got.size() == 5, printed.out.constData());
        QCOMPARE(got.at(0).toString(), text);
        QCOMPARE(got.at(1).toString(), text);
        QCOMPARE(got.at(2).toString(), EmailPhpSettings::slDefaultEmailTitle());
        // Compares the whole map at once, with an empty password expected in preview.
        QCOMPARE(got.at(3).toObject().value(QStringLiteral("smtp")).toObject(), smtpOf(text, preview));
        // In preview the password arrives as null, which toString() turns into an empty string.
        QCOMPARE(got.at(4).toString(), preview ? QString() : sha1(text));
    }

    // The header placeholders, which the common file does not hold, in a template that has
    // every one.
    const QString filled = EntityGlobalPhp(project.get()).fillTemplate(EveryPlaceholder, false);
    // The filled template goes into the scratch folder and not the output root, as it stands alone
    // and does not load the common file.
    const QString script = scratch.filePath(QStringLiteral("all.php"));
    QVERIFY(TestSupport::writeFile(script, filled.toUtf8()));
    const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), script});
    QVERIFY2(lint.exitCode == 0, lint.out.constData());
    const TestSupport::ProcessResult printed = TestSupport::run(php, {script});
    QVERIFY2(printed.exitCode == 0, printed.out.constData());
    const QJsonArray got = QJsonDocument::fromJson(printed.out).array();
    QVERIFY2(got.size() == 4, printed.out.constData());
    const QJsonArray values = got.at(0).toArray();
    QCOMPARE(values.size(), 5);
    QCOMPARE(values.at(0).toString(), text);
    QCOMPARE(values.at(1).toString(), text);
    QCOMPARE(values.at(2).toString(), EmailPhpSettings::slDefaultEmailTitle());
    QCOMPARE(values.at(3).toString(), EmailPhpSettings::pattern_email());
    // The additional header keeps its line breaks, unlike the names and values of the header
    // variables below.
    QCOMPARE(values.at(4).toString(), text);
    // Header names and values are written on one line.
    QCOMPARE(got.at(1).toString(), text.simplified() + QLatin1Char('=') + text.simplified() + QLatin1Char(';'));
    // Filled with false, so the SMTP password is expected in full here.
    QCOMPARE(got.at(2).toObject().value(QStringLiteral("smtp")).toObject(), smtpOf(text, false));
    QCOMPARE(got.at(3).toString(), sha1(text));
}

void TestGlobalPhp::unopenableTargetFailsTheUnit()
{
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openProject(scratch, QStringLiteral("lanterns"));
    QVERIFY(project);
    // The context is made here and not by writeSite(), because the obstacle has to be in place
    // before the unit runs.
    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    // A folder where the file should go cannot be replaced by it.
    QVERIFY(QDir().mkpath(context.rootPath() + QStringLiteral("sl_php/slCommon.php")));
    EntityGlobalPhp unit(project.get());
    // The failure has to come back as false: writeSite() relies on that result to stop.
    QVERIFY(!unit.synchronize(&context));
}

void TestGlobalPhp::passwordSnippet_data()
{
    QTest::addColumn<QString>("sitePassword");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<bool>("admitted");
    // The form says the password is wrong to a visitor who posted one, never on a first visit.
    QTest::addColumn<bool>("toldWrong");
    QTest::newRow("right password") << QStringLiteral("lanterns") << QStringLiteral("lanterns") << true << false;
    // Both sides hash the same bytes: the stored digest is taken over UTF-8, and the letter ö is
    // posted as %C3%B6, its UTF-8 form.
    QTest::newRow("non-ASCII password") << QStringLiteral("m\xf6t de passe") << QStringLiteral("m\xf6t de passe") << true
                                        << false;
    QTest::newRow("wrong password") << QStringLiteral("lanterns") << QStringLiteral("lantern") << false << true;
    // An empty text is not a null one: this row posts an empty pwd field, while the null QString()
    // of the next row makes passwordSnippet() send a plain GET.
    QTest::newRow("empty password posted") << QStringLiteral("lanterns") << QStringLiteral("") << false << true;
    QTest::newRow("nothing posted") << QStringLiteral("lanterns") << QString() << false << false;
    // Both digests read "0e..." and are equal as numbers under a loose comparison.
    QTest::newRow("other 0e digest") << QStringLiteral("aaroZmOk") << QStringLiteral("aaK1STfY") << false << true;
    // A site without a password admits nobody: the empty password posted here must not count as a
    // match.
    QTest::newRow("no site password") << QString() << QStringLiteral("") << false << true;
}

void TestGlobalPhp::passwordSnippet()
{
    QFETCH(QString, sitePassword);
    QFETCH(QString, posted);
    QFETCH(bool, admitted);
    QFETCH(bool, toldWrong);
    SL_REQUIRE_PROGRAM(php, "php");

    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openProject(scratch, sitePassword);
    QVERIFY(project);
    QCOMPARE(project->globalPassword(), sitePassword);
    const QString root = writeSite(project.get(), SynchronizationContext::PublicationMode);
    QVERIFY(!root.isEmpty());
    QVERIFY(TestSupport::writeFile(root + QStringLiteral("page.php"), snippetPage().toUtf8()));
    const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), root + "page.php"});
    QVERIFY2(lint.exitCode == 0, lint.out.constData());

    PhpPeer server;
    QString why;
    QVERIFY2(server.start(root, &why), qPrintable(why));

    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/page.php").arg(server.port())));
    QNetworkReply *reply;
    // Null means a first visit by GET; everything else, the empty text included, is posted as a
    // form.
    if (posted.isNull()) {
        reply = network.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        // Percent-encoding keeps characters such as & and + from being read as form syntax; pwd is
        // the field name that the form itself uses.
        reply = network.post(request, "pwd=" + QUrl::toPercentEncoding(posted));
    }
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The reply arrives through this loop. Afterwards the test goes by the page's body, not by the
    // status of the request.
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();

    // Content and form exclude each other: a visitor gets the page without the form, or the form
    // without any of the page.
    QCOMPARE(body.contains("PROTECTED CONTENT"), admitted);
    QCOMPARE(body.contains("name=\"pwd\""), !admitted);
    if (!admitted)
        QVERIFY2(body.contains("Enter &quot;your&quot; &lt;password&gt; $x"), body.constData());
    // The answer is text where it lands, and the form keeps no placeholder of its own.
    const QByteArray told = "<p class=\"sl_pwd_error\" role=\"alert\">Wrong &quot;password&quot; "
                            "&lt;b&gt;$x&lt;/b&gt; \\n {{TEXT}}</p>";
    // Comparing with toldWrong also checks the opposite case, that the message is absent on a
    // first visit or after the right password.
    QVERIFY2(body.contains(told) == toldWrong, body.constData());
    QVERIFY2(!body.contains("{{ERROR}}"), body.constData());
}

void TestGlobalPhp::snippetEscapesTheRequestPath()
{
    SL_REQUIRE_PROGRAM(php, "php");
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openProject(scratch, QStringLiteral("lanterns"));
    QVERIFY(project);
    const QString root = writeSite(project.get(), SynchronizationContext::PublicationMode);
    QVERIFY(!root.isEmpty());
    QVERIFY(TestSupport::writeFile(root + QStringLiteral("page.php"), snippetPage().toUtf8()));

    PhpPeer server;
    QString why;
    QVERIFY2(server.start(root, &why), qPrintable(why));

    // The text after page.php reaches the script as extra path. Written unescaped into the form's
    // action, its quote would close the attribute and the script tag would become part of the
    // page.
    const QByteArray answer = rawGet(server.port(), "/page.php/\"><script>alert(1)</script>");
    // Comes first because an empty or failed answer would pass the check for a missing script tag
    // that follows.
    QVERIFY2(answer.contains("name=\"pwd\""), answer.constData());
    QVERIFY(!answer.contains("<script>alert"));
    // The action names the page alone: the extra path is dropped, not merely escaped.
    QVERIFY(answer.contains("action=\"/page.php\""));
}

// The password form is filled in one pass too: the prompt and the page's path keep the
// placeholders they hold.
void TestGlobalPhp::snippetKeepsPlaceholdersOfItsValues()
{
    SL_REQUIRE_PROGRAM(php, "php");
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openProject(scratch, QStringLiteral("lanterns"));
    QVERIFY(project);
    const QString root = writeSite(project.get(), SynchronizationContext::PublicationMode);
    QVERIFY(!root.isEmpty());
    // Holds the form's own placeholder names. If the values were filled in one after the other,
    // the {{URL}} in the prompt would turn into the page's path.
    const QString prompt = QStringLiteral("{{URL}} {{TEXT}} {{ENTER_PASSWORD_STRING_VAR}} \"your\" $x");
    // The file name carries placeholders as well, which covers the opposite order: the path must
    // not take in the prompt.
    const QString page = QStringLiteral("{{TEXT}}{{URL}}.php");
    QVERIFY(TestSupport::writeFile(root + page, snippetPage(prompt).toUtf8()));
    const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), root + page});
    QVERIFY2(lint.exitCode == 0, lint.out.constData());

    PhpPeer server;
    QString why;
    QVERIFY2(server.start(root, &why), qPrintable(why));
    // The braces travel percent-encoded in the request, and the server decodes them to find the
    // file.
    const QByteArray answer = rawGet(server.port(), "/" + QUrl::toPercentEncoding(page));
    QVERIFY2(answer.contains("name=\"pwd\""), answer.constData());
    const QByteArray shownPrompt = "{{URL}} {{TEXT}} {{ENTER_PASSWORD_STRING_VAR}} &quot;your&quot; $x";
    // The prompt appears twice in the form, as title and as label, and each place is checked on
    // its own.
    QVERIFY2(answer.contains("<title>" + shownPrompt + "</title>"), answer.constData());
    QVERIFY2(answer.contains("<label for=\"sl_pwd\">" + shownPrompt + "</label>"), answer.constData());
    QVERIFY2(answer.contains("action=\"/{{TEXT}}{{URL}}.php\""), answer.constData());
}

void TestGlobalPhp::sendMailFromTheSite_data()
{
    QTest::addColumn<QString>("replyTo");
    // An empty expectation means that the message has no Reply-To line at all; the mail itself is
    // still expected to go out.
    QTest::addColumn<QByteArray>("expectedReplyTo");
    QTest::newRow("visitor address") << QStringLiteral("visitor@example.test") << QByteArray("visitor@example.test");
    QTest::newRow("no visitor address") << QString() << QByteArray();
    QTest::newRow("not an address") << QStringLiteral("visitor at example") << QByteArray();
    // The line break would start a header of its own, so the whole address has to be dropped and
    // not cut at the break.
    QTest::newRow("header injection") << QStringLiteral("evil@example.test\r\nBcc: spy@example.test") << QByteArray();
}

void TestGlobalPhp::sendMailFromTheSite()
{
    QFETCH(QString, replyTo);
    QFETCH(QByteArray, expectedReplyTo);
    SL_REQUIRE_PROGRAM(php, "php");

    SmtpSink sink;
    QTemporaryDir scratch;
    std::unique_ptr<Project> project = openProject(scratch, QStringLiteral("lanterns"));
    QVERIFY(project);
    SendEmailSettings &sending = project->sendEmailSettings();
    sending.setSmtpEnabled(true);
    sending.setHost(QStringLiteral("127.0.0.1"));
    // The sink's port has to be in the project before writeSite(), which writes it into the common
    // file.
    sending.setPort(sink.port());
    sending.setProtocol(QString());
    sending.setAuthentication(false);
    const QString root = writeSite(project.get(), SynchronizationContext::PublicationMode);
    QVERIFY(!root.isEmpty());
    const QString script = root + QStringLiteral("send.php");
    // The arguments are recipient, title and reply address. The body holds a line that looks like
    // a header, and on failure slGetError() is printed so that the check below can show the
    // reason.
    QVERIFY(TestSupport::writeFile(script, QByteArrayLiteral(
        "<?php require __DIR__ . '/sl_php/slCommon.php';\n"
        "echo slSendMail($argv[1], $argv[2], \"Body\\r\\nBcc: body@example.test\", $argv[3]) ? 'SENT' : 'ERROR ' . slGetError();\n")));

    const QByteArray output = runPhp(php, script,
                                     {QStringLiteral("owner@example.test"), QStringLiteral("Hello\r\nBcc: spy@example.test"), replyTo});
    QVERIFY2(output.endsWith("SENT"), output.constData());
    QCOMPARE(sink.messages.size(), 1);
    const QByteArray message = sink.messages.first();
    // Cuts at the blank line before the body, whose own Bcc line is legitimate, and keeps two more
    // characters so the last header still ends in a line break. For A: 1 and B: 2 the blank line
    // is found at 10 and 12 characters are kept, both lines complete.
    const QByteArray headers = message.left(message.indexOf("\r\n\r\n") + 2);
    QVERIFY2(headers.contains("From: site@example.test\r\n"), headers.constData());
    QVERIFY2(headers.contains("To: owner@example.test\r\n"), headers.constData());
    // The title's injected line stays inside the Subject line.
    QVERIFY2(!headers.contains("\r\nBcc") && !headers.startsWith("Bcc"), headers.constData());
    // Carriage return and line feed each become one space, hence the two spaces after Hello.
    QVERIFY2(headers.contains("Subject: Hello  Bcc: spy@example.test\r\n"), headers.constData());
    if (expectedReplyTo.isEmpty())
        QVERIFY2(!headers.contains("Reply-To"), headers.constData());
    else
        QVERIFY2(headers.contains("Reply-To: " + expectedReplyTo + "\r\n"), headers.constData());
}

// No GUI application is needed: the tests use only an event loop, processes and sockets.
QTEST_GUILESS_MAIN(TestGlobalPhp)
#include "tst_globalphp.moc"
