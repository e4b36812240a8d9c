/*
 * Checks the PHP script that a contact form is turned into, first as text and then at work. The
 * earlier tests build an EntityFormulary unit on a form and look at its key, its generated text,
 * the files it writes and what the synchronisation log says of it. The later ones let HandlerRig
 * generate a small site, serve it with php -S, post to the handler and compare the JSON answer
 * with the mail that the SMTP sink caught. fillForm(), visitorPost() and expectedBody() describe
 * one and the same form, so a change to one of them has to be carried into the other two. A rig is
 * used in the order build(), start(), then post() or get().
 */
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/EntityFormulary.h"
#include "src/Components/Form/FormAdvancedOptions.h"
#include "src/Components/Form/FormCheckBoxObjectItem.h"
#include "src/Components/Form/FormCommonObjectItem.h"
#include "src/Components/Form/FormComboBoxObjectItem.h"
#include "src/Components/Form/FormLabelObjectItem.h"
#include "src/Components/Form/FormLineEditObjectItem.h"
#include "src/Components/Form/FormTextAreaObjectItem.h"
#include "src/Components/Form/FormOptionsDialog.h"
#include "src/Components/Form/FormularyEditionWidget.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/Components/Form/ItemFormLineEditPropertiesWidget.h"
#include "src/Components/Form/LocalizedFormComboBoxItemData.h"
#include "src/Components/Form/LocalizedFormCommonItemData.h"
#include "src/Components/Form/RecaptchaService.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Entities/EntitySynchronisable/EntityGlobalPhp.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ButtonDragItem.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "RecaptchaStandIn.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SmtpSink.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

namespace {

using Fields = QList<QPair<QByteArray, QByteArray>>;

// Set up before main() runs, so programDataDir() has to work while there is no application object
// yet.
const QString ResourcesDir = TestSupport::programDataDir() + QStringLiteral("web_resources");
// The order counts: the unit's key ends with these codes joined by a hyphen, en-fr.
const QStringList Languages = {QStringLiteral("en"), QStringLiteral("fr")};
const QString Identifier = QStringLiteral("u7x2");
// The quote, the dollar and the braces have a meaning inside a double-quoted PHP string.
// recaptchaCheck() expects these exact characters to reach the service.
const QString Secret = QStringLiteral("6Lc-s\"e$cr{et}");
// Texts that PHP would evaluate, or that would end a literal early, if they were written without
// escaping. The third one ends in a backslash, which would otherwise swallow the closing quote.
// The tests use them one by one and joined.
const QStringList Hostile = {QStringLiteral("$x"), QStringLiteral("{${phpinfo()}}"), QStringLiteral("back\\slash\\"),
                             QStringLiteral("\"double\""), QStringLiteral("'single'"), QStringLiteral("?> <?php echo 1;")};

// Makes a form item with its English label and, when one is given, its French label. With no
// French text the French data is not touched, which is how the tests get items that lack a
// translation. The casts are unchecked, so the language data of Field must derive from
// LocalizedFormCommonItemData. The item comes back without an owner, and the callers pass it to
// appendItem().
template <typename Field>
Field *field(const QString &en, const QString &fr = QString())
{
    auto *item = new Field;
    static_cast<LocalizedFormCommonItemData *>(item->getLangData(QStringLiteral("en"), true))->setLabel(en);
    if (!fr.isEmpty())
        static_cast<LocalizedFormCommonItemData *>(item->getLangData(QStringLiteral("fr"), true))->setLabel(fr);
    return item;
}

// The type becomes the front part of the posted name: a "firstname" item at position 1 is posted
// as firstname_field_1, while items without a type are posted as field_3 and the like.
FormLineEditObjectItem *lineEdit(const QString &type, const QString &en, const QString &fr = QString())
{
    auto *item = field<FormLineEditObjectItem>(en, fr);
    item->setTypeField(type);
    return item;
}

// Gives the form a fixed identifier by way of its saved XML: dump the form, change the val
// attribute of unid_comp, load the text again. A failing QVERIFY leaves this helper but not the
// test that called it, which runs on with the failure recorded.
void setIdentifier(DataCompContactForm *form, const QString &unid)
{
    QDomDocument doc;
    QVERIFY(doc.setContent(form->toString(QStringLiteral("dump"))));
    doc.documentElement().firstChildElement(QStringLiteral("unid_comp")).setAttribute(QStringLiteral("val"), unid);
    QVERIFY(form->fromString(doc.toString(), QStringLiteral("dump")));
}

// The form of the real runs and the golden file: a heading, first name, e-mail, a list, two
// check boxes and a message, in English and French; two recipients.
void fillForm(DataCompContactForm *form)
{
    FormularyObject *items = form->form();
    // The position of an item is the number in its posted name. Here the heading is 0, the first
    // name 1, the e-mail 2, the list 3, the check boxes 4 and 5 and the message 6. Adding an item
    // anywhere but at the end renumbers those behind it and breaks visitorPost().
    items->appendItem(field<FormLabelObjectItem>(QStringLiteral("Contact us"), QStringLiteral("Contactez-nous")));
    items->appendItem(lineEdit(QStringLiteral("firstname"), QStringLiteral("First name"), QStringLiteral("Pr\u00e9nom")));
    items->appendItem(lineEdit(QStringLiteral("mail"), QStringLiteral("Your e-mail"), QStringLiteral("Votre courriel")));
    // The list and the "Call me" box get an English label only; the French part of
    // postedFormIsMailed() depends on that.
    auto *colour = field<FormComboBoxObjectItem>(QStringLiteral("Colour"));
    static_cast<LocalizedFormComboBoxItemData *>(colour->getLangData(QStringLiteral("en"), true))->setValues(QStringLiteral("Red,Blue"));
    items->appendItem(colour);
    items->appendItem(field<FormCheckBoxObjectItem>(QStringLiteral("Subscribe"), QStringLiteral("S'abonner")));
    items->appendItem(field<FormCheckBoxObjectItem>(QStringLiteral("Call me")));
    items->appendItem(field<FormTextAreaObjectItem>(QStringLiteral("Message"), QStringLiteral("Message")));
    // The extra blanks test the clean-up of the title: the subject has to arrive as "Website
    // contact".
    items->setTitleMail(QStringLiteral("  Website   contact "));
    items->email()->setKey(QStringLiteral("owner@example.test , second@example.test"));
    // Comes last because it reloads the form from its dump, so the items, title and recipients set
    // above go through a save and a load as well.
    setIdentifier(form, Identifier);
}

// What the visitor posts with the form above, in English.
Fields visitorPost(const QByteArray &mail = "visitor@example.test")
{
    // Keep lng first and message_error_recaptcha second, since some tests overwrite fields[0] and
    // fields[1] by position. field_5 is left out, as a browser does with a box that is not ticked,
    // and the heading at position 0 has no value to post.
    return {{"lng", "en"},
            {"message_error_recaptcha", "Please prove you are human"},
            {"firstname_field_1", "Ada"},
            {"mail_field_2", mail},
            {"field_3", "Blue"},
            {"field_4", "on"},
            {"field_6", "Hello,\nsee you."}};
}

// The body that the form above mails for visitorPost(); the mailer ends it with a line break of
// its own.
QByteArray expectedBody(const QByteArray &mail = "visitor@example.test")
{
    // An item gives its label, its value and a blank line. The ticked box gives "[X] Subscribe",
    // and "Call me", which is not posted, leaves blank lines without its label.
    return "Contact us\n\nFirst name\nAda\n\nYour e-mail\n" + mail + "\n\nColour\nBlue\n\n[X] Subscribe\n\n\nMessage\n"
           "Hello,\nsee you.\n\n\n";
}

// One caught message, split and decoded.
struct Mail
{
    // Cuts the message at its first empty line, so the raw bytes must hold one. The headers keep
    // their last line break and the body starts right after the empty line.
    explicit Mail(const QByteArray &raw)
    {
        const int split = raw.indexOf("\r\n\r\n");
        headers = raw.left(split + 2);
        body = raw.mid(split + 4);
        // The headers must be split off before this point, as header() reads them to find out how
        // the body is encoded. A body in another encoding is kept as it came.
        if (header("Content-Transfer-Encoding").toLower() == "quoted-printable")
            body = decodeQuotedPrintable(body);
        else if (header("Content-Transfer-Encoding").toLower() == "base64")
            body = QByteArray::fromBase64(body);
        // Line ends are unified only after decoding, because decodeQuotedPrintable() recognises a
        // soft line break by its carriage return and line feed.
        body.replace("\r\n", "\n");
    }

    // The unfolded value of the first header of that name; empty without one.
    QByteArray header(const QByteArray &name) const
    {
        // A long header goes on in a line that starts with a blank or a tab, so such breaks are
        // joined first: "To: a,\r\n b" becomes "To: a, b".
        QByteArray unfolded = headers;
        unfolded.replace("\r\n ", " ").replace("\r\n\t", " ");
        for (const QByteArray &line : unfolded.split('\n')) {
            // The colon belongs to the comparison, so that asking for "To" does not match a longer
            // name beginning with the same letters. Splitting at the line feed leaves a carriage
            // return at the end of the value, which trimmed() takes off.
            if (line.toLower().startsWith(name.toLower() + ":"))
                return line.mid(name.size() + 1).trimmed();
        }
        return QByteArray();
    }

    // Undoes quoted-printable: "=" with two hex digits is one byte, "=" at the end of a line joins
    // it to the next, and other bytes are copied. "Pr=C3=A9nom" gives the UTF-8 bytes of "Prénom".
    static QByteArray decodeQuotedPrintable(const QByteArray &text)
    {
        QByteArray out;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) != '=') {
                out += text.at(i);
            } else if (text.mid(i + 1, 2) == "\r\n") {
                // Steps to the last of the three characters of the soft break, and the ++i of the
                // loop then leaves it. Nothing is added to the output.
                i += 2;
            } else {
                // Two digits that are not hex make toInt() return 0, which puts a NUL byte into
                // the text.
                out += char(text.mid(i + 1, 2).toInt(nullptr, 16));
                i += 2;
            }
        }
        return out;
    }

    // Holds the header lines still folded and as sent; header() unfolds a copy.
    QByteArray headers;
    QByteArray body;
};

// A generated site root with the common PHP file aimed at the SMTP sink, the site's PHP helpers
// and one form's handler, served by php -S with PHP's messages shown in the answers.
class HandlerRig
{
public:
    // The body of a destructor runs before the members go, so PHP has stopped before the scratch
    // folder is deleted, and also before cleanup() clears the synchronisation folder.
    ~HandlerRig() { TestSupport::stopProcess(mServer); }

    // Without SMTP, the common file sends through PHP's mail(); smtpPort, when set, replaces the
    // sink's.
    bool build(DataCompContactForm *form, QString *why, bool smtp = true, quint16 smtpPort = 0)
    {
        // Generates the site in a fixed order: project file, mail settings, common PHP file, PHP
        // helpers, handler. The first step that fails ends the build with false and a sentence in
        // why. start() may be called only after a build that returned true.
        const QString folder = mScratch.path() + QStringLiteral("/site/");
        QDir().mkpath(folder + QStringLiteral("elements/pages"));
        // openProject() needs a project file in the folder; an empty root element of class Project
        // is enough for it.
        if (!TestSupport::writeFile(folder + Project::projectFileName(),
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT_MOBJECT class=\"Project\"/>\n")) {
            *why = QStringLiteral("cannot write the project");
            return false;
        }
        // Kept as a member so that the project lives as long as the rig.
        mProject = std::make_unique<Project>();
        if (!mProject->openProject(folder, false)) {
            *why = QStringLiteral("cannot open the project");
            return false;
        }
        // siteAddress is read here, so a test that wants another one has to set it before build().
        mProject->socialSettings()->setEmail(siteAddress);
        SendEmailSettings &sending = mProject->sendEmailSettings();
        sending.setSmtpEnabled(smtp);
        sending.setHost(QStringLiteral("127.0.0.1"));
        // A port of 0 stands for the sink's own port. failedSendingShowsNoPhpText() passes a port
        // where nothing listens to make the sending fail.
        sending.setPort(smtpPort ? smtpPort : sink.port());
        sending.setProtocol(QString());
        sending.setAuthentication(false);

        SynchronizationContext context(mProject.get());
        // The publication mode is needed here: the preview mode writes the handler with an empty
        // reCAPTCHA secret, as previewHoldsNoSecret() shows, and recaptchaCheck() could then never
        // see the real one arrive.
        context.setMode(SynchronizationContext::PublicationMode);
        root = context.rootPath();
        EntityGlobalPhp common(mProject.get());
        if (!common.synchronize(&context)) {
            *why = QStringLiteral("cannot write the common PHP file");
            return false;
        }
        // Copies the helpers with their paths kept: phpmailer/src/PHPMailer.php below the resource
        // folder lands in sl_php/phpmailer/src/PHPMailer.php below the site root, next to the
        // folder of the generated handler.
        const QString phpFolder = ResourcesDir + QStringLiteral("/all/sl_php");
        QDirIterator it(phpFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            if (!TestSupport::writeFile(root + QStringLiteral("sl_php/") + QDir(phpFolder).relativeFilePath(source),
                                        TestSupport::readFile(source))) {
                *why = QStringLiteral("cannot copy ") + source;
                return false;
            }
        }
        // Written with the fixed list of two languages, not with those of the project just opened,
        // so that a post in French finds its labels.
        EntityFormulary handler(form, Languages);
        if (!handler.synchronize(&context)) {
            *why = QStringLiteral("the handler unit failed");
            return false;
        }
        // The target path is relative to the site root and serves twice: behind root it is the
        // file on disk, behind a slash it is the address, since start() gives PHP that same root
        // as its document folder. With the identifier u7x2 the file is
        // sl_php/comp/u7x2/form_post.php.
        handlerPath = root + handler.targetPath();
        mUrl = QStringLiteral("/") + handler.targetPath();
        return true;
    }

    // Starts PHP's built-in server on a local port. Needs root, so build() comes first. The ini
    // entries are "name=value" texts, and each becomes a -d option of its own.
    bool start(QString *why, const QStringList &ini = {})
    {
        const QString php = TestSupport::findProgram(QStringLiteral("php"));
        mPort = TestSupport::freePort();
        // With these two settings PHP prints any notice or warning into its answer. That answer is
        // then no longer plain JSON and answerOf() rejects it, so the tests notice PHP messages
        // without looking for them.
        QStringList arguments = {QStringLiteral("-d"), QStringLiteral("display_errors=1"), QStringLiteral("-d"),
                                 QStringLiteral("error_reporting=-1")};
        for (const QString &setting : ini)
            arguments << QStringLiteral("-d") << setting;
        arguments << QStringLiteral("-S") << QStringLiteral("127.0.0.1:%1").arg(mPort) << QStringLiteral("-t") << root;
        return TestSupport::startServer(mServer, php, arguments, mPort, why);
    }

    // A multipart POST as the form script sends it; the raw answer, and its HTTP status.
    QByteArray post(const Fields &fields, int *status = nullptr)
    {
        // Given a parent further down, once the reply exists.
        auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto &entry : fields) {
            QHttpPart part;
            // The name goes into the header as it is, so it must hold no quote and no line break.
            // Brackets are welcome: PHP turns "firstname_field_1[]" into an array.
            part.setRawHeader("Content-Disposition", "form-data; name=\"" + entry.first + "\"");
            part.setBody(entry.second);
            multipart->append(part);
        }
        QNetworkAccessManager network;
        QNetworkReply *reply = network.post(QNetworkRequest(handlerUrl()), multipart);
        // The parts must outlive the sending. As a child of the reply they are deleted with it in
        // answer(), while the network manager is still there.
        multipart->setParent(reply);
        return answer(reply, status);
    }

    // The same address without a body, for the test that a mere visit sends nothing.
    QByteArray get(int *status)
    {
        QNetworkAccessManager network;
        return answer(network.get(QNetworkRequest(handlerUrl())), status);
    }

    // Public because the tests read the caught messages and recipients from it. build() takes its
    // port for the mail settings.
    SmtpSink sink;
    QString root;
    QString handlerPath;
    // The project's own address, which a form without one mails to.
    QString siteAddress = QStringLiteral("site@example.test");

private:
    // Valid only after build() has set the path and start() the port.
    QUrl handlerUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(mPort) + mUrl); }

    // Waits for the reply, returns its body and deletes it. HTTP errors are not singled out: the
    // body comes back all the same, and the status tells. Without any answer the body is empty and
    // the status 0.
    static QByteArray answer(QNetworkReply *reply, int *status)
    {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Ends the wait after 30 seconds if the server hangs. The loop is the timer's context
        // object, so the call is dropped when the loop is gone before the time is up.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray answer = reply->readAll();
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        delete reply;
        return answer;
    }

    // Declared before the project, so it is destroyed after it and the project's folder exists as
    // long as the project does.
    QTemporaryDir mScratch;
    std::unique_ptr<Project> mProject;
    QProcess mServer;
    quint16 mPort = 0;
    QString mUrl;
};

// The handler's answer as the form script reads it: a JSON object and nothing else.
bool answerOf(const QByteArray &raw, bool *success, QString *message)
{
    QJsonParseError error;
    // fromJson() takes exactly one document, so a PHP message before or behind the object makes
    // this fail. In that case success and message keep the values the caller gave them. A missing
    // "success" reads as false and a missing "message" as an empty text.
    const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *success = document.object().value(QStringLiteral("success")).toBool();
    *message = document.object().value(QStringLiteral("message")).toString();
    return true;
}

} // namespace

// Qt Test runs the private slots in their declared order and calls a slot ending in _data to get
// the rows for the slot of the same name. cleanup() runs after each row, so rows share nothing
// through the synchronisation folder or the reCAPTCHA origin.
class TestFormHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    // From here on the tests work on units and their text. Some run the php program on a file, but
    // none needs a web server.
    void unitIdentity();
    void handlerIsWrittenAgainWhenWhatItHoldsChanges_data();
    void handlerIsWrittenAgainWhenWhatItHoldsChanges();
    void goldenHandler();
    void recipientsOnOneLine_data();
    void recipientsOnOneLine();
    void hostileTextsParse_data();
    void hostileTextsParse();
    void refusedIdentifierWritesNothing_data();
    void refusedIdentifierWritesNothing();
    void unwritableTargetFailsTheUnit();
    void previewHoldsNoSecret();

    // From here on each test builds a rig and talks to a running handler over HTTP.
    void postedFormIsMailed();
    void hostileLabelsStayText();
    void hostilePostedValuesStayInert_data();
    void hostilePostedValuesStayInert();
    void mailFieldCannotAddRecipients_data();
    void mailFieldCannotAddRecipients();
    void withoutMailTheCustomCodeAnswers();
    void onlyAPostOfTheFormIsMailed_data();
    void onlyAPostOfTheFormIsMailed();
    void failedSendingShowsNoPhpText_data();
    void failedSendingShowsNoPhpText();
    void editedFormIsMailed();
    void formWithoutAddressShowsNoPhpText_data();
    void formWithoutAddressShowsNoPhpText();
    void recaptchaCheck_data();
    void recaptchaCheck();
};

void TestFormHandler::initTestCase()
{
    // Comes before anything else, so that paths taken from QStandardPaths lead to Qt's test
    // locations and not to the data of the person running the tests.
    QStandardPaths::setTestModeEnabled(true);
    // Asked once here, because the rig copies this folder into its sites: without the mailer the
    // later tests would fail far from the cause.
    QVERIFY2(QFileInfo::exists(ResourcesDir + QStringLiteral("/all/sl_php/phpmailer/src/PHPMailer.php")),
             "PHPMailer missing from the build's data folder (build sitelune_web_assets)");
    // The macro provides the variable php, the program that the next call runs.
    SL_REQUIRE_PROGRAM(php, "php");
    // PHP reports by its exit code, 0 when curl_init exists. The two "through cURL" rows of
    // recaptchaCheck() need the extension.
    const TestSupport::ProcessResult curl =
        TestSupport::run(php, {QStringLiteral("-r"), QStringLiteral("exit(function_exists('curl_init') ? 0 : 1);")});
    QVERIFY2(curl.exitCode == 0, "PHP's cURL extension is not installed (php-curl; run scripts/setup.sh)");
}

void TestFormHandler::cleanup()
{
    RecaptchaService::setOrigin(QString());
    // Clears what a row has synchronised, so that the next one cannot find files it did not write.
    QDir(AppSettings::synchroRootFolder()).removeRecursively();
}

void TestFormHandler::unitIdentity()
{
    DataCompContactForm form;
    setIdentifier(&form, Identifier);
    // The form is marked 41 times while the version expected below is 36, so the version must not
    // be read as the number of changes.
    for (int i = 0; i < 41; ++i)
        form.form()->markModified();
    EntityFormulary unit(&form, Languages);
    // The key is the target file, an underscore and the languages: sl_php/comp/u7x2/form_post.php,
    // then _en-fr. Other languages make another key, and so another unit for the log.
    QCOMPARE(unit.key(), QStringLiteral("sl_php/comp/u7x2/form_post.php_en-fr"));
    QCOMPARE(unit.version(), 36);
    // Without a context the target file is still known, since it depends on the identifier alone
    // here.
    QCOMPARE(unit.targetFiles(nullptr), QStringList{QStringLiteral("sl_php/comp/u7x2/form_post.php")});
    QCOMPARE(unit.className(), QStringLiteral("EntityFormulary"));
    // A site that turns multilingual writes every handler again.
    QVERIFY(EntityFormulary(&form, {QStringLiteral("en")}).key() != unit.key());

    // The component declares it with the site's languages.
    Project project;
    SynchronizationContext context(&project);
    // The units come as plain pointers that the caller has to delete, hence the unique_ptr two
    // lines below.
    QList<EntitySynchronisable *> units = form.synchronizableEntities(&context);
    QCOMPARE(units.size(), 1);
    std::unique_ptr<EntitySynchronisable> declared(units.first());
    QVERIFY(qobject_cast<EntityFormulary *>(declared.get()));
    QCOMPARE(declared->key(), QStringLiteral("sl_php/comp/u7x2/form_post.php_") + project.langs().join(QLatin1Char('-')));
    // A unit declared by the component and one built by hand from the same form and languages must
    // carry the same modification id, otherwise the log would take one for a change of the other.
    QCOMPARE(declared->modificationId(), EntityFormulary(&form, project.langs()).modificationId());
}

void TestFormHandler::handlerIsWrittenAgainWhenWhatItHoldsChanges_data()
{
    // The word picks the branch of the test that edits the copied form. The first row leaves it
    // empty, which takes no branch and shows that an unchanged copy is not written again.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("edit counted by the form") << QStringLiteral("counted") << true;
    // A label copied from another language, as the editor's "Copy data from language" does.
    QTest::newRow("label copied from another language") << QStringLiteral("label") << true;
    // An undo brings back an older form; an edit after it counts the form up to the value
    // that the log holds for the newer one.
    QTest::newRow("recipient after an undo") << QStringLiteral("recipient") << true;
    QTest::newRow("custom code") << QStringLiteral("code") << true;
    QTest::newRow("reCAPTCHA secret") << QStringLiteral("secret") << true;
}

// The log keeps the handler written for the form; the next run rewrites it when, and only
// when, the text it would write is another.
void TestFormHandler::handlerIsWrittenAgainWhenWhatItHoldsChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, rewritten);
    DataCompContactForm form;
    fillForm(&form);
    // Gives the counter a value of its own before the copy, so that the comparison of counters
    // below has something to compare.
    for (int i = 0; i < 6; ++i)
        form.form()->markModified();
    Project project;
    SynchronizationContext context(&project);
    // Only the log entry is made here and no file is written. The later question to the log is
    // answered from this entry.
    const EntityFormulary written(&form, Languages);
    context.logger()->setSynchronized(&written, &context);
    QVERIFY(context.logger()->isSynchronized(&written));

    DataCompContactForm edited;
    // The copy takes over the modification counter too, which is what lets the rows below change
    // the form without the counter showing it.
    edited.copyFrom(&form);
    if (change == QLatin1String("counted")) {
        edited.form()->markModified();
        edited.form()->setTitleMail(QStringLiteral("Contact from the site"));
    } else if (change == QLatin1String("label")) {
        // Position 1 is the first name. Its French label "Prénom" becomes "First name", the text
        // of the English one.
        auto *item = static_cast<FormCommonObjectItem *>(edited.form()->items().at(1));
        static_cast<LocalizedFormCommonItemData *>(item->getLangData(QStringLiteral("fr"), true))
            ->setLabel(QStringLiteral("First name"));
    } else if (change == QLatin1String("recipient")) {
        edited.form()->email()->setKey(QStringLiteral("new-owner@example.test"));
    } else if (change == QLatin1String("code")) {
        edited.advancedOptions()->setUseCustomPhpCode(true);
        edited.advancedOptions()->setPhpCode(QStringLiteral("$res = false;\n"));
    } else if (change == QLatin1String("secret")) {
        edited.form()->setUseRecaptcha(true);
        edited.form()->setRecaptchaPublicKey(QStringLiteral("6Lc-public"));
        edited.form()->setRecaptchaSecretKey(QStringLiteral("6Lc-secret"));
    }
    // Guards the point of the test: apart from the "counted" row, the edits leave the counter
    // where it was. A log that looked at the counter alone would miss the label, the recipient,
    // the code and the secret.
    QCOMPARE(edited.form()->modifCounter(), form.form()->modifCounter() + (change == QLatin1String("counted") ? 1 : 0));
    const EntityFormulary next(&edited, Languages);
    QCOMPARE(!context.logger()->isSynchronized(&next), rewritten);
}

// Two languages; a heading, a check box, a list and a mail field; reCAPTCHA; custom code.
void TestFormHandler::goldenHandler()
{
    DataCompContactForm form;
    fillForm(&form);
    form.form()->setUseRecaptcha(true);
    form.form()->setRecaptchaPublicKey(QStringLiteral("6Lc-public"));
    // The blanks around the secret are part of the test: the golden file fixes how they come out
    // in the handler.
    form.form()->setRecaptchaSecretKey(QStringLiteral(" 6Lc-secret "));
    form.advancedOptions()->setUseCustomPhpCode(true);
    // The double braces look like a placeholder but belong to the user's code, and the golden file
    // fixes how they appear in the handler.
    form.advancedOptions()->setPhpCode(QStringLiteral("if ($res) { $message_error = 'custom {{MAIL}}'; }\n"));
    const QString text = EntityFormulary(&form, Languages).handlerText(false);

    const QString path = TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("formhandler/form_post.php");
    // Compares the whole file byte for byte. On a difference the new text is stored next to the
    // test program, where it can be compared with the golden file and, if the change is wanted,
    // take its place.
    if (TestSupport::readFile(path) != text.toUtf8()) {
        const QString written = QCoreApplication::applicationDirPath() + QStringLiteral("/formhandler-form_post.php");
        TestSupport::writeFile(written, text.toUtf8());
        QFAIL(qPrintable(QStringLiteral("differs from %1; this run wrote %2").arg(path, written)));
    }
    SL_REQUIRE_PROGRAM(php, "php");
    // php -l parses the file without running it, so this proves valid syntax and nothing about
    // what the handler does.
    QTemporaryDir scratch;
    QVERIFY(TestSupport::writeFile(scratch.filePath(QStringLiteral("form_post.php")), text.toUtf8()));
    const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), scratch.filePath(QStringLiteral("form_post.php"))});
    QVERIFY2(lint.exitCode == 0, lint.out.constData());
}

void TestFormHandler::recipientsOnOneLine_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("line");

    QTest::newRow("comma between blanks") << QStringLiteral("a@x.org , b@y.org") << QStringLiteral("$destinataire=\"a@x.org;b@y.org\";");
    // Empty pieces vanish, so a doubled or a closing semicolon leaves no empty recipient.
    QTest::newRow("semicolons and blanks") << QStringLiteral(" a@x.org;; b@y.org ;") << QStringLiteral("$destinataire=\"a@x.org;b@y.org\";");
    QTest::newRow("one") << QStringLiteral("a@x.org") << QStringLiteral("$destinataire=\"a@x.org\";");
    // An empty text is written as such. The address of the site is used when the handler runs, as
    // formWithoutAddressShowsNoPhpText() shows.
    QTest::newRow("none: the site's address") << QString() << QStringLiteral("$destinataire=\"\";");
    // Quotes and dollars are escaped for the double-quoted literal after the split: the comma
    // still separates two addresses, and $b becomes \$b so that PHP does not look for a variable.
    QTest::newRow("quote and dollar") << QStringLiteral("\"a\"@x.org,$b@y.org") << QStringLiteral("$destinataire=\"\\\"a\\\"@x.org;\\$b@y.org\";");
}

void TestFormHandler::recipientsOnOneLine()
{
    QFETCH(QString, stored);
    QFETCH(QString, line);
    DataCompContactForm form;
    form.form()->email()->setKey(stored);
    const QStringList lines = EntityFormulary(&form, Languages).handlerText(false).split(QLatin1Char('\n'));
    // Compared with a list of one, so this also fails when the assignment appears twice or is
    // spread over several lines.
    QCOMPARE(lines.filter(QStringLiteral("$destinataire=")), QStringList{line});
}

void TestFormHandler::hostileTextsParse_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("text");

    // Five places with six texts each make 30 rows, and the three below bring the total to 33.
    for (const QString &place : {QStringLiteral("label"), QStringLiteral("title"), QStringLiteral("recipients"),
                                 QStringLiteral("language"), QStringLiteral("list entries")}) {
        for (const QString &text : Hostile)
            QTest::newRow(qPrintable(place + QStringLiteral(": ") + text)) << place << text;
    }
    QTest::newRow("secret: quote") << QStringLiteral("secret") << QStringLiteral("a\"b");
    QTest::newRow("secret: dollar") << QStringLiteral("secret") << QStringLiteral("a$b{$c}");
    // The texts joined without a blank, put into all places at once, so that the end of one meets
    // the start of the next.
    QTest::newRow("everything at once") << QStringLiteral("all") << Hostile.join(QString());
}

// Texts of the page file become PHP literals that PHP reads as they are.
void TestFormHandler::hostileTextsParse()
{
    QFETCH(QString, place);
    QFETCH(QString, text);
    SL_REQUIRE_PROGRAM(php, "php");
    const bool all = place == QLatin1String("all");
    DataCompContactForm form;
    QStringList languages = Languages;
    // The condition covers both parts before the question mark: the hostile label is used for
    // "all" and for "label", and the plain one otherwise.
    auto *name = lineEdit(QStringLiteral("mail"), all || place == QLatin1String("label") ? text : QStringLiteral("Name"));
    if (all || place == QLatin1String("language")) {
        // Here the language code itself is the hostile text. It must also join the list of
        // languages, or the unit would not write anything for it.
        static_cast<LocalizedFormCommonItemData *>(name->getLangData(text, true))->setLabel(QStringLiteral("In ") + text);
        languages << text;
    }
    form.form()->appendItem(name);
    auto *colour = field<FormComboBoxObjectItem>(all ? text : QStringLiteral("Colour"));
    // The list gets the hostile text in each row, whatever the place. The "list entries" rows are
    // those where nothing else is hostile.
    static_cast<LocalizedFormComboBoxItemData *>(colour->getLangData(QStringLiteral("en"), true))->setValues(text);
    form.form()->appendItem(colour);
    form.form()->appendItem(field<FormCheckBoxObjectItem>(all ? text : QStringLiteral("Box")));
    if (all || place == QLatin1String("title"))
        form.form()->setTitleMail(text);
    if (all || place == QLatin1String("recipients"))
        form.form()->email()->setKey(text);
    // On in every row, so that the handler uses the same set of variables each time and one list
    // of known names will do.
    form.form()->setUseRecaptcha(true);
    form.form()->setRecaptchaPublicKey(QStringLiteral("public"));
    form.form()->setRecaptchaSecretKey(all || place == QLatin1String("secret") ? text : QStringLiteral("secret"));

    const QString handler = EntityFormulary(&form, languages).handlerText(false);
    QVERIFY(!handler.isEmpty());
    QTemporaryDir scratch;
    const QString script = scratch.filePath(QStringLiteral("form_post.php"));
    QVERIFY(TestSupport::writeFile(script, handler.toUtf8()));
    const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), script});
    QVERIFY2(lint.exitCode == 0, qPrintable(QString::fromUtf8(lint.out + lint.err) + handler));
    // Read by PHP, each literal is the text again: the file's tokens hold no live variable.
    const TestSupport::ProcessResult tokens = TestSupport::run(
        php, {QStringLiteral("-r"), QStringLiteral("foreach (token_get_all(file_get_contents($argv[1])) as $t)"
                                                   " if (is_array($t) && $t[0] == T_VARIABLE) echo $t[1], \"\\n\";"),
              script});
    QCOMPARE(tokens.exitCode, 0);
    QStringList variables = QString::fromUtf8(tokens.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Made unique and sorted to match the list below, which has to stay sorted by character code:
    // $_SERVER comes before the lower-case names.
    variables.removeDuplicates();
    variables.sort();
    // A new variable in the generated handler has to be added here. A name that appears without
    // such a change comes from a text that PHP reads as code.
    const QStringList known = {QStringLiteral("$_SERVER"), QStringLiteral("$context"), QStringLiteral("$data"), QStringLiteral("$destinataire"),
                               QStringLiteral("$form_values_array"), QStringLiteral("$g_captcha_response"),
                               QStringLiteral("$item_label"), QStringLiteral("$lng"), QStringLiteral("$mail_content"),
                               QStringLiteral("$message_error"), QStringLiteral("$message_error_recaptcha"),
                               QStringLiteral("$opts"), QStringLiteral("$postString"), QStringLiteral("$reply_to"),
                               QStringLiteral("$res"), QStringLiteral("$response_google"), QStringLiteral("$result_json"),
                               QStringLiteral("$slErrorPhpMailReporting"), QStringLiteral("$slPostHoldsAValue"),
                               QStringLiteral("$slPostedValue"), QStringLiteral("$success_message")};
    QCOMPARE(variables, known);
}

void TestFormHandler::refusedIdentifierWritesNothing_data()
{
    QTest::addColumn<QString>("identifier");
    // Inside the target path this would climb out of its folder: sl_php/comp/../x/form_post.php is
    // sl_php/x/form_post.php.
    QTest::newRow("parent folder") << QStringLiteral("../x");
    QTest::newRow("sub-folder") << QStringLiteral("a/b");
    QTest::newRow("blank") << QStringLiteral("a b");
    QTest::newRow("quote") << QStringLiteral("a'b");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    // A single dot names the folder comp itself, so the handler would land beside the folders of
    // the other forms.
    QTest::newRow("dot") << QStringLiteral(".");
}

void TestFormHandler::refusedIdentifierWritesNothing()
{
    QFETCH(QString, identifier);
    DataCompContactForm form;
    fillForm(&form);
    setIdentifier(&form, identifier);
    // Makes sure that the odd identifier survived the way through the XML, so that the refusal
    // below is really about this text.
    QCOMPARE(form.unidComp(), identifier);
    Project project;
    SynchronizationContext context(&project);
    context.setMode(SynchronizationContext::PublicationMode);
    QTemporaryDir scratch;
    // Puts the output root inside the scratch folder, where the search at the end can find a file
    // written to a wrong place, even one a level above the root.
    context.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("published/")));
    const QString root = context.rootPath();
    QVERIFY(!root.isEmpty());
    // The root exists beforehand, so a missing folder cannot be the reason for the failure.
    QVERIFY(QDir().mkpath(root));

    // Created before the unit runs, since the refusal is looked for in what it has captured.
    LogCapture log;
    EntityFormulary unit(&form, Languages);
    QVERIFY(unit.targetFiles(&context).isEmpty());
    QVERIFY(!unit.synchronize(&context));
    QVERIFY(log.contains(QStringLiteral("contact form identifier refused"), LogFailure));
    // Looks for files from the scratch folder down. The last check adds that not even an empty
    // sl_php folder was left in the root.
    QDirIterator it(scratch.path(), QDir::Files, QDirIterator::Subdirectories);
    QVERIFY2(!it.hasNext(), qPrintable(it.next()));
    QVERIFY(!QDir(root + QStringLiteral("sl_php")).exists());
}

// An output root below a regular file: no folder can be made, the unit fails and stays stale.
void TestFormHandler::unwritableTargetFailsTheUnit()
{
    DataCompContactForm form;
    fillForm(&form);
    Project project;
    SynchronizationContext context(&project);
    context.setMode(SynchronizationContext::PublicationMode);
    QTemporaryDir scratch;
    // A regular file in the middle of the path stops the creation of folders for any user, where a
    // read-only folder would not stop an administrator.
    QVERIFY(TestSupport::writeFile(scratch.filePath(QStringLiteral("file")), "not a folder"));
    context.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("file/published/")));
    // If the settings were not taken over, the unit would write somewhere else and succeed, so the
    // root is checked first.
    QVERIFY(context.rootPath().startsWith(scratch.filePath(QStringLiteral("file/"))));
    EntityFormulary unit(&form, Languages);
    QVERIFY(!unit.synchronize(&context));
    // A failed unit must not be logged as done, otherwise the next run would skip it and the
    // handler would stay missing.
    QVERIFY(!context.logger()->isSynchronized(&unit));
}

// The preview folder is offered to the local network and never runs PHP: its handler holds no
// secret, while the published one does.
void TestFormHandler::previewHoldsNoSecret()
{
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    QVERIFY(TestSupport::writeFile(folder + Project::projectFileName(),
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT_MOBJECT class=\"Project\"/>\n"));
    Project project;
    QVERIFY(project.openProject(folder, false));
    DataCompContactForm form;
    fillForm(&form);
    form.form()->setUseRecaptcha(true);
    form.form()->setRecaptchaPublicKey(QStringLiteral("6Lc-public"));
    form.form()->setRecaptchaSecretKey(QStringLiteral("6Lc-very-secret"));
    EntityFormulary unit(&form, Languages);

    // One unit object serves both modes, which shows that the choice to leave out the secret is
    // made in synchronize(), from the mode of the context, and not when the unit is built.
    for (const int mode : {int(SynchronizationContext::PreviewMode), int(SynchronizationContext::PublicationMode)}) {
        SynchronizationContext context(&project);
        context.setMode(mode);
        QVERIFY(unit.synchronize(&context));
        const QByteArray written = TestSupport::readFile(context.rootPath() + unit.targetPath());
        // The reCAPTCHA check is present in both files; they differ in the secret, which the
        // preview writes as an empty literal.
        QVERIFY(written.contains("g-recaptcha-response"));
        QCOMPARE(written.contains("'secret' => \"6Lc-very-secret\""), mode == SynchronizationContext::PublicationMode);
        QCOMPARE(written.contains("'secret' => \"\""), mode == SynchronizationContext::PreviewMode);
    }
}

void TestFormHandler::postedFormIsMailed()
{
    SL_REQUIRE_PROGRAM(php, "php");
    DataCompContactForm form;
    fillForm(&form);
    HandlerRig rig;
    QString why;
    QVERIFY2(rig.build(&form, &why), qPrintable(why));
    QVERIFY2(rig.start(&why), qPrintable(why));

    // One full post whose answer, recipients, headers and body are compared with what fillForm()
    // set up.
    const QByteArray raw = rig.post(visitorPost());
    bool success = false;
    QString message;
    QVERIFY2(answerOf(raw, &success, &message), raw.constData());
    QVERIFY2(success, raw.constData());
    QVERIFY(rig.sink.waitForMessages(1));
    QCOMPARE(rig.sink.messages.size(), 1);
    // These are the recipients named to the SMTP server, which decide where the mail goes; the To
    // header checked next is only text inside the message.
    QCOMPARE(rig.sink.recipients.first(), (QList<QByteArray>{"<owner@example.test>", "<second@example.test>"}));
    const Mail mail(rig.sink.messages.first());
    QCOMPARE(mail.header("To"), QByteArray("owner@example.test, second@example.test"));
    QCOMPARE(mail.header("Subject"), QByteArray("Website contact"));
    // The mail comes from the address of the site. The visitor's address appears in Reply-To, so
    // that an answer by the owner still reaches the visitor.
    QCOMPARE(mail.header("From"), QByteArray("site@example.test"));
    QCOMPARE(mail.header("Reply-To"), QByteArray("visitor@example.test"));
    QCOMPARE(mail.body, expectedBody());

    // The same in French: the French labels, and the English one where French has none.
    QVERIFY(!rig.post({{"lng", "fr"}, {"firstname_field_1", "Ada"}, {"field_5", "on"}}).isEmpty());
    // The sink counts from its start, so the French mail is the second message, at index 1.
    QVERIFY(rig.sink.waitForMessages(2));
    const Mail french(rig.sink.messages.at(1));
    // The e-mail was not posted, so its value is empty, and Colour has no French label. After
    // "Votre courriel" there is one break for the label, two for the empty value and one for the
    // empty label: four in a row.
    QVERIFY2(french.body.startsWith("Contactez-nous\n\nPr\xc3\xa9nom\nAda\n\nVotre courriel\n\n\n\n"), french.body.constData());
    // field_5 is "Call me", which has no French label either, so nothing stands between "[X] " and
    // the line break.
    QVERIFY2(french.body.contains("\n\n\n[X] \nMessage\n"), french.body.constData());
    // Without a posted e-mail there is no Reply-To header at all.
    QVERIFY(french.header("Reply-To").isEmpty());
}

void TestFormHandler::hostileLabelsStayText()
{
    SL_REQUIRE_PROGRAM(php, "php");
    DataCompContactForm form;
    fillForm(&form);
    // Runs the kind of text that hostileTextsParse() only reads. The old label stays in front, so
    // the lines can still be told apart in the mail.
    for (ItemData *item : form.form()->items()) {
        auto *data = static_cast<LocalizedFormCommonItemData *>(item->getLangData(QStringLiteral("en"), true));
        data->setLabel(data->label() + QLatin1Char(' ') + Hostile.join(QLatin1Char(' ')));
    }
    form.form()->setTitleMail(QStringLiteral("Title {${phpinfo()}} $x"));
    HandlerRig rig;
    QString why;
    QVERIFY2(rig.build(&form, &why), qPrintable(why));
    QVERIFY2(rig.start(&why), qPrintable(why));

    const QByteArray raw = rig.post(visitorPost());
    bool success = false;
    QString message;
    QVERIFY2(answerOf(raw, &success, &message) && success, raw.constData());
    QVERIFY(rig.sink.waitForMessages(1));
    const Mail mail(rig.sink.messages.first());
    const QByteArray hostile = Hostile.join(QLatin1Char(' ')).toUtf8();
    QCOMPARE(mail.body.count("Contact us " + hostile + "\n"), 1);
    // Seven items have a hostile label, but "Call me" is not posted and leaves no label in the
    // body, which makes six.
    QCOMPARE(mail.body.count(hostile), 6);
    QCOMPARE(mail.header("Subject"), QByteArray("Title {${phpinfo()}} $x"));
    // These words stand in the output of phpinfo(), so finding them would mean that PHP evaluated
    // the label.
    QVERIFY(!mail.body.contains("PHP Version"));
    QVERIFY(!raw.contains("PHP Version"));
}

void TestFormHandler::hostilePostedValuesStayInert_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("mailed");

    // The third column is what the mailed body has to contain, here the text exactly as posted.
    QTest::newRow("PHP code") << QByteArray("field_6") << QByteArray("<?php system('id'); ?>") << QByteArray("<?php system('id'); ?>");
    QTest::newRow("PHP interpolation") << QByteArray("field_6") << QByteArray("{${phpinfo()}} $res") << QByteArray("{${phpinfo()}} $res");
    // The length is given because a QByteArray made from a plain literal would end at the NUL
    // byte.
    QTest::newRow("NUL byte") << QByteArray("field_6") << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
    QTest::newRow("invalid UTF-8") << QByteArray("field_6") << QByteArray("caf\xe9 \xff\xfe") << QByteArray("caf\xe9 \xff\xfe");
    // The brackets make PHP deliver an array where the handler expects a text. The label is then
    // mailed with an empty value, and PHP's complaint about the type must not show in the answer.
    QTest::newRow("array instead of text") << QByteArray("firstname_field_1[]") << QByteArray("x") << QByteArray("First name\n\n");
    QTest::newRow("100 kB") << QByteArray("field_6") << QByteArray(100 * 1024, 'z') << QByteArray(100 * 1024, 'z');
}

void TestFormHandler::hostilePostedValuesStayInert()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, mailed);
    SL_REQUIRE_PROGRAM(php, "php");
    DataCompContactForm form;
    fillForm(&form);
    HandlerRig rig;
    QString why;
    QVERIFY2(rig.build(&form, &why), qPrintable(why));
    QVERIFY2(rig.start(&why), qPrintable(why));

    Fields fields = visitorPost();
    // Goes backwards so that removing an entry does not move those still to be looked at. The
    // hostile field replaces the usual one, and "firstname_field_1[]" also replaces
    // "firstname_field_1".
    for (int i = fields.size() - 1; i >= 0; --i) {
        if (fields.at(i).first == name || fields.at(i).first + "[]" == name)
            fields.removeAt(i);
    }
    fields << qMakePair(name, value);
    const QByteArray raw = rig.post(fields);
    bool success = false;
    QString message;
    QVERIFY2(answerOf(raw, &success, &message), raw.left(2000).constData());
    QVERIFY2(success, raw.left(2000).constData());
    // The Unix command id prints "uid=", so these letters would show that the posted PHP code had
    // run.
    QVERIFY(!raw.contains("uid="));
    QVERIFY(!raw.contains("PHP Version"));
    QVERIFY(rig.sink.waitForMessages(1));
    const Mail mail(rig.sink.messages.first());
    QVERIFY2(mail.body.contains(mailed), mail.body.left(2000).constData());
    QVERIFY(!mail.body.contains("uid="));
    QVERIFY(!mail.body.contains("PHP Version"));
}

void TestFormHandler::mailFieldCannotAddRecipients_data()
{
    QTest::addColumn<QByteArray>("mail");
    // A line break inside a header value would start a new header, here one with a hidden
    // recipient.
    QTest::newRow("line break and Bcc") << QByteArray("a@b.c\r\nBcc: x@y.z");
    QTest::newRow("quoted local part and a second address") << QByteArray("\"x\"@y.z, e@w.z");
    // The semicolon is the character that separates the form's own recipients in $destinataire, so
    // it is tried in the visitor's field too.
    QTest::newRow("two addresses") << QByteArray("e@w.z;f@w.z");
}

void TestFormHandler::mailFieldCannotAddRecipients()
{
    QFETCH(QByteArray, mail);
    SL_REQUIRE_PROGRAM(php, "php");
    DataCompContactForm form;
    fillForm(&form);
    HandlerRig rig;
    QString why;
    QVERIFY2(rig.build(&form, &why), qPrintable(why));
    QVERIFY2(rig.start(&why), qPrintable(why));

    const QByteArray raw = rig.post(visitorPost(mail));
    bool success = false;
    QString message;
    // The message is still sent; a doubtful address costs the visitor the Reply-To header and not
    // the mail.
    QVERIFY2(answerOf(raw, &success, &message) && success, raw.constData());
    QVERIFY(rig.sink.waitForMessages(1));
    QCOMPARE(rig.sink.recipients.first(), (QList<QByteArray>{"<owner@example.test>", "<second@example.test>"}));
    const Mail caught(rig.sink.messages.first());
    QVERIFY2(caught.header("Bcc").isEmpty() && caught.header("Cc").isEmpty(), caught.headers.constData());
    // The value is dropped as a whole. Taking the first of two addresses would fail here.
    QVERIFY2(caught.header("Reply-To").isEmpty(), caught.headers.constData());
    QCOMPARE(caught.header("To"), QByteArray("owner@example.test, second@example.test"));
    // Looks at the headers alone, as the body may quote what the visitor typed.
    QVERIFY(!caught.headers.contains("x@y.z") && !caught.headers.contains("e@w.z"));
}

// Without the mail the handler answers success; the user's code runs and can answer.
void TestFormHandler::withoutMailTheCustomCodeAnswers()
{
    SL_REQUIRE_PROGRAM(php, "php");
    DataCompContactForm form;
    fillForm(&form);
    form.advancedOptions()->setSendEmail(false);
    form.advancedOptions()->setUseCustomPhpCode(true);
    // $form_values_array uses the positions of the items, so index 1 is the first name, "Ada" in
    // visitorPost().
    form.advancedOptions()->setPhpCode(QStringLiteral("$message_error = 'custom ran for ' . $form_values_array[1];"));
    HandlerRig rig;
    QString why;
    QVERIFY2(rig.build(&form, &why), qPrintable(why));
    QVERIFY2(rig.start(&why), qPrintable(why));

    const QByteArray raw = rig.post(visitorPost());
    bool success = false;
    QString message;
    QVERIFY2(answerOf(raw, &success, &message), raw.constData());
    QVERIFY(success);
    QCOMPARE(message, QStringLiteral("custom ran for Ada"));
    // Nothing can signal that no mail will come, so this always waits the full half second.
    QVERIFY(!rig.sink.waitForMessages(1, 500));
}

void TestFormHandler::onlyAPostOfTheFormIsMailed_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<Fields>("fields");

    QTest::newRow("GET") << QStringLiteral("GET") << Fields();
    QTest::newRow("empty POST") << QStringLiteral("POST") << Fields();
    // The language and the refusal text travel with each post and do not count as a value of the
    // form.
    QTest::newRow("POST of other fields only")
        << QStringLiteral("POST") << Fields{{"lng", "en"}, {"message_error_recaptcha", "x"}, {"other", "y"}};
    // Names without a value do not count either: at least one field has to hold something.
    QTest::newRow("POST of the form's fields, all empty")
        << QStringLiteral("POST") << Fields{{"lng", "en"}, {"firstname_field_1", ""}, {"mail_field_2", ""}, {"field_6", ""}};
}

// What the form script does not send is answered with a failure and no mail; the visitor's
// post that follows is the only mail.
void TestFormHandler::onlyAPostOfTheFormIsMailed()
{
    QFETCH(QString, request);
    QFETCH(Fields, fields);
    SL_REQUIRE_PROGRAM(php, "php");
    DataCompContactForm form;
    fillForm(&form);
    form.advancedOptions()->setUseCustomPhpCode(true);
    // This code sets a message whenever it runs. The empty message checked below therefore shows
    // that a refused request does not reach it.
    form.advancedOptions()->setPhpCode(QStringLiteral("$message_error = 'custom code ran';"));
    HandlerRig rig;
    QString why;
    QVERIFY2(rig.build(&form, &why), qPrintable(why));
    QVERIFY2(rig.start(&why), qPrintable(why));

    int status = 0;
    const QByteArray raw = request.startsWith(QLatin1String("GET")) ? rig.get(&status) : rig.post(fields, &status);
    // A refusal is a normal HTTP answer; the failure is told in the JSON.
    QCOMPARE(status, 200);
    // Starts as true, so the false expected below has to come from the answer.
    bool success = true;
    QString message;
    QVERIFY2(answerOf(raw, &success, &message), raw.constData());
    QVERIFY(!success);
    QVERIFY2(message.isEmpty(), qPrintable(message));

    QVERIFY(answerOf(rig.post(visitorPost()), &success, &message) && success);
    QCOMPARE(message, QStringLiteral("custom code ran"));
    QVERIFY(rig.sink.waitForMessages(1));
    // Had the first request been mailed, its message would be caught before this one. One message
    // with the visitor's body rules that out.
    QCOMPARE(rig.sink.messages.size(), 1);
    QCOMPARE(Mail(rig.sink.messages.first()).body, expectedBody());
}

void TestFormHandler::failedSendingShowsNoPhpText_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("smtp");
    QTest::addColumn<bool>("mailed");
    QTest::addColumn<QByteArray>("cause");

    // Part of the text of PHP's own error for such an argument, looked for in the log.
    const QByteArray nulRefused = "must not contain any null bytes";
    // The control row: it proves that the sendmail script of the test works, so that a missing
    // file in the next rows means that nothing was sent.
    QTest::newRow("no NUL byte") << QByteArray("field_6") << QByteArray("Hello") << false << true << QByteArray();
    QTest::newRow("NUL byte in the message") << QByteArray("field_6") << QByteArray("a\0b", 3) << false << false
                                             << nulRefused;
    QTest::newRow("NUL byte in the first name") << QByteArray("firstname_field_1") << QByteArray("\0", 1) << false
                                                << false << nulRefused;
    // The length 15 counts the v, the NUL byte, the @ and the 12 characters of example.test.
    QTest::newRow("NUL byte in the e-mail") << QByteArray("mail_field_2") << QByteArray("v\0@example.test", 15) << false
                                            << false << nulRefused;
    QTest::newRow("SMTP server does not answer") << QByteArray("field_6") << QByteArray("Hello") << true << false
                                                 << QByteArray("SMTP");
}

// PHP's mail() refuses a NUL byte with an error, the mailer an unreachable server with an
// exception: either way the visitor gets the form's own failure (an empty message), the cause
// goes to the server's error log only, and nothing is sent.
void TestFormHandler::failedSendingShowsNoPhpText()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    QFETCH(bool, smtp);
    QFETCH(bool, mailed);
    QFETCH(QByteArray, cause);
    SL_REQUIRE_PROGRAM(php, "php");
    DataCompContactForm form;
    fillForm(&form);
    HandlerRig rig;
    QString why;
    // With SMTP on, the mailer gets a port where nobody listens. With SMTP off the port plays no
    // part, as PHP's mail() does the sending.
    QVERIFY2(rig.build(&form, &why, smtp, smtp ? TestSupport::freePort() : 0), qPrintable(why));
    QTemporaryDir scratch;
    const QString sent = scratch.filePath(QStringLiteral("sent.eml"));
    const QString sendmail = scratch.filePath(QStringLiteral("sendmail"));
    const QString errorLog = scratch.filePath(QStringLiteral("php_errors.log"));
    // Takes the place of sendmail and appends what PHP hands over to sent.eml. The file does not
    // exist until a mail is sent, which is what the test looks at.
    QVERIFY(TestSupport::writeFile(sendmail, "#!/bin/sh\ncat >> '" + sent.toUtf8() + "'\n"));
    // PHP starts the script as a program, so it needs the execute permission.
    QVERIFY(QFile::setPermissions(sendmail, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // PHP's messages are shown: any that escaped would spoil the answer.
    QVERIFY2(rig.start(&why, {QStringLiteral("sendmail_path=") + sendmail, QStringLiteral("error_log=") + errorLog}),
             qPrintable(why));

    Fields fields = visitorPost();
    for (auto &field : fields) {
        if (field.first == name)
            field.second = value;
    }
    int status = 0;
    const QByteArray raw = rig.post(fields, &status);
    QCOMPARE(status, 200);
    // Starts as the opposite of what is expected, so that the value has to come from the answer.
    bool success = !mailed;
    QString message;
    QVERIFY2(answerOf(raw, &success, &message), raw.constData());
    QCOMPARE(success, mailed);
    QCOMPARE(QFileInfo::exists(sent), mailed);
    if (mailed) {
        QVERIFY(TestSupport::readFile(sent).contains("Hello"));
        return;
    }
    QVERIFY2(message.isEmpty(), raw.constData());
    QVERIFY(rig.sink.messages.isEmpty());
    // The visitor gets an empty message, so the log is the one place where the owner can learn why
    // the mail failed. The log is read after the answer has arrived.
    const QByteArray logged = TestSupport::readFile(errorLog);
    QVERIFY2(logged.contains(cause), logged.constData());
}

void TestFormHandler::formWithoutAddressShowsNoPhpText_data()
{
    QTest::addColumn<QString>("formAddress");
    QTest::addColumn<QString>("siteAddress");
    QTest::addColumn<QByteArray>("cause");
    QTest::addColumn<QByteArray>("recipient");

    // A filled last column marks the row that is expected to mail; the others name the cause to
    // find in the log.
    QTest::newRow("no address anywhere") << QString() << QString() << QByteArray("No email") << QByteArray();
    // Blanks count as no address, for the form as well as for the site.
    QTest::newRow("blanks only") << QStringLiteral("  ") << QStringLiteral(" ") << QByteArray("No email") << QByteArray();
    QTest::newRow("not an address") << QStringLiteral("owner-at-example") << QString()
                                    << QByteArray("Invalid email ! (owner-at-example)") << QByteArray();
    QTest::newRow("the site's address") << QString() << QStringLiteral("site@example.test") << QByteArray()
                                        << QByteArray("<site@example.test>");
}

// A form that has nowhere to send answers like any failed send: no text of its own, so that the
// form script shows its failure sentence in the page's language; the cause goes to the
// server's log. With the site's address it mails there.
void TestFormHandler::formWithoutAddressShowsNoPhpText()
{
    QFETCH(QString, formAddress);
    QFETCH(QString, siteAddress);
    QFETCH(QByteArray, cause);
    QFETCH(QByteArray, recipient);
    SL_REQUIRE_PROGRAM(php, "php");
    DataCompContactForm form;
    fillForm(&form);
    // Replaces the two recipients that fillForm() has set.
    form.form()->email()->setKey(formAddress);
    HandlerRig rig;
    // Has to come before build(), which copies it into the project.
    rig.siteAddress = siteAddress;
    QString why;
    QVERIFY2(rig.build(&form, &why), qPrintable(why));
    QTemporaryDir scratch;
    const QString errorLog = scratch.filePath(QStringLiteral("php_errors.log"));
    QVERIFY2(rig.start(&why, {QStringLiteral("error_log=") + errorLog}), qPrintable(why));

    // Posts once in each language, because a text of the handler's own could turn up in one of
    // them only.
    for (const QByteArray &lang : {QByteArray("en"), QByteArray("fr")}) {
        Fields fields = visitorPost();
        fields[0].second = lang;
        int status = 0;
        const QByteArray raw = rig.post(fields, &status);
        QCOMPARE(status, 200);
        bool success = false;
        QString message;
        QVERIFY2(answerOf(raw, &success, &message), raw.constData());
        if (!recipient.isEmpty()) {
            QVERIFY2(success, raw.constData());
            continue;
        }
        QVERIFY(!success);
        QVERIFY2(message.isEmpty(), raw.constData());
    }
    if (!recipient.isEmpty()) {
        // One mail for each of the two posts.
        QVERIFY(rig.sink.waitForMessages(2));
        QCOMPARE(rig.sink.recipients.first(), QList<QByteArray>{recipient});
        return;
    }
    QVERIFY(rig.sink.messages.isEmpty());
    const QByteArray logged = TestSupport::readFile(errorLog);
    // Two failed posts, two lines: the cause is logged once for each.
    QCOMPARE(logged.count(cause), 2);
}

void TestFormHandler::editedFormIsMailed()
{
    SL_REQUIRE_PROGRAM(php, "php");
    // The label typed below goes to the language being edited, and the post at the end is in
    // English.
    CurrentPageManager::instance()->setLang(QStringLiteral("en"));
    DataCompContactForm form;
    fillForm(&form);
    {
        // A mandatory e-mail field added in the editor, and the options left with OK as they are.
        FormularyEditionWidget editor(nullptr, form.form());
        // The buttons are found by their translated text, so this does not depend on the language
        // of the interface.
        for (QWidget *widget : editor.addButtons()) {
            auto *button = qobject_cast<ButtonDragItem *>(widget);
            if (button->text() == QCoreApplication::translate("FormularyEditionWidget", "Line edit type"))
                button->click();
        }
        // A click on the button adds the item and shows its pane. With another kind of pane the
        // cast gives null and the check below ends the test.
        auto *pane = qobject_cast<ItemFormLineEditPropertiesWidget *>(editor.propertiesWidget());
        QVERIFY(pane);
        // Typed key by key, so the edit sends the same signals as for a user.
        QTest::keyClicks(pane->labelEdit(), QStringLiteral("Your city"));
        pane->mandatoryCheck()->click();
        // The editor's changes are saved into the form here, before the items are counted and the
        // handler is generated.
        QVERIFY(editor.saveItems());
        FormOptionsDialog options(nullptr, form.advancedOptions());
        options.accept();
        // Nothing changed: the dialog closes as Cancel does.
        QCOMPARE(options.result(), int(QDialog::Rejected));
    }
    // Seven items from fillForm() and the new one. It stands at position 7 and has no type, so its
    // posted name is field_7.
    QCOMPARE(form.form()->items().size(), 8);
    HandlerRig rig;
    QString why;
    QVERIFY2(rig.build(&form, &why), qPrintable(why));
    QVERIFY2(rig.start(&why), qPrintable(why));

    Fields post = visitorPost();
    post.append(qMakePair(QByteArray("field_7"), QByteArray("Lyon")));
    const QByteArray raw = rig.post(post);
    bool success = false;
    QString message;
    QVERIFY2(answerOf(raw, &success, &message), raw.constData());
    QVERIFY2(success, raw.constData());
    QVERIFY(rig.sink.waitForMessages(1));
    const Mail mail(rig.sink.messages.first());
    QVERIFY2(mail.body.contains("Your city\nLyon"), mail.body.constData());
}

void TestFormHandler::recaptchaCheck_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<bool>("urlOpen");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QByteArray>("refusal");

    const QByteArray refusal = "Please prove you are human";
    QTest::newRow("refused") << QByteArray("token-bad") << true << false << refusal;
    QTest::newRow("accepted") << QByteArray("token-good") << true << true << refusal;
    // A null token means that the field is not posted at all, as when the visitor never touched
    // the box.
    QTest::newRow("no answer") << QByteArray() << true << false << refusal;
    // These two rows switch allow_url_fopen off, which takes PHP's own way of opening addresses
    // from the handler and makes it use cURL.
    QTest::newRow("refused, through cURL") << QByteArray("token-bad") << false << false << refusal;
    QTest::newRow("accepted, through cURL") << QByteArray("token-good") << false << true << refusal;
    // The posted refusal comes back in the answer: bytes that are not UTF-8 do not spoil it.
    QTest::newRow("refused, refusal not UTF-8") << QByteArray("token-bad") << true << false << QByteArray("No \xff robots");
}

// Against a stand-in of the service that records what it is asked; with allow_url_fopen off
// the handler falls back on cURL. The secret travels in the POST body only.
void TestFormHandler::recaptchaCheck()
{
    QFETCH(QByteArray, token);
    QFETCH(bool, urlOpen);
    QFETCH(bool, passes);
    QFETCH(QByteArray, refusal);
    SL_REQUIRE_PROGRAM(php, "php");
    RecaptchaStandIn service;
    QString why;
    QVERIFY2(service.start(&why), qPrintable(why));
    RecaptchaService::setOrigin(service.origin());

    DataCompContactForm form;
    fillForm(&form);
    form.form()->setUseRecaptcha(true);
    form.form()->setRecaptchaPublicKey(QStringLiteral("6Lc-public"));
    form.form()->setRecaptchaSecretKey(Secret);
    HandlerRig rig;
    QVERIFY2(rig.build(&form, &why), qPrintable(why));
    QVERIFY2(rig.start(&why, {urlOpen ? QStringLiteral("allow_url_fopen=1") : QStringLiteral("allow_url_fopen=0")}),
             qPrintable(why));

    Fields fields = visitorPost();
    // Position 1 is message_error_recaptcha, the sentence that the page sends along and gets back
    // when the check fails.
    fields[1].second = refusal;
    if (!token.isNull())
        fields << qMakePair(QByteArray("g-recaptcha-response"), token);
    const QByteArray raw = rig.post(fields);
    bool success = false;
    QString message;
    QVERIFY2(answerOf(raw, &success, &message), raw.constData());
    QCOMPARE(success, passes);
    if (!passes)
        QCOMPARE(message, QString::fromUtf8(refusal));
    // A mail that should come gets ten seconds, one that should not is waited for half a second.
    QCOMPARE(rig.sink.waitForMessages(1, passes ? 10000 : 500), passes);

    const QList<QJsonObject> requests = service.requests();
    // The service is asked exactly once in each row, also when no token was posted; the response
    // is then empty.
    QCOMPARE(requests.size(), 1);
    const QJsonObject request = requests.first();
    QCOMPARE(request.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
    // Compared in full, so a query behind the path, where a secret could end up in server logs,
    // would fail here.
    QCOMPARE(request.value(QStringLiteral("uri")).toString(), QStringLiteral("/recaptcha/api/siteverify"));
    // Form encoding writes a blank as a plus, which QUrlQuery leaves alone. A real plus arrives as
    // %2B and is not touched by the replacement.
    QUrlQuery body(request.value(QStringLiteral("body")).toString().replace(QLatin1Char('+'), QLatin1Char(' ')));
    QCOMPARE(body.queryItemValue(QStringLiteral("secret"), QUrl::FullyDecoded), Secret);
    // A null token becomes an empty text, which equals the empty response of that row.
    QCOMPARE(body.queryItemValue(QStringLiteral("response"), QUrl::FullyDecoded), QString::fromLatin1(token));
}

// The edit test needs widgets, so the application object made here has to be one that supports
// them. The moc file is included below because the class with Q_OBJECT is declared in a source
// file.
QTEST_MAIN(TestFormHandler)
#include "tst_formhandler.moc"
