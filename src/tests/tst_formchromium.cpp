#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/EntityFormulary.h"
#include "src/Components/Form/FormAdvancedOptions.h"
#include "src/Components/Form/FormCheckBoxObjectItem.h"
#include "src/Components/Form/FormComboBoxObjectItem.h"
#include "src/Components/Form/FormLabelObjectItem.h"
#include "src/Components/Form/FormLineEditObjectItem.h"
#include "src/Components/Form/FormTextAreaObjectItem.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/Components/Form/LocalizedDataContactForm.h"
#include "src/Components/Form/LocalizedFormComboBoxItemData.h"
#include "src/Components/Form/LocalizedFormCommonItemData.h"
#include "src/Components/Form/RecaptchaService.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "RecaptchaStandIn.h"
#include "SynchroTestDriver.h"
#include "testsupport/ChromiumPeer.h"
#include "testsupport/PhpPeer.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

using namespace SynchroTestDriver;

namespace {

// Stands in the form's unid_comp and so in the page's form id, which becomes
// sl-form-chromiumform1. The other forms take chromiumform2 to chromiumform4, since a handler
// lives in a folder named after its form, as in sl_php/comp/chromiumform2/form_post.php.
const QString Identifier = QStringLiteral("chromiumform1");

// The service's script as far as the form script uses it: an explicit render that draws a box
// of the real widget's size, and the answer "token-good" of that widget.
const char StandInScript[] = R"(window.grecaptcha = {
    render: function (element, options) {
        element.setAttribute('data-rendered', options.sitekey);
        element.innerHTML = '<div class="stand-in-widget" style="width:304px;height:78px;background:#ddd"></div>';
        return 7;
    },
    getResponse: function (widget) { return widget === 7 ? 'token-good' : ''; }
};
)";

// Runs in the generated page once it has loaded: tries the form empty, with a wrong address,
// then filled; notes what it sees on the body.
const char ProbeScript[] = R"(<script>
(function () {
    function note(name, value) { document.body.setAttribute('data-probe-' + name, String(value)); }
    function later(ms, next) { setTimeout(next, ms); }
    function invalidNames(form) {
        return Array.prototype.map.call(form.querySelectorAll(':invalid'), function (field) {
            return field.name;
        }).filter(function (name) { return name; }).join(',');
    }
    function waitFor(test, ms, next) {
        if (test() || ms <= 0)
            return next();
        later(100, function () { waitFor(test, ms - 100, next); });
    }
    window.addEventListener('load', function () {
        var form = document.querySelector('form[id^="sl-form-"]');
        var panel = form.parentNode;
        var widget = form.querySelector('.g_recaptcha');
        waitFor(function () { return widget.hasAttribute('data-rendered'); }, 5000, function () {
            note('widget', widget.getAttribute('data-rendered'));
            note('empty-valid', form.checkValidity());
            note('empty-invalid', invalidNames(form));
            form.requestSubmit();
            later(500, function () {
                note('empty-result', form.querySelectorAll('.sl-form-result').length);
                form.querySelector('[name="firstname_field_1"]').value = 'Ada';
                form.querySelector('[name="mail_field_2"]').value = 'not an address';
                form.querySelector('[name="field_3"]').value = 'Blue';
                form.querySelector('[name="field_4"]').checked = true;
                form.querySelector('[name="field_5"]').value = 'Hello';
                note('bad-mail-invalid', invalidNames(form));
                form.querySelector('[name="mail_field_2"]').value = 'ada@example.test';
                note('filled-valid', form.checkValidity());
                var box = panel.getBoundingClientRect();
                var button = form.querySelector('button[type="submit"]').getBoundingClientRect();
                note('panel-inside', box.left >= 0 && box.right <= window.innerWidth);
                note('page-fits', document.documentElement.scrollWidth <= window.innerWidth);
                note('overflowing', Array.prototype.filter.call(document.querySelectorAll('body *'), function (element) {
                    return element.getBoundingClientRect().right > window.innerWidth + 0.5;
                }).map(function (element) {
                    return element.tagName.toLowerCase() + '.' + String(element.className).replace(/ /g, '.');
                }).join(' '));
                note('button-centred', Math.abs((button.left + button.right) / 2 - (box.left + box.right) / 2) <= 2);
                note('field-widths', Array.prototype.map.call(form.querySelectorAll('.form-control'), function (field) {
                    return Math.round(field.getBoundingClientRect().width);
                }).join(','));
                form.requestSubmit();
                waitFor(function () { return form.querySelector('.sl-form-result'); }, 5000, function () {
                    var result = form.querySelector('.sl-form-result');
                    note('result-class', result ? result.className : 'none');
                    note('result-text', result ? result.textContent : 'none');
                    note('reset', form.querySelector('[name="firstname_field_1"]').value === '');
                    note('done', true);
                });
            });
        });
    });
})();
</script>
)";

// Fills the form and sends it to the handler that cannot mail, then notes what the visitor reads.
const char FailureProbeScript[] = R"(<script>
window.addEventListener('load', function () {
    var form = document.querySelector('form[id^="sl-form-"]');
    var widget = form.querySelector('.g_recaptcha');
    var waited = 0;
    // The form script has taken the form once it rendered the widget.
    var ready = setInterval(function () {
        waited += 100;
        if (!widget.hasAttribute('data-rendered') && waited < 5000)
            return;
        clearInterval(ready);
        sendToFailingHandler(form);
    }, 100);
});
function sendToFailingHandler(form) {
    form.setAttribute('action', 'sl_php/comp/chromiumform2/form_post.php');
    form.querySelector('[name="firstname_field_1"]').value = 'Ada';
    form.querySelector('[name="mail_field_2"]').value = 'ada@example.test';
    form.querySelector('[name="field_3"]').value = 'Blue';
    form.querySelector('[name="field_4"]').checked = true;
    form.querySelector('[name="field_5"]').value = 'Hello';
    form.requestSubmit();
    var waited = 0;
    var timer = setInterval(function () {
        var result = form.querySelector('.sl-form-result');
        waited += 100;
        if (!result && waited < 5000)
            return;
        clearInterval(timer);
        document.body.setAttribute('data-probe-result-class', result ? result.className : 'none');
        document.body.setAttribute('data-probe-result-text', result ? result.textContent : 'none');
        document.body.setAttribute('data-probe-kept', form.querySelector('[name="field_5"]').value);
        document.body.setAttribute('data-probe-done', 'true');
    }, 100);
}
</script>
)";

// Fills the mailing form, sends it and notes what the visitor reads.
const char MailProbeScript[] = R"(<script>
window.addEventListener('load', function () {
    var form = document.querySelector('form[id^="sl-form-"]');
    form.querySelector('[name="firstname_field_0"]').value = 'Ada';
    form.querySelector('[name="field_1"]').value = 'Hello';
    form.requestSubmit();
    var waited = 0;
    var timer = setInterval(function () {
        var result = form.querySelector('.sl-form-result');
        waited += 100;
        if (!result && waited < 5000)
            return;
        clearInterval(timer);
        document.body.setAttribute('data-probe-result-class', result ? result.className : 'none');
        document.body.setAttribute('data-probe-done', 'true');
    }, 100);
});
</script>
)";

// Makes an item of the wanted type and labels it in both site languages. The casts are unchecked,
// so Field must be a type whose language data derives from LocalizedFormCommonItemData. The caller
// gets a raw pointer and is expected to append it to a form.
template <typename Field>
Field *field(const QString &fr, const QString &en)
{
    auto *item = new Field;
    static_cast<LocalizedFormCommonItemData *>(item->getLangData(QStringLiteral("fr"), true))->setLabel(fr);
    static_cast<LocalizedFormCommonItemData *>(item->getLangData(QStringLiteral("en"), true))->setLabel(en);
    return item;
}

// A heading, a mandatory first name, an e-mail, a mandatory list, a mandatory check box and a
// mandatory message; reCAPTCHA; no mail, so that the run needs no mail server.
void fillForm(DataCompContactForm *form)
{
    // An item's position gives the number in its field name, and its type, if set, the prefix. The
    // heading takes position 0, so the first name is firstname_field_1, the e-mail mail_field_2,
    // and the list, check box and message field_3 to field_5. Moving or inserting an item means
    // changing the names in ProbeScript, FailureProbeScript and the expected list of invalid
    // fields.
    FormularyObject *items = form->form();
    items->appendItem(field<FormLabelObjectItem>(QStringLiteral("\u00c9crivez-nous"), QStringLiteral("Write to us")));
    auto *first = field<FormLineEditObjectItem>(QStringLiteral("Pr\u00e9nom"), QStringLiteral("First name"));
    first->setTypeField(QStringLiteral("firstname"));
    first->setMandatory(true);
    items->appendItem(first);
    // The one input left optional: it is valid while empty and becomes invalid only when the probe
    // types something that is not an address.
    auto *mail = field<FormLineEditObjectItem>(QStringLiteral("Courriel"), QStringLiteral("E-mail"));
    mail->setTypeField(QStringLiteral("mail"));
    items->appendItem(mail);
    auto *colour = field<FormComboBoxObjectItem>(QStringLiteral("Couleur"), QStringLiteral("Colour"));
    colour->setMandatory(true);
    // Each choice is a shown text and a value with a bar between them. The probe selects Blue, the
    // value, not Bleu, the text a French visitor reads.
    static_cast<LocalizedFormComboBoxItemData *>(colour->getLangData(QStringLiteral("fr"), true))->setValues(QStringLiteral("Rouge|Red,Bleu|Blue"));
    items->appendItem(colour);
    auto *consent = field<FormCheckBoxObjectItem>(QStringLiteral("J'accepte"), QStringLiteral("I agree"));
    consent->setMandatory(true);
    items->appendItem(consent);
    auto *message = field<FormTextAreaObjectItem>(QStringLiteral("Votre message"), QStringLiteral("Your message"));
    message->setMandatory(true);
    items->appendItem(message);
    items->setUseRecaptcha(true);
    items->setRecaptchaPublicKey(QStringLiteral("6Lc-public"));
    items->setRecaptchaSecretKey(QStringLiteral("6Lc-secret"));
    form->advancedOptions()->setSendEmail(false);
    // Set in French only; the test that reads this message works on a copy of index.html, the
    // French page.
    static_cast<LocalizedDataContactForm *>(form->getOrCreateLangData(QStringLiteral("fr"), true))
        ->setSuccessMessage(QStringLiteral("Merci, \u00e0 bient\u00f4t !"));

    // The identifier is changed through the XML: the form is written out, the val of unid_comp is
    // replaced, and the form is read back. A fixed identifier lets the tests and scripts name the
    // handler's folder in advance. The same tag, dump, has to be given for writing and reading.
    QDomDocument doc;
    QVERIFY(doc.setContent(form->toString(QStringLiteral("dump"))));
    doc.documentElement().firstChildElement(QStringLiteral("unid_comp")).setAttribute(QStringLiteral("val"), Identifier);
    QVERIFY(form->fromString(doc.toString(), QStringLiteral("dump")));
}

// A first name and a message, labelled in French and English, mailed to the owner.
void fillMailingForm(DataCompContactForm *form)
{
    // There is no heading here, so numbering starts at the first input: firstname_field_0, then
    // field_1 for the message, the names MailProbeScript fills. reCAPTCHA is not turned on either,
    // and that script does not wait for a widget.
    FormularyObject *items = form->form();
    auto *first = field<FormLineEditObjectItem>(QStringLiteral("Prenom"), QStringLiteral("First name"));
    first->setTypeField(QStringLiteral("firstname"));
    items->appendItem(first);
    items->appendItem(field<FormTextAreaObjectItem>(QStringLiteral("Votre message"), QStringLiteral("Your message")));
    items->email()->setKey(QStringLiteral("owner@example.test"));
    form->advancedOptions()->setSendEmail(true);

    // Same round trip through XML as in fillForm, with an identifier of its own.
    QDomDocument doc;
    QVERIFY(doc.setContent(form->toString(QStringLiteral("dump"))));
    doc.documentElement().firstChildElement(QStringLiteral("unid_comp")).setAttribute(QStringLiteral("val"),
                                                                                      QStringLiteral("chromiumform4"));
    QVERIFY(form->fromString(doc.toString(), QStringLiteral("dump")));
}

// The home page holds the form alone.
bool placeFormOnHome(Project *project, DataCompContactForm *form)
{
    // The layout is built apart from the page, turned into text and read into the home page's own
    // layout, which replaces what the fixture had there. Returns false if the page cannot be
    // opened, filled or saved.
    DataPageLayout layout;
    auto *container = new DataContainer;
    layout.containerList().append(container);
    // The row gets a copy, so the caller's form stays its own and can still be handed to
    // EntityFormulary afterwards. The copy carries the identifier along, which is what ties the
    // page to the handler generated from the original.
    auto *copy = new DataCompContactForm;
    copy->copyFrom(form);
    container->addRow()->elementList().append(copy);
    const QString text = layout.toString(QStringLiteral("PAGE"));

    Page home;
    if (!home.openByKey(project, QStringLiteral("pages/home.xml")))
        return false;
    // The tag must be the one given to toString above.
    if (!home.layout()->fromString(text, QStringLiteral("PAGE")))
        return false;
    home.layout()->updateChildrenParent(true);
    return home.save(project);
}

// Reads one note from the dumped page: with data-probe-widget="6Lc-public" in the DOM, the name
// widget gives 6Lc-public. A note that was not written gives an empty string, so comparing it with
// an expected text fails. The name goes into the pattern unescaped and entities in the value are
// not decoded, so both should stay plain.
QString probe(const QString &dom, const QString &name)
{
    const QRegularExpression attribute(QStringLiteral("data-probe-%1=\"([^\"]*)\"").arg(name));
    return attribute.match(dom).captured(1);
}

} // namespace

// A generated page with a contact form, the pinned Bootstrap and jQuery, the form script and
// the form's handler, served by php -S and driven in headless Chromium; a stand-in answers for
// the reCAPTCHA service.
class TestFormChromium : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs initTestCase once before the tests and cleanupTestCase once after them; a slot
    // ending in _data supplies the rows for the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void formChecksThenPosts_data();
    void formChecksThenPosts();
    void failedSendReadsAsASentence_data();
    void failedSendReadsAsASentence();
    void mailIsLabelledInThePageLanguage_data();
    void mailIsLabelledInThePageLanguage();

private:
    // Kept out of the slots so that QtTest does not run it as a test. It reports failure through
    // its result and why, which the calling test turns into a failed check.
    bool buildMailingSite(QString *why);

    // Holds the project copies, the published sites and the mailbox. It is declared first, so it
    // is destroyed last, after the projects and servers that work in its folders.
    QTemporaryDir mScratch;
    std::unique_ptr<Project> mProject;
    // Root folder of the published site. File names are appended to it directly, so it has to end
    // with a slash.
    QString mRoot;
    // Records the requests it gets, across all rows and tests; formChecksThenPosts therefore
    // compares counts taken before and after.
    RecaptchaStandIn mService;
    // Serves the first site with PHP's ordinary mail setting, for the reCAPTCHA form and for the
    // form without an address.
    PhpPeer mServer;
    // Serves the same site with a mail command that always fails.
    PhpPeer mFailingMail;
    ChromiumPeer mChromium;
    // A French and English site whose French pages show the web messages in English; its mail
    // goes to files in mMailbox.
    std::unique_ptr<Project> mMailingProject;
    // Started by buildMailingSite, so it runs only once the mail test has begun.
    PhpPeer mMailingServer;
    // Set by buildMailingSite; the mail test must call that before listing the folder.
    QString mMailbox;
};

void TestFormChromium::initTestCase()
{
    // Sends the standard settings and data locations to test folders, so opening a project does
    // not touch the user's own. It has to come before anything that looks those locations up.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mScratch.isValid());
    QString why;
    // A machine without a usable Chromium fails the test here, with the reason, instead of timing
    // out later.
    QVERIFY2(mChromium.isAvailable(&why), qPrintable(why));
    // Also provides the variable convert, which is passed to prepareSiteProject below.
    SL_REQUIRE_PROGRAM(convert, "convert");
    QVERIFY2(mService.start(&why), qPrintable(why));
    // In this script render returns 7, and getResponse gives token-good only when it is handed 7.
    // The token thus reaches the handler only if the form script keeps the widget number and
    // passes it back.
    QVERIFY(mService.setScript(StandInScript));
    // Must come before the pages and handlers are generated: the home page is checked below for
    // this origin in its script address.
    RecaptchaService::setOrigin(mService.origin());

    const QString webResources = TestSupport::programDataDir() + QStringLiteral("web_resources");
    // Checks the built web assets up front, so that an incomplete build is reported with the path
    // it lacks rather than as a form that does not respond in the browser.
    for (const char *file : {"all/sl_bootstrap/css/bootstrap.min.css", "all/sl_bootstrap/js/jquery.min.js",
                             "all/sl_js/sl_form.js", "all/sl_php/phpmailer/src/PHPMailer.php"}) {
        const QString path = webResources + QLatin1Char('/') + QLatin1String(file);
        QVERIFY2(QFileInfo::exists(path), qPrintable(QStringLiteral("web assets missing from the build's data folder "
                                                                    "(npm ci, then build sitelune_web_assets): ")
                                                     + path));
    }

    const QString folder = mScratch.filePath(QStringLiteral("site"));
    // The tests save a new home page into the project, so they work on a copy of the fixture in
    // the scratch folder.
    QVERIFY(prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"), folder,
                               convert));
    mProject = std::make_unique<Project>();
    QVERIFY(mProject->openProject(folder, true));
    DataCompContactForm form;
    fillForm(&form);
    QVERIFY(placeFormOnHome(mProject.get(), &form));
    // The home page has just been rewritten through a separate Page object; clearing the cache
    // before generation keeps the pass from working with a state taken before that.
    mProject->clearSnapshotCache();

    // One context serves the page pass and the three handlers below, so all of them land under the
    // same root and one server can offer them together.
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mScratch.filePath(QStringLiteral("published/")));
    QVERIFY(runSitePass(context, webResources) > 0);
    // The handler is generated from the form itself, in addition to the page pass. Only the first
    // form stands on a page; the two below exist just as handlers, reached when a probe script
    // changes the form's action.
    EntityFormulary handler(&form, mProject->langs());
    QVERIFY(handler.synchronize(&context));
    // The same form mailing its owner, for the server below whose mail command fails.
    DataCompContactForm mailing;
    // The copy keeps the same items in the same order, so the form shown on the page can post to
    // this handler with unchanged field names. reCAPTCHA is turned off so that a refusal can come
    // only from the mail, not from the token check.
    mailing.copyFrom(&form);
    mailing.form()->setUseRecaptcha(false);
    mailing.form()->email()->setKey(QStringLiteral("owner@example.test"));
    mailing.advancedOptions()->setSendEmail(true);
    // copyFrom brings the identifier along too; without a new one this handler would be written
    // over the first.
    QDomDocument dump;
    QVERIFY(dump.setContent(mailing.toString(QStringLiteral("dump"))));
    dump.documentElement().firstChildElement(QStringLiteral("unid_comp")).setAttribute(QStringLiteral("val"),
                                                                                       QStringLiteral("chromiumform2"));
    QVERIFY(mailing.fromString(dump.toString(), QStringLiteral("dump")));
    EntityFormulary failing(&mailing, mProject->langs());
    QVERIFY(failing.synchronize(&context));
    // The same again with no address, in a site that has none either.
    DataCompContactForm addressless;
    // Copied from the mailing form, so sending stays on and reCAPTCHA off, and only the address is
    // taken away.
    addressless.copyFrom(&mailing);
    addressless.form()->email()->setKey(QString());
    QVERIFY(dump.setContent(addressless.toString(QStringLiteral("dump"))));
    dump.documentElement().firstChildElement(QStringLiteral("unid_comp")).setAttribute(QStringLiteral("val"),
                                                                                       QStringLiteral("chromiumform3"));
    QVERIFY(addressless.fromString(dump.toString(), QStringLiteral("dump")));
    // Guards the fixture: if the site project gained an address to fall back on, the form would
    // have a recipient and the test of the form without address would prove nothing.
    QVERIFY(addressless.lacksRecipient(mProject.get()));
    EntityFormulary noAddress(&addressless, mProject->langs());
    QVERIFY(noAddress.synchronize(&context));
    mRoot = context.rootPath();

    const QByteArray home = TestSupport::readFile(mRoot + QStringLiteral("index.html"));
    QVERIFY(home.contains("sl-form-" + Identifier.toLatin1()));
    QVERIFY(home.contains((mService.origin() + QStringLiteral("/recaptcha/api.js?render=explicit")).toLatin1()));
    // The probe goes into a copy under another name; index.html stays as generated for the
    // screenshot and for the copies made below.
    QByteArray probed = home;
    probed.replace("</body>", QByteArray(ProbeScript) + "</body>");
    QVERIFY(TestSupport::writeFile(mRoot + QStringLiteral("form_probe.html"), probed));
    for (const QString &page : {QStringLiteral("index.html"), QStringLiteral("index_en.html")}) {
        // Inside this loop failing and addressless are the bytes of pages and hide the handler and
        // the form of the same names above.
        QByteArray failing = TestSupport::readFile(mRoot + page);
        QVERIFY2(failing.contains("</body>"), qPrintable(page));
        // Copied before the script is inserted, so that each page ends up with one probe only.
        QByteArray addressless = failing;
        failing.replace("</body>", QByteArray(FailureProbeScript) + "</body>");
        QVERIFY(TestSupport::writeFile(mRoot + QStringLiteral("failing_") + page, failing));
        // The same script with the handler's folder changed, so its action becomes
        // sl_php/comp/chromiumform3/form_post.php.
        addressless.replace("</body>",
                            QByteArray(FailureProbeScript).replace("chromiumform2", "chromiumform3") + "</body>");
        QVERIFY(TestSupport::writeFile(mRoot + QStringLiteral("noaddress_") + page, addressless));
    }
    QVERIFY2(mServer.start(mRoot, &why), qPrintable(why));
    // Both servers offer the same folder and differ only in the mail command. /bin/false exits
    // with an error without reading the message, which PHP reports as a failed send.
    QVERIFY2(mFailingMail.start(mRoot, &why, QString(), {QStringLiteral("sendmail_path=/bin/false")}), qPrintable(why));
}

// The servers are stopped first, as they serve folders that disappear with mScratch.
void TestFormChromium::cleanupTestCase()
{
    mServer.stop();
    mFailingMail.stop();
    mMailingServer.stop();
    mProject.reset();
    mMailingProject.reset();
    // The origin is set on the class, not on an object of this test, so it would outlast the test
    // if it were not put back.
    RecaptchaService::setOrigin(QString());
}

// A wide and a narrow window, as the last checks are about layout. Both rows expect the same
// behaviour from the form.
void TestFormChromium::formChecksThenPosts_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("desktop 1200") << 1200;
    QTest::newRow("phone 375") << 375;
}

void TestFormChromium::formChecksThenPosts()
{
    QFETCH(int, width);
    // Counts the token checks already recorded, since the service keeps those of earlier rows.
    // Each comparison adds 0 or 1. In a full run the count is 0 at width 1200 and 1 at width 375,
    // so the totals expected at the end are 1 and 2.
    const int verifications = [this] {
        int count = 0;
        for (const QJsonObject &request : mService.requests())
            count += request.value(QStringLiteral("uri")).toString() == QLatin1String("/recaptcha/api/siteverify");
        return count;
    }();

    // For a person to look at: the form as the visitor first sees it.
    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/formchromium-%1.png").arg(width);
    QString why;
    // Taken from index.html, which has no probe, so it neither fills nor sends the form.
    QVERIFY2(mChromium.screenshot(mServer.url(QStringLiteral("index.html")), QSize(width, 1100), shot, 3000, &why),
             qPrintable(why));
    qInfo().noquote() << "screenshot:" << shot;

    const QString url = mServer.url(QStringLiteral("form_probe.html"));
    const TestSupport::ProcessResult result = mChromium.dumpDom(url, QSize(width, 900), 10000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    // The script writes done last. Once it is there, the notes checked below have been made, and
    // an unexpected value is a real finding rather than a run cut short.
    QVERIFY2(probe(dom, QStringLiteral("done")) == QLatin1String("true"), result.err.constData());
    // Anything left in the browser's console, such as a script error, fails the test even if the
    // form seems to work.
    const QStringList console = TestSupport::chromiumConsoleLines(result.err);
    QVERIFY2(console.isEmpty(), qPrintable(console.join(QLatin1Char('\n'))));

    // The form script renders the widget with the form's public key once the service's script
    // has loaded.
    QCOMPARE(probe(dom, QStringLiteral("widget")), QStringLiteral("6Lc-public"));
    // Empty, the browser holds the form back: every mandatory field is named, nothing is sent.
    QCOMPARE(probe(dom, QStringLiteral("empty-valid")), QStringLiteral("false"));
    // The names come in page order. mail_field_2 is absent because an optional field is valid when
    // empty, and the heading has no input to name.
    QCOMPARE(probe(dom, QStringLiteral("empty-invalid")),
             QStringLiteral("firstname_field_1,field_3,field_4,field_5"));
    // Counted half a second after the script asked for the empty form to be submitted.
    QCOMPARE(probe(dom, QStringLiteral("empty-result")), QStringLiteral("0"));
    // By now the mandatory fields are filled, so the wrong address is the only thing left to
    // object to.
    QCOMPARE(probe(dom, QStringLiteral("bad-mail-invalid")), QStringLiteral("mail_field_2"));
    QCOMPARE(probe(dom, QStringLiteral("filled-valid")), QStringLiteral("true"));

    // Filled, it is posted to its handler, which checks the widget's answer with the service.
    QVERIFY2(probe(dom, QStringLiteral("result-class")).contains(QStringLiteral("alert-success")),
             qPrintable(probe(dom, QStringLiteral("result-class")) + QLatin1Char(' ') + probe(dom, QStringLiteral("result-text"))));
    QCOMPARE(probe(dom, QStringLiteral("result-text")), QStringLiteral("Merci, \u00e0 bient\u00f4t !"));
    // After a successful send the script finds the first name empty again; after a failed one the
    // text stays, as failedSendReadsAsASentence checks.
    QCOMPARE(probe(dom, QStringLiteral("reset")), QStringLiteral("true"));
    // Goes through the whole list again, so requests from an earlier row are checked too; they
    // carry the same token and key.
    int checked = 0;
    for (const QJsonObject &request : mService.requests()) {
        if (request.value(QStringLiteral("uri")).toString() != QLatin1String("/recaptcha/api/siteverify"))
            continue;
        ++checked;
        // The handler posts its data in the form of a URL query, which QUrlQuery can take apart.
        const QUrlQuery body(request.value(QStringLiteral("body")).toString());
        QCOMPARE(body.queryItemValue(QStringLiteral("response")), QStringLiteral("token-good"));
        QCOMPARE(body.queryItemValue(QStringLiteral("secret")), QStringLiteral("6Lc-secret"));
    }
    // Exactly one more than before: the attempt with the empty form must not have reached the
    // service, and the filled one must have done so once.
    QCOMPARE(checked, verifications + 1);

    // The panel fits the window; the fields take the panel's width and the button its middle.
    QCOMPARE(probe(dom, QStringLiteral("panel-inside")), QStringLiteral("true"));
    // On failure the message lists the elements that reach beyond the right edge of the window, by
    // tag and class.
    QVERIFY2(probe(dom, QStringLiteral("page-fits")) == QLatin1String("true"), qPrintable(probe(dom, QStringLiteral("overflowing"))));
    QCOMPARE(probe(dom, QStringLiteral("button-centred")), QStringLiteral("true"));
    const QStringList widths = probe(dom, QStringLiteral("field-widths")).split(QLatin1Char(','));
    // The two line inputs, the list and the message; the check box is not among the elements
    // measured.
    QCOMPARE(widths.size(), 4);
    // A set of size 1 means that all four widths are equal. They must also exceed half the window:
    // more than 600 at width 1200, and more than 187 at 375, where the division drops the
    // remainder.
    QVERIFY2(QSet<QString>(widths.cbegin(), widths.cend()).size() == 1 && widths.first().toInt() > width / 2, qPrintable(widths.join(',')));

}

// Crosses the two page languages with the two causes of failure. The expected sentence depends on
// the language alone, so each one appears twice.
void TestFormChromium::failedSendReadsAsASentence_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("addressless");
    QTest::addColumn<QString>("expected");
    const QString french = QStringLiteral("D\u00e9sol\u00e9, votre message n'a pas pu \u00eatre envoy\u00e9. "
                                          "Merci de r\u00e9essayer plus tard.");
    const QString english = QStringLiteral("Sorry, your message could not be sent. Please try again later.");
    QTest::newRow("French page") << QStringLiteral("index.html") << false << french;
    QTest::newRow("English page") << QStringLiteral("index_en.html") << false << english;
    QTest::newRow("French page, form without address") << QStringLiteral("index.html") << true << french;
    QTest::newRow("English page, form without address") << QStringLiteral("index_en.html") << true << english;
}

// The handler answers a failed send, or a form that has no address to send to, with no text of
// its own: the visitor reads the form's failure sentence in the page's language, and keeps what
// was typed.
void TestFormChromium::failedSendReadsAsASentence()
{
    QFETCH(QString, page);
    QFETCH(bool, addressless);
    QFETCH(QString, expected);
    // The page without address goes to the server with the ordinary mail setting, so its failure
    // must come from the lacking address and not from the failing command.
    const QString url = addressless ? mServer.url(QStringLiteral("noaddress_") + page)
                                    : mFailingMail.url(QStringLiteral("failing_") + page);
    const TestSupport::ProcessResult result = mChromium.dumpDom(url, QSize(1200, 900), 10000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    const QStringList console = TestSupport::chromiumConsoleLines(result.err);
    // The message shows the console and the first 300 characters from the body tag on, where the
    // probe attributes stand. Unlike in formChecksThenPosts, console lines alone do not fail this
    // test.
    QVERIFY2(probe(dom, QStringLiteral("done")) == QLatin1String("true"),
             qPrintable(console.join(QLatin1Char('\n')) + dom.mid(dom.indexOf(QStringLiteral("<body")), 300)));
    QVERIFY2(probe(dom, QStringLiteral("result-class")).contains(QStringLiteral("alert-danger")),
             qPrintable(probe(dom, QStringLiteral("result-class"))));
    QCOMPARE(probe(dom, QStringLiteral("result-text")), expected);
    // Hello is what the script typed into the message field before sending.
    QCOMPARE(probe(dom, QStringLiteral("kept")), QStringLiteral("Hello"));
}

// Builds the second site from a fresh copy of the fixture: changes its language settings, places
// the mailing form, generates pages and handler, adds the probes and starts a server whose mail
// ends up in files. On failure it returns false with the step named in why.
bool TestFormChromium::buildMailingSite(QString *why)
{
    // The first row builds the site; the next one finds the project open and uses the same site,
    // server and mailbox.
    if (mMailingProject)
        return true;
    const QString convert = TestSupport::findProgram(QStringLiteral("convert"));
    const QString folder = mScratch.filePath(QStringLiteral("mailing"));
    if (!prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"), folder,
                            convert)) {
        *why = QStringLiteral("cannot copy the site project");
        return false;
    }
    const QString projectFile = folder + QStringLiteral("/project.xml");
    QByteArray projectXml = TestSupport::readFile(projectFile);
    // Gives the French pages English web messages, which separates the language of the page from
    // that of the messages. The text must match to the last space, and if it does not, replace
    // changes nothing and reports nothing; the webMessagesLang check after opening catches that.
    projectXml.replace("<i2n_code val=\"fr\"/>\n                <lng_webmessages val=\"fr\"/>",
                       "<i2n_code val=\"fr\"/>\n                <lng_webmessages val=\"en\"/>");
    if (!TestSupport::writeFile(projectFile, projectXml)) {
        *why = QStringLiteral("cannot write the project");
        return false;
    }
    mMailingProject = std::make_unique<Project>();
    // The setting is asked for only if the project opened, as the second operand is evaluated only
    // when the first is false.
    if (!mMailingProject->openProject(folder, true)
        || mMailingProject->localizationProperties()->webMessagesLang(QStringLiteral("fr")) != QLatin1String("en")) {
        *why = QStringLiteral("cannot open the project with English web messages on its French pages");
        return false;
    }
    DataCompContactForm form;
    fillMailingForm(&form);
    if (!placeFormOnHome(mMailingProject.get(), &form)) {
        *why = QStringLiteral("cannot place the form");
        return false;
    }
    mMailingProject->clearSnapshotCache();

    SynchronizationContext context(mMailingProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    // A folder apart from the first site's, so the two publications do not mix.
    context.setLocalPublicationSettings(true, mScratch.filePath(QStringLiteral("mailing_published/")));
    const QString webResources = TestSupport::programDataDir() + QStringLiteral("web_resources");
    EntityFormulary handler(&form, mMailingProject->langs());
    // The pages are generated first and the handler only if that worked, both in the same context.
    if (runSitePass(context, webResources) <= 0 || !handler.synchronize(&context)) {
        *why = QStringLiteral("cannot generate the site");
        return false;
    }
    const QString root = context.rootPath();
    for (const QString &page : {QStringLiteral("index.html"), QStringLiteral("index_en.html")}) {
        QByteArray probed = TestSupport::readFile(root + page);
        probed.replace("</body>", QByteArray(MailProbeScript) + "</body>");
        if (!TestSupport::writeFile(root + QStringLiteral("mail_") + page, probed)) {
            *why = QStringLiteral("cannot write the probe page");
            return false;
        }
    }
    // PHP's mail() hands each message to this command, which keeps it in a file of its own.
    mMailbox = mScratch.filePath(QStringLiteral("mailbox"));
    // The script copies its standard input, the message, to a file. The shell puts its process
    // number in place of $$, so a run that writes mail-4711.eml leaves the files of other runs
    // alone.
    const QString sendmail = mScratch.filePath(QStringLiteral("sendmail.sh"));
    // The mailbox has to exist before the script writes into it, and the script needs the execute
    // permission for PHP to start it.
    if (!QDir().mkpath(mMailbox)
        || !TestSupport::writeFile(sendmail, "#!/bin/sh\ncat > \"" + mMailbox.toUtf8() + "/mail-$$.eml\"\n")
        || !QFile::setPermissions(sendmail, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        *why = QStringLiteral("cannot write the mail command");
        return false;
    }
    // The setting applies to this server alone; if the start fails, why is filled by it.
    return mMailingServer.start(root, why, QString(), {QStringLiteral("sendmail_path=") + sendmail});
}

// Each expected text is a label, the typed value, and an empty line before the next label. On the
// French page the labels must be French although its web messages are English: a handler that took
// them from the message language would write First name instead of Prenom.
void TestFormChromium::mailIsLabelledInThePageLanguage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("labels");
    QTest::newRow("French page, English web messages") << QStringLiteral("index.html")
                                                       << QByteArray("Prenom\nAda\n\nVotre message\nHello\n");
    QTest::newRow("English page") << QStringLiteral("index_en.html") << QByteArray("First name\nAda\n\nYour message\nHello\n");
}

// A visitor sends the form from a page in headless Chromium; its handler, run by php -S, mails
// the values under the labels of the page's language, whatever the language of the web messages.
void TestFormChromium::mailIsLabelledInThePageLanguage()
{
    QFETCH(QString, page);
    QFETCH(QByteArray, labels);
    QString why;
    QVERIFY2(buildMailingSite(&why), qPrintable(why));
    // Listed after the site is built, because mMailbox is set there, and before the page is
    // opened. The files of earlier rows can then be told from the new one.
    const QStringList before = QDir(mMailbox).entryList(QDir::Files);

    const TestSupport::ProcessResult result =
        mChromium.dumpDom(mMailingServer.url(QStringLiteral("mail_") + page), QSize(1200, 900), 10000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    QVERIFY2(probe(dom, QStringLiteral("done")) == QLatin1String("true"), result.err.constData());
    QVERIFY2(probe(dom, QStringLiteral("result-class")).contains(QStringLiteral("alert-success")),
             qPrintable(probe(dom, QStringLiteral("result-class"))));

    // In a full run the first row finds 0 files before and 1 after. The second finds 1 before and
    // 2 after, which leaves 1 once the old name is removed.
    QStringList mails = QDir(mMailbox).entryList(QDir::Files);
    for (const QString &old : before)
        mails.removeOne(old);
    // Must stay ahead of the reading below: first() needs a list that is not empty.
    QCOMPARE(mails.size(), 1);
    QByteArray mail = TestSupport::readFile(mMailbox + QLatin1Char('/') + mails.first());
    // With line ends made uniform, the first empty line marks the end of the mail's headers, and
    // adding 2 skips the two line feeds found there.
    mail.replace("\r\n", "\n");
    const QByteArray body = mail.mid(mail.indexOf("\n\n") + 2);
    // Only the start of the body is compared, so the handler may add text after the fields.
    QVERIFY2(body.startsWith(labels), body.constData());
}

// A class with Q_OBJECT declared in a source file needs its moc output included in that same file,
// as done below; without it the test would not link.
QTEST_MAIN(TestFormChromium)
#include "tst_formchromium.moc"
