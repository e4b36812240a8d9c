/*
 * Builds contact forms in memory, writes them as HTML and CSS, and compares the result with
 * literal strings, golden files or queries on a published page. Most tests go through write(),
 * where a screen number selects the editor and -1 selects site generation. Two of them also read
 * the text of the generated handler, because page and handler must agree on field names. Three
 * small projects, opened once in initTestCase(), give the languages and web messages that the
 * tests share. The last test publishes a copied project instead, and changes the global message
 * table before it restores it.
 */
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/EntityFormulary.h"
#include "src/Components/Form/FormAdvancedOptions.h"
#include "src/Components/Form/FormCheckBoxObjectItem.h"
#include "src/Components/Form/FormComboBoxObjectItem.h"
#include "src/Components/Form/FormFileUploadObjectItem.h"
#include "src/Components/Form/FormLabelObjectItem.h"
#include "src/Components/Form/FormLineEditObjectItem.h"
#include "src/Components/Form/FormTextAreaObjectItem.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/Components/Form/LocalizedDataContactForm.h"
#include "src/Components/Form/LocalizedFormComboBoxItemData.h"
#include "src/Components/Form/LocalizedFormCommonItemData.h"
#include "src/Components/Form/RecaptchaService.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/DataPageLayout.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "SynchroTestDriver.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QSharedPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace SynchroTestDriver;

using FieldPointer = QSharedPointer<FormCommonObjectItem>;
// Lets a field travel as a column of a test table, which needs a registered metatype. The macro
// has to stand at global scope, so the alias is declared before the anonymous namespace opens.
Q_DECLARE_METATYPE(FieldPointer)

namespace {

const QString PageBeingWritten = QStringLiteral("pages/home.xml");

// The project of a scratch folder with these site languages (each its own web messages).
std::unique_ptr<Project> projectWith(const QTemporaryDir &scratch, const QStringList &langs)
{
    // The joined languages name the folder, for example "de-fr-en", so several projects can share
    // one scratch directory. The final slash matters, as the paths below are made by plain
    // concatenation.
    const QString folder = scratch.path() + QLatin1Char('/') + langs.join(QLatin1Char('-')) + QLatin1Char('/');
    // Creates the project folder along with the pages folder, so the project file can be written
    // into it afterwards.
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    QString definitions;
    for (const QString &lang : langs) {
        // Both places hold %1, so one argument fills the two of them: "fr" becomes the code of the
        // site language and also the code of its web messages.
        definitions += QStringLiteral("<OBJECT class=\"ProjectLocalizationItem\"><i2n_code val=\"%1\"/>"
                                      "<lng_webmessages val=\"%1\"/></OBJECT>\n")
                           .arg(lang);
    }
    // The first argument is "true" only for more than one language, so {"en"} gives a project that
    // is not multilingual. The two-argument form of arg() replaces both markers in one pass, so
    // the inserted definitions are not searched for markers again.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT_MOBJECT class=\"Project\">\n"
                                       "<i2n_properties>\n<multilang_enabled val=\"%1\"/>\n<lang_definitions>\n%2"
                                       "</lang_definitions>\n</i2n_properties>\n</ROOT_MOBJECT>\n")
                            .arg(langs.size() > 1 ? QStringLiteral("true") : QStringLiteral("false"), definitions);
    // Both failures return null instead of asserting, since a helper that returns a value cannot
    // use QVERIFY. initTestCase() checks the three pointers.
    if (!TestSupport::writeFile(folder + Project::projectFileName(), xml.toUtf8()))
        return nullptr;
    auto project = std::make_unique<Project>();
    if (!project->openProject(folder, false))
        return nullptr;
    return project;
}

// Makes a field of any kind with one label per language of the map; without an argument it is
// labelled "Name" in English and nothing in other languages. The pointer comes back raw, and the
// callers put it in a FieldPointer or append it to a form.
template <typename Field>
Field *field(const QMap<QString, QString> &labels = {{QStringLiteral("en"), QStringLiteral("Name")}})
{
    auto *item = new Field;
    // The record is used without a null check, so the lookup with true has to deliver one even for
    // a field that was just created.
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        static_cast<LocalizedFormCommonItemData *>(item->getLangData(it.key(), true))->setLabel(it.value());
    return item;
}

// The default of 512 characters is the maxlength=512 seen in most expected strings, so changing it
// here breaks those rows.
FormLineEditObjectItem *lineEdit(const QString &type, bool mandatory = false, int maxChar = 512)
{
    auto *item = field<FormLineEditObjectItem>();
    item->setTypeField(type);
    item->setMandatory(mandatory);
    item->setMaxChar(maxChar);
    return item;
}

// A line edit whose kind a page file spoiled.
FormLineEditObjectItem *spoiledLineEdit(const QString &type)
{
    // The smart pointer deletes the field when the reload below fails; release() gives it up only
    // after fromString() succeeded.
    std::unique_ptr<FormLineEditObjectItem> item(lineEdit(QString()));
    QDomDocument doc;
    // The field is saved as XML, its type_ln_field value is replaced, and the XML is loaded into
    // the same field. That brings in a kind by the route of a page file and not through
    // setTypeField(). Both calls must use the same tag name, here "dump".
    doc.setContent(item->toString(QStringLiteral("dump")));
    doc.documentElement().firstChildElement(QStringLiteral("type_ln_field")).setAttribute(QStringLiteral("val"), type);
    return item->fromString(doc.toString(), QStringLiteral("dump")) ? item.release() : nullptr;
}

// A list labelled "Colour" in English with the entries of each language.
FormComboBoxObjectItem *list(const QMap<QString, QString> &values, bool mandatory = false)
{
    auto *item = new FormComboBoxObjectItem;
    item->setMandatory(mandatory);
    // Only English gets a label, so a list shown in another language has "&nbsp;" as its first
    // option. The call also creates an English record when the map of values is empty.
    static_cast<LocalizedFormCommonItemData *>(item->getLangData(QStringLiteral("en"), true))->setLabel(QStringLiteral("Colour"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        static_cast<LocalizedFormComboBoxItemData *>(item->getLangData(it.key(), true))->setValues(it.value());
    return item;
}

// Outputs are compared with fixed identifiers: both come from the page file.
void setIdentifiers(DataCompContactForm *form, const QString &elementId, const QString &unid)
{
    // The whole form is saved and loaded again, not just the two identifiers, so what is written
    // afterwards also depends on its fields surviving that round trip.
    QDomDocument doc;
    // A failing QVERIFY leaves only this helper. The calling test is marked as failed but
    // continues with the identifiers the form had.
    QVERIFY(doc.setContent(form->toString(QStringLiteral("dump"))));
    doc.documentElement().firstChildElement(QStringLiteral("sl_id")).setAttribute(QStringLiteral("val"), elementId);
    doc.documentElement().firstChildElement(QStringLiteral("unid_comp")).setAttribute(QStringLiteral("val"), unid);
    QVERIFY(form->fromString(doc.toString(), QStringLiteral("dump")));
}

struct Written
{
    QString html;
    QString css;
    // File, placement and, for scripts, "async defer" when both are set; in declaration order.
    QStringList files;
};

QString describe(const WebResource &resource)
{
    // Gives for example "sl_js/sl_form.js:1". A resource with just one of the two flags gets no
    // suffix, so it reads like one with neither.
    return resource.file + QLatin1Char(':') + QString::number(resource.placement)
           + (resource.async && resource.defer ? QStringLiteral(":async defer") : QString());
}

// Site generation (screen -1) writes for the page being written; the editor one screen.
Written write(DataCompContactForm *form, Project *project, int screen, const QString &lang = QStringLiteral("en"))
{
    Written out;
    // In the editor branch the context itself lists the files it used. During generation they are
    // collected per page, so the other branch reads them from the page context.
    if (screen >= 0) {
        CompHtmlWriterContext context(form, project, screen, lang, PageBeingWritten);
        form->writeComponent(&context);
        out.html = context.html;
        out.css = context.css;
        for (const WebResource &resource : context.usedWebResources())
            out.files << describe(resource);
        return out;
    }
    // The page context carries the language and the page key, and has to be attached to the run
    // before the writer context is built from that run. It is passed by address, so it must stay
    // alive until its resources have been read.
    SynchronizationContext run(project);
    run.setMode(SynchronizationContext::PublicationMode);
    PageSynchroContext page;
    page.lang = lang;
    page.pageKey = PageBeingWritten;
    run.setPageSynchroContext(&page);
    CompHtmlWriterContext context(form, &run);
    form->writeComponent(&context);
    out.html = context.html;
    out.css = context.css;
    for (const WebResource &resource : page.webResources())
        out.files << describe(resource);
    return out;
}

// Byte for byte; a difference leaves the written text beside the test to compare.
bool sameAsGolden(const QString &actual, const QString &name, QString *why)
{
    // The comparison is on UTF-8 bytes, so line endings and a final line feed count. On a match
    // nothing is written and the reason is left untouched.
    const QString path = TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("formoutput/") + name;
    if (TestSupport::readFile(path) == actual.toUtf8())
        return true;
    // The differing text goes next to the test program under a prefixed name, so a failing run
    // never overwrites the golden file.
    const QString written = QCoreApplication::applicationDirPath() + QStringLiteral("/formoutput-") + name;
    TestSupport::writeFile(written, actual.toUtf8());
    *why = QStringLiteral("differs from %1; this run wrote %2").arg(path, written);
    return false;
}

// The form of the golden files: a heading, names, an e-mail, a list, a message, a check box and
// an upload, in English and French; reCAPTCHA on.
void fillGoldenForm(DataCompContactForm *form)
{
    // The texts are given as UTF-8 bytes, which keeps the accented letters independent of the
    // encoding the source is compiled with.
    const auto both = [](const char *en, const char *fr) {
        return QMap<QString, QString>{{QStringLiteral("en"), QString::fromUtf8(en)}, {QStringLiteral("fr"), QString::fromUtf8(fr)}};
    };
    // The order of the items is part of the golden files, because a control is named after its
    // position and the heading counts too. The heading is 0, the first name 1, the e-mail 2, the
    // list 3, the message 4, the check box 5 and the upload 6.
    FormularyObject *items = form->form();
    // The literal is split after \x89 because a hexadecimal escape takes every hex digit that
    // follows, and the "c" of the next part is one. "Pr\xc3\xa9nom" needs no split, as "n" is not
    // a hex digit.
    items->appendItem(field<FormLabelObjectItem>(both("Write to us", "\xc3\x89"
                                                                     "crivez-nous")));
    auto *first = field<FormLineEditObjectItem>(both("First name", "Pr\xc3\xa9nom"));
    first->setTypeField(QStringLiteral("firstname"));
    first->setMandatory(true);
    items->appendItem(first);
    auto *mail = field<FormLineEditObjectItem>(both("E-mail", "Courriel"));
    mail->setTypeField(QStringLiteral("mail"));
    items->appendItem(mail);
    // The entries are separated by a comma and by a line feed, giving three: Red with the value r,
    // Blue and Green. They exist in English only, so the French page depends on the fallback
    // between languages.
    items->appendItem(list({{QStringLiteral("en"), QStringLiteral("Red|r, Blue\nGreen")}}, true));
    auto *message = field<FormTextAreaObjectItem>(both("Your message", "Votre message"));
    message->setMaxChar(2000);
    items->appendItem(message);
    auto *consent = field<FormCheckBoxObjectItem>(both("I agree", "J'accepte"));
    consent->setMandatory(true);
    items->appendItem(consent);
    // Split for the same reason as the heading: the "c" of "ce" would otherwise be read as part of
    // the escape \xa8.
    items->appendItem(field<FormFileUploadObjectItem>(both("Attachment", "Pi\xc3\xa8" "ce jointe")));
    items->setUseRecaptcha(true);
    items->setRecaptchaPublicKey(QStringLiteral(" 6Lc-public-key "));
    items->setRecaptchaSecretKey(QStringLiteral("6Lc-secret-key"));
    // Only English gets form data of its own. French has labels but no such record, which is what
    // the French golden file covers.
    static_cast<LocalizedDataContactForm *>(form->getOrCreateLangData(QStringLiteral("en"), true))
        ->setSuccessMessage(QStringLiteral("Thanks, we <b>read</b> everything."));
}

int countOf(const QString &text, const QString &part)
{
    return text.count(part);
}

// The names of the controls of the page, in order.
QStringList controlNames(const QString &html)
{
    // The match cannot leave the tag, since [^>]* stops at its end. The blank before name= keeps
    // attributes such as data-name= out. Buttons are not matched, so the result holds inputs,
    // lists and text areas only.
    static const QRegularExpression named(QStringLiteral("<(?:input|select|textarea)[^>]* name=\"([^\"]*)\""));
    QStringList names;
    QRegularExpressionMatchIterator it = named.globalMatch(html);
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

} // namespace

// Qt Test runs initTestCase() first and then the test slots in the order of declaration; a slot
// ending in _data fills the table for the slot of the same name. The test that replaces the global
// web messages comes last.
class TestFormOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void fieldHtml_data();
    void fieldHtml();
    void headingShiftsTheNamesOfPageAndHandler();
    void goldenForms_data();
    void goldenForms();
    void goldenRules_data();
    void goldenRules();
    void declaredFiles_data();
    void declaredFiles();
    void recaptchaWidget_data();
    void recaptchaWidget();
    void customAction_data();
    void customAction();
    void successMessage_data();
    void successMessage();
    void hostileValuesStayText();

private:
    // Declared before the projects so that it is destroyed after them: members go in reverse
    // order, and the folder must not vanish while a project opened in it still exists.
    QTemporaryDir mScratch;
    std::unique_ptr<Project> mEnglish;
    std::unique_ptr<Project> mThreeWithEnglish;
    std::unique_ptr<Project> mThreeWithoutEnglish;
};

void TestFormOutput::initTestCase()
{
    // Redirects the standard writable locations to test directories, away from the user's own
    // settings. It has to come before anything that may look up such a path, hence before the
    // projects are opened.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mScratch.isValid());
    mEnglish = projectWith(mScratch, {QStringLiteral("en")});
    mThreeWithEnglish = projectWith(mScratch, {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("en")});
    mThreeWithoutEnglish = projectWith(mScratch, {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("it")});
    QVERIFY(mEnglish && mThreeWithEnglish && mThreeWithoutEnglish);
    // Confirms that the web messages are available before outputs containing them are compared.
    // Without this, missing messages would show up as many unrelated differences.
    QCOMPARE(LocalizedMessage::translate(QStringLiteral("label button Send form"), QStringLiteral("en")), QStringLiteral("Send"));
}

// Each row gives one field, its position, the page language and the exact HTML expected. Blanks,
// tabs and the order of attributes are all part of the comparison.
void TestFormOutput::fieldHtml_data()
{
    // The values of a row are streamed in the order in which the columns are added, with matching
    // types, so a new column has to be added to every row too.
    QTest::addColumn<FieldPointer>("field");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("lang");
    // Languages of the site: "en" alone, "de fr en" or "de fr it".
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("html");

    QTest::newRow("plain text, two blanks before the placeholder")
        << FieldPointer(lineEdit(QString())) << 0 << "en" << 0
        << "<input id=\"field_0\" name=\"field_0\" class=\"form-control\" type=\"text\"  placeholder=\"Name\" maxlength=512 >";
    // The kind is put in front of both id and name, so phone at position 1 gives phone_field_1.
    // The input type remains "text" here, unlike mail, number and url, which have types of their
    // own.
    QTest::newRow("phone at 1")
        << FieldPointer(lineEdit(QStringLiteral("phone"))) << 1 << "en" << 0
        << "<input id=\"phone_field_1\" name=\"phone_field_1\" class=\"form-control\" type=\"text\"  placeholder=\"Name\" "
           "maxlength=512 >";
    QTest::newRow("mail at 4")
        << FieldPointer(lineEdit(QStringLiteral("mail"))) << 4 << "en" << 0
        << "<input id=\"mail_field_4\" name=\"mail_field_4\" class=\"form-control\" type=\"email\"  placeholder=\"Name\" "
           "maxlength=512 >";
    // A mandatory line edit gets a pattern besides "required". It asks for at least one character
    // that is not white space, where "required" alone would accept a value of blanks.
    QTest::newRow("number, mandatory, 20 characters")
        << FieldPointer(lineEdit(QStringLiteral("number"), true, 20)) << 0 << "en" << 0
        << "<input id=\"number_field_0\" name=\"number_field_0\" class=\"form-control\" type=\"number\"  placeholder=\"Name\" "
           "required pattern=\".*\\S+.*\" maxlength=20 >";
    QTest::newRow("url")
        << FieldPointer(lineEdit(QStringLiteral("url"))) << 2 << "en" << 0
        << "<input id=\"url_field_2\" name=\"url_field_2\" class=\"form-control\" type=\"url\"  placeholder=\"Name\" "
           "maxlength=512 >";
    // A kind that is not known is handled like an empty one: neither the name nor the type
    // attribute takes anything from it, and the expected text equals that of the first row.
    QTest::newRow("unknown kind from a page file")
        << FieldPointer(spoiledLineEdit(QStringLiteral("x\" y=\""))) << 0 << "en" << 0
        << "<input id=\"field_0\" name=\"field_0\" class=\"form-control\" type=\"text\"  placeholder=\"Name\" maxlength=512 >";
    // A missing label does not fall back to English: the field is labelled "Name" in English, yet
    // the French placeholder is empty.
    QTest::newRow("no record in the language")
        << FieldPointer(lineEdit(QString())) << 0 << "fr" << 0
        << "<input id=\"field_0\" name=\"field_0\" class=\"form-control\" type=\"text\"  placeholder=\"\" maxlength=512 >";

    // "Red|r, Blue" is cut at the comma. The bar then separates text from value, giving Red with
    // r. The second entry has no bar, so its text keeps the leading blank while its value is
    // trimmed to "Blue".
    QTest::newRow("list: bar, comma and blank")
        << FieldPointer(list({{QStringLiteral("en"), QStringLiteral("Red|r, Blue")}})) << 0 << "en" << 0
        << "<select id=\"field_0\" name=\"field_0\" class=\"form-control\" >\n"
           "\t\t\t\t\t\t<option selected value=\"\">Colour</option>\n"
           "\t\t\t\t\t\t<option value=\"r\">Red</option>\n"
           "\t\t\t\t\t\t<option value=\"Blue\"> Blue</option>\n"
           "\t\t\t\t\t</select>";
    // A bar at the very start separates nothing, so "|x" is both text and value. With several bars
    // the last one decides: "A|b|c" has the text "A|b" and the value "c". Quotes and angle
    // brackets come out as numeric character references.
    QTest::newRow("list: bar first, last bar counts, markup")
        << FieldPointer(list({{QStringLiteral("en"), QStringLiteral("|x\nA|b|c\n<i>|\"v\"")}})) << 3 << "en" << 0
        << "<select id=\"field_3\" name=\"field_3\" class=\"form-control\" >\n"
           "\t\t\t\t\t\t<option selected value=\"\">Colour</option>\n"
           "\t\t\t\t\t\t<option value=\"|x\">|x</option>\n"
           "\t\t\t\t\t\t<option value=\"c\">A|b</option>\n"
           "\t\t\t\t\t\t<option value=\"&#34;v&#34;\">&#60;i&#62;</option>\n"
           "\t\t\t\t\t</select>";
    // Here an English record exists because of the label, but its entries were never set, and one
    // entry "Choice 1" is expected. The next row has no record at all and gets only the empty
    // first option.
    QTest::newRow("mandatory list without entries: Choice 1")
        << FieldPointer(list({}, true)) << 0 << "en" << 0
        << "<select id=\"field_0\" name=\"field_0\" required class=\"form-control\" >\n"
           "\t\t\t\t\t\t<option selected value=\"\">Colour</option>\n"
           "\t\t\t\t\t\t<option value=\"Choice 1\">Choice 1</option>\n"
           "\t\t\t\t\t</select>";
    QTest::newRow("list without entries nor label")
        << FieldPointer(new FormComboBoxObjectItem) << 0 << "en" << 0
        << "<select id=\"field_0\" name=\"field_0\" class=\"form-control\" >\n"
           "\t\t\t\t\t\t<option selected value=\"\">&nbsp;</option>\n"
           "\t\t\t\t\t</select>";
    // The first option is "&nbsp;" because list() sets an English label only and these rows are
    // shown in German. The marker takes the options, whose text and value are equal.
    const QString fallback = QStringLiteral("<select id=\"field_0\" name=\"field_0\" class=\"form-control\" >\n"
                                            "\t\t\t\t\t\t<option selected value=\"\">&nbsp;</option>\n%1"
                                            "\t\t\t\t\t</select>");
    const auto options = [](const QStringList &values) {
        QString text;
        for (const QString &value : values)
            text += QStringLiteral("\t\t\t\t\t\t<option value=\"%1\">%1</option>\n").arg(value);
        return text;
    };
    // French and English have two entries each and German has none, so the count cannot decide and
    // English is taken.
    QTest::newRow("fallback: \"en\" wins a tie")
        << FieldPointer(list({{QStringLiteral("fr"), QStringLiteral("un,deux")}, {QStringLiteral("en"), QStringLiteral("one,two")}}))
        << 0 << "de" << 1 << fallback.arg(options({QStringLiteral("one"), QStringLiteral("two")}));
    // Three French entries against two English ones: the number of entries comes first, and the
    // preference for English only settles a tie.
    QTest::newRow("fallback: a longer list beats \"en\"")
        << FieldPointer(list({{QStringLiteral("fr"), QStringLiteral("un,deux,trois")}, {QStringLiteral("en"), QStringLiteral("one,two")}}))
        << 0 << "de" << 1 << fallback.arg(options({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")}));
    // English has the most entries, three, but this site has only German, French and Italian.
    // Languages outside the site do not take part, so Italian with two entries beats French with
    // one.
    QTest::newRow("fallback without \"en\": the longest")
        << FieldPointer(list({{QStringLiteral("fr"), QStringLiteral("un")}, {QStringLiteral("it"), QStringLiteral("uno,due")},
                              {QStringLiteral("en"), QStringLiteral("one,two,three")}}))
        << 0 << "de" << 2 << fallback.arg(options({QStringLiteral("uno"), QStringLiteral("due")}));
    // One entry in the language of the page is enough to stop the search, even though English has
    // two.
    QTest::newRow("no fallback when the language has entries")
        << FieldPointer(list({{QStringLiteral("de"), QStringLiteral("eins")}, {QStringLiteral("en"), QStringLiteral("one,two")}}))
        << 0 << "de" << 1 << fallback.arg(options({QStringLiteral("eins")}));

    // The line feed of the label becomes &#10; inside the placeholder, so the attribute stays on
    // one line. Unlike a line edit, a mandatory text area gets "required" without a pattern.
    auto *area = field<FormTextAreaObjectItem>({{QStringLiteral("en"), QStringLiteral("Say \"hi\"\nor <bye>")}});
    area->setMandatory(true);
    QTest::newRow("text area: quote and line feed in the label")
        << FieldPointer(area) << 5 << "en" << 0
        << "<textarea id=\"field_5\" class=\"form-control\" name=\"field_5\"  placeholder=\"Say &#34;hi&#34;&#10;or &#60;bye&#62;\" "
           "rows=\"7\" required maxlength=512 ></textarea>";
    // A heading has no control, so its position appears nowhere in its HTML; its label is written
    // as escaped text.
    QTest::newRow("heading")
        << FieldPointer(field<FormLabelObjectItem>({{QStringLiteral("en"), QStringLiteral("Tom & \"Jerry\"")}})) << 0 << "en" << 0
        << "<div class=\"header\">Tom &#38; &#34;Jerry&#34;</div>";
    auto *box = field<FormCheckBoxObjectItem>({{QStringLiteral("en"), QStringLiteral("I agree")}});
    box->setMandatory(true);
    QTest::newRow("mandatory check box at 3")
        << FieldPointer(box) << 3 << "en" << 0
        << "<div class=\"checkbox sl-checkbox\">\n\t<label>\n\t\t<input type=\"checkbox\" name=\"field_3\" required >\n"
           "\t\tI agree\n\t</label>\n</div>";
    QTest::newRow("check box")
        << FieldPointer(field<FormCheckBoxObjectItem>()) << 0 << "en" << 0
        << "<div class=\"checkbox sl-checkbox\">\n\t<label>\n\t\t<input type=\"checkbox\" name=\"field_0\">\n"
           "\t\tName\n\t</label>\n</div>";
    // The file input is called "file_source" wherever it stands, so the position 6 leaves no trace
    // in the expected text.
    QTest::newRow("upload")
        << FieldPointer(field<FormFileUploadObjectItem>()) << 6 << "en" << 0
        << QString::fromUtf8(
               "<div class=\"sl-upload-field\">\n"
               "\t<a class='btn btn-primary' href='javascript:;'>\n"
               "\t\tChoose File...\n"
               "\t\t<input type=\"file\" name=\"file_source\" size=\"40\">\n"
               "\t</a>\n"
               "\t&nbsp;\n"
               "\t<span class='label label-info' id=\"upload-file-info\"></span>\n"
               "\t<a href=\"#\" class=\"close fileupload-exists\" data-dismiss=\"fileupload\" style=\"float: none\">\xc3\x97</a>\n"
               "\t<div class=\"progress-bar\" role=\"progressbar\" aria-valuenow=\"70\" aria-valuemin=\"0\" aria-valuemax=\"100\" "
               "style=\"width:70%\">\n"
               "\t\t<span class=\"sr-only\">70% Complete</span>\n"
               "\t</div>\n"
               "</div>\n");
}

void TestFormOutput::fieldHtml()
{
    QFETCH(FieldPointer, field);
    QFETCH(int, position);
    QFETCH(QString, lang);
    QFETCH(int, site);
    QFETCH(QString, html);
    // The order has to follow the "site" column: 0 is English alone, 1 is German, French and
    // English, 2 is German, French and Italian.
    Project *projects[] = {mEnglish.get(), mThreeWithEnglish.get(), mThreeWithoutEnglish.get()};
    // The form only serves to build the context. The field is written directly and is never
    // appended, so the position comes from the row and not from a place in the form.
    DataCompContactForm form;
    CompHtmlWriterContext context(&form, projects[site], 2, lang, PageBeingWritten);
    QCOMPARE(field->html(&context, position), html);
}

// A line edit whose kind a page file spoiled, after a heading, in the page and in the handler.
void TestFormOutput::headingShiftsTheNamesOfPageAndHandler()
{
    DataCompContactForm form;
    // The positions are mail 0, heading 1, spoiled line edit 2 and list 3. The heading uses up
    // number 1 without producing a control, so the page goes from mail_field_0 to field_2.
    form.form()->appendItem(lineEdit(QStringLiteral("mail")));
    form.form()->appendItem(field<FormLabelObjectItem>());
    form.form()->appendItem(spoiledLineEdit(QStringLiteral("x\" y=\"")));
    form.form()->appendItem(list({{QStringLiteral("en"), QStringLiteral("a,b")}}));

    const QStringList expected = {QStringLiteral("mail_field_0"), QStringLiteral("field_2"), QStringLiteral("field_3")};
    QCOMPARE(controlNames(write(&form, mEnglish.get(), -1).html), expected);
    QCOMPARE(controlNames(write(&form, mEnglish.get(), 1).html), expected);

    // The handler reads the same names, and the heading's position stays empty.
    const QString handler = EntityFormulary(&form, {QStringLiteral("en")}).handlerText(false);
    QStringList posted;
    // Only lower-case letters, digits and underscores are accepted as a name. A name holding a
    // quote or a blank would therefore be missing from the list and fail the comparison.
    static const QRegularExpression read(QStringLiteral("slRetrievePostParameter\\('([a-z_0-9]+)'\\)\\);"));
    QRegularExpressionMatchIterator it = read.globalMatch(handler);
    while (it.hasNext())
        posted << it.next().captured(1);
    // The handler has one name more than the page: field_1 for the heading, which no control of
    // the page posts.
    QCOMPARE(posted, (QStringList{QStringLiteral("mail_field_0"), QStringLiteral("field_1"), QStringLiteral("field_2"),
                                  QStringLiteral("field_3")}));
    QVERIFY(!handler.contains(QStringLiteral("y=")));
}

void TestFormOutput::goldenForms_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("fields");

    // The screen is -1 for generation and a screen index for the editor. The golden files belong
    // to the form of fillGoldenForm(), except for the last row, which writes a form without items.
    QTest::newRow("site generation, English") << QStringLiteral("generation_en.html") << -1 << "en" << true;
    QTest::newRow("site generation, French without its data") << QStringLiteral("generation_fr.html") << -1 << "fr" << true;
    QTest::newRow("editor Md") << QStringLiteral("editor_md.html") << 2 << "en" << true;
    QTest::newRow("no field") << QStringLiteral("no_field.html") << -1 << "en" << false;
}

void TestFormOutput::goldenForms()
{
    QFETCH(QString, golden);
    QFETCH(int, screen);
    QFETCH(QString, lang);
    QFETCH(bool, fields);
    DataCompContactForm form;
    if (fields)
        fillGoldenForm(&form);
    // Has to come after the form is filled and before it is written, as the identifiers end up in
    // the output.
    setIdentifiers(&form, QStringLiteral("f1"), QStringLiteral("u7x2"));
    QString why;
    // QVERIFY2 evaluates the check before the message, so the reason is already filled in when it
    // is printed.
    QVERIFY2(sameAsGolden(write(&form, mThreeWithEnglish.get(), screen, lang).html, golden, &why), qPrintable(why));
}

void TestFormOutput::goldenRules_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<bool>("custom");

    QTest::newRow("defaults") << QStringLiteral("rules_default.css") << false;
    QTest::newRow("widths per screen, font family") << QStringLiteral("rules_per_screen.css") << true;
}

void TestFormOutput::goldenRules()
{
    QFETCH(QString, golden);
    QFETCH(bool, custom);
    DataCompContactForm form;
    fillGoldenForm(&form);
    if (custom) {
        IntPropertyAccordingScreen *width = form.borderWidth();
        width->reset(1, false);
        // The four screens get the widths 2, 3, 4 and 5. As all of them differ, a rule written for
        // the wrong screen shows up in the golden file.
        for (int screen = 0; screen < 4; ++screen)
            width->value(screen, 0) = screen + 2;
        form.setFontFamily(QStringLiteral("Georgia, 'Times New Roman', serif"));
    }
    setIdentifiers(&form, QStringLiteral("f1"), QStringLiteral("u7x2"));
    QString why;
    QVERIFY2(sameAsGolden(write(&form, mEnglish.get(), -1).css, golden, &why), qPrintable(why));
}

void TestFormOutput::declaredFiles_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("recaptcha");
    QTest::addColumn<QStringList>("files");

    // Each expected entry has the format of describe(): the file, its placement and the flags. The
    // lists are in sorted order, with "https" before "sl_js".
    const QString form = QStringLiteral("sl_js/sl_form.js:1");
    const QString api = QStringLiteral("https://www.google.com/recaptcha/api.js?render=explicit:1:async defer");
    // The service's script comes with every form of the site, used or not.
    QTest::newRow("site generation, reCAPTCHA") << -1 << true << QStringList{api, form};
    QTest::newRow("site generation, no reCAPTCHA") << -1 << false << QStringList{api, form};
    // The editor does not load the service's script even when reCAPTCHA is switched on, so only
    // the form script is expected.
    QTest::newRow("editor Xs, reCAPTCHA") << 0 << true << QStringList{form};
    QTest::newRow("editor Lg") << 3 << false << QStringList{form};
}

void TestFormOutput::declaredFiles()
{
    QFETCH(int, screen);
    QFETCH(bool, recaptcha);
    QFETCH(QStringList, files);
    DataCompContactForm form;
    fillGoldenForm(&form);
    form.form()->setUseRecaptcha(recaptcha);
    QStringList declared = write(&form, mEnglish.get(), screen).files;
    // Sorted so that the test checks which files are declared and not the order of their
    // declaration.
    declared.sort();
    QCOMPARE(declared, files);

    // The form script is one of the program's web resources and parses.
    SL_REQUIRE_PROGRAM(node, "node");
    const QString path = TestSupport::programDataDir() + QStringLiteral("web_resources/all/sl_js/sl_form.js");
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    // With --check, node parses the script without running it, so this finds syntax errors but
    // says nothing about behaviour. The error output of node becomes the failure message.
    const TestSupport::ProcessResult check = TestSupport::run(node, {QStringLiteral("--check"), path});
    QVERIFY2(check.exitCode == 0, check.err.constData());
}

void TestFormOutput::recaptchaWidget_data()
{
    QTest::addColumn<bool>("use");
    QTest::addColumn<QString>("publicKey");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("widgets");
    QTest::addColumn<int>("placeholders");

    // Generation writes the real widget and the editor only a labelled box in its place. A key
    // made of blanks and a tab counts as no key, so neither of the two appears.
    QTest::newRow("generation") << true << QStringLiteral("key") << -1 << 1 << 0;
    QTest::newRow("generation, blank key") << true << QStringLiteral(" \t ") << -1 << 0 << 0;
    QTest::newRow("generation, not used") << false << QStringLiteral("key") << -1 << 0 << 0;
    QTest::newRow("editor") << true << QStringLiteral("key") << 1 << 0 << 1;
    QTest::newRow("editor, blank key") << true << QString() << 1 << 0 << 0;
}

void TestFormOutput::recaptchaWidget()
{
    QFETCH(bool, use);
    QFETCH(QString, publicKey);
    QFETCH(int, screen);
    QFETCH(int, widgets);
    QFETCH(int, placeholders);
    DataCompContactForm form;
    form.form()->setUseRecaptcha(use);
    form.form()->setRecaptchaPublicKey(publicKey);
    form.form()->setRecaptchaSecretKey(QStringLiteral("secret"));
    setIdentifiers(&form, QStringLiteral("f1"), QStringLiteral("u7x2"));
    const Written out = write(&form, mEnglish.get(), screen);
    // The id of the widget ends in the identifier set above, u7x2. The attributes are compared
    // literally, including the two blanks after the class.
    QCOMPARE(countOf(out.html, QStringLiteral("<div class=\"g_recaptcha\"  id=\"g_recaptcha_u7x2\" data-sitekey=\"key\"></div>")),
             widgets);
    QCOMPARE(countOf(out.html, QStringLiteral(">GOOGLE reCAPTCHA</div>")), placeholders);
    // The secret key belongs to the handler, so its text must not occur anywhere in the page,
    // whichever row is run.
    QVERIFY(!out.html.contains(QStringLiteral("secret")));
    // Nor does the handler check an answer that the page cannot give.
    const QString handler = EntityFormulary(&form, {QStringLiteral("en")}).handlerText(false);
    QCOMPARE(handler.contains(QStringLiteral("g-recaptcha-response")), form.form()->isRecaptchaActive());
}

void TestFormOutput::customAction_data()
{
    QTest::addColumn<bool>("use");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("action");

    // The address is trimmed at both ends and its "&" is written as &#38;. An address of blanks
    // gives no action attribute, just like an option that is switched off.
    QTest::newRow("used") << true << QStringLiteral("  https://example.test/post.php?a=1&b=2 ")
                          << QStringLiteral(" action=\"https://example.test/post.php?a=1&#38;b=2\"");
    QTest::newRow("used, blank") << true << QStringLiteral("   ") << QString();
    QTest::newRow("not used") << false << QStringLiteral("https://example.test/") << QString();
}

void TestFormOutput::customAction()
{
    QFETCH(bool, use);
    QFETCH(QString, url);
    QFETCH(QString, action);
    DataCompContactForm form;
    form.advancedOptions()->setUseCustomPost(use);
    form.advancedOptions()->setCustomPost(url);
    const QString html = write(&form, mEnglish.get(), -1).html;
    // The action is expected directly between the enctype and the end of the tag. With an empty
    // expectation this also proves that nothing was written between them, and the count below
    // rules out an action elsewhere.
    QVERIFY2(html.contains(QStringLiteral("enctype=\"multipart/form-data\"") + action + QStringLiteral(" >\n")), qPrintable(html));
    QCOMPARE(countOf(html, QStringLiteral(" action=")), action.isEmpty() ? 0 : 1);
}

void TestFormOutput::successMessage_data()
{
    QTest::addColumn<bool>("hasData");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("written");

    // The stored message is plain text: its tags, quotes and "&" are escaped and do not act as
    // markup.
    QTest::newRow("stored, with markup") << true << QStringLiteral("<b>Merci</b> & \"bravo\"") << "fr"
                                         << QStringLiteral("&#60;b&#62;Merci&#60;/b&#62; &#38; &#34;bravo&#34;");
    // A record with an empty message gives the translated web message, whereas a language without
    // a record gets the fixed "Success!".
    QTest::newRow("empty: the web message") << true << QString() << "fr"
                                            << QStringLiteral("Merci, votre message a bien \u00e9t\u00e9 envoy\u00e9.");
    QTest::newRow("no data for the language") << false << QString() << "fr" << QStringLiteral("Success!");
}

void TestFormOutput::successMessage()
{
    QFETCH(bool, hasData);
    QFETCH(QString, stored);
    QFETCH(QString, lang);
    QFETCH(QString, written);
    DataCompContactForm form;
    if (hasData)
        static_cast<LocalizedDataContactForm *>(form.getOrCreateLangData(lang, true))->setSuccessMessage(stored);
    // English always has a message of its own here, so each row also shows that a French page does
    // not borrow the text of another language.
    static_cast<LocalizedDataContactForm *>(form.getOrCreateLangData(QStringLiteral("en"), true))
        ->setSuccessMessage(QStringLiteral("other language"));
    const QString html = write(&form, mThreeWithEnglish.get(), -1, lang).html;
    // The quote and the next attribute are part of the search, so the message has to match in full
    // and not just at its beginning.
    QVERIFY2(html.contains(QStringLiteral("data-custom-success-message=\"") + written + QStringLiteral("\" class=")),
             qPrintable(html));
    QVERIFY(html.contains(QStringLiteral(">Envoyer</button>")));
}

// A page file with a hostile action, public key, identifiers and font family, and a customised
// success message holding a quote, through the real page writer; xmllint reads the page.
void TestFormOutput::hostileValuesStayText()
{
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");
    // The customised web message of English.
    const QString custom = ApplicationUtils::pathApplicationSettings() + QStringLiteral("web_messages/");
    // Removes what an earlier run may have left, so that the file written next is the only
    // customised one.
    QDir(custom).removeRecursively();
    QVERIFY(TestSupport::writeFile(custom + QStringLiteral("web_messages-en.zarn_ts"), QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MessagesLocalizerFile>\n"
        "    <items type=\"SmartList[MessagesLocalizerItem*]\">\n"
        "        <ITEM class=\"MessagesLocalizerItem\">\n"
        "            <key val=\"form successfully sent !\"/>\n"
        "            <tr val=\"Sent &quot;&gt;&lt;script&gt;z()&lt;/script&gt;\"/>\n"
        "            <finished val=\"true\"/>\n"
        "        </ITEM>\n"
        "    </items>\n</MessagesLocalizerFile>\n")));
    // The messages are loaded again because the file was written after they were first read. The
    // comparison shows that the entry is found although its key starts with a small "f" and the
    // lookup with a capital one, and that the XML entities were decoded.
    LocalizedMessage::load();
    QCOMPARE(LocalizedMessage::translate(QStringLiteral("Form successfully sent !"), QStringLiteral("en")),
             QStringLiteral("Sent \"><script>z()</script>"));

    const QString folder = mScratch.filePath(QStringLiteral("site"));
    // The test works on a copy because it saves a changed page into the project; the fixture
    // itself remains as it was.
    QVERIFY(copyTree(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"), folder));
    Project project;
    QVERIFY(project.openProject(folder, true));
    {
        Page page;
        QVERIFY(page.openByKey(&project, PageBeingWritten));
        // The hostile form replaces the layout of the home page and is saved to the project. The
        // cache is cleared after saving, so that the publication works from the saved page.
        const QString text = QString::fromUtf8(TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                                     + QStringLiteral("formoutput/page_hostile_form.xml")));
        QVERIFY(page.layout()->fromString(text, QStringLiteral("PAGE")));
        page.layout()->updateChildrenParent(true);
        QVERIFY(page.save(&project));
        project.clearSnapshotCache();
    }

    SynchronizationContext context(&project);
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mScratch.filePath(QStringLiteral("published/")));
    // The output folder must exist before the log is loaded and the pages are written. The units
    // are queued only once mode and destination are set.
    QDir().mkpath(context.rootPath());
    context.logger()->load(context.logFilePath());
    addPageUnits(context);
    // A result of zero would mean that nothing was written, and the checks on the pages below
    // would have nothing to read.
    QVERIFY(writeQueue(context) > 0);
    // The customised message is withdrawn as soon as the pages are written. The checks below can
    // then fail and return early without leaving it in place.
    QDir(custom).removeRecursively();
    LocalizedMessage::load();

    const QStringList pages = QDir(context.rootPath()).entryList({QStringLiteral("index*.html")}, QDir::Files);
    QCOMPARE(pages.size(), 2);
    for (const QString &name : pages) {
        const QString page = context.rootPath() + name;
        // xmllint parses the page as HTML and returns attribute values decoded. A value that comes
        // back complete, with its quotes and brackets, was therefore written as one attribute and
        // did not end it early.
        const auto query = [&](const QString &xpath) {
            const TestSupport::ProcessResult result =
                TestSupport::run(xmllint, {QStringLiteral("--html"), QStringLiteral("--xpath"), xpath, page});
            return QString::fromUtf8(result.out).trimmed();
        };
        // The customised text is expected in the English page only; the other page gets the fixed
        // "Success!".
        const bool english = name == QLatin1String("index_en.html");
        QCOMPARE(query(QStringLiteral("count(//form)")), QStringLiteral("1"));
        // The quote inside the action must not end the attribute. If it did, the rest would become
        // an onsubmit attribute, which the next query counts across the whole page.
        QCOMPARE(query(QStringLiteral("string(//form/@action)")), QStringLiteral("x\" onsubmit=\"y"));
        QCOMPARE(query(QStringLiteral("count(//*[@onsubmit])")), QStringLiteral("0"));
        QCOMPARE(query(QStringLiteral("string(//form/@id)")), QStringLiteral("sl-form-u\"><script>y()</script>"));
        QCOMPARE(query(QStringLiteral("string(//form/@data-custom-success-message)")),
                 english ? QStringLiteral("Sent \"><script>z()</script>") : QStringLiteral("Success!"));
        QCOMPARE(query(QStringLiteral("string(//div[@class='g_recaptcha']/@data-sitekey)")), QStringLiteral("k\"><script>"));
        QCOMPARE(query(QStringLiteral("count(//div[@class='g_recaptcha'])")), QStringLiteral("1"));
        // The identifier of the element contains a closing style tag and a script. It must be
        // found as the literal id of exactly one div.
        QCOMPARE(query(QStringLiteral("count(//div[@id='sl-compcontactform-a\"]{}</style><script>x()</script>'])")),
                 QStringLiteral("1"));
        // The letters tell the sources apart: x() comes from the element identifier and the font
        // family, y() from the other identifier and z() from the web message. None may have turned
        // into a script element in the body.
        QCOMPARE(query(QStringLiteral("count(//body//script[contains(., 'x()') or contains(., 'y()') or contains(., 'z()')])")),
                 QStringLiteral("0"));
        QCOMPARE(query(QStringLiteral("count(//form//script)")), QStringLiteral("0"));
        // Shows that the form still contains its field, so the counts of zero above are not the
        // result of an empty form.
        QCOMPARE(query(QStringLiteral("count(//input[@name='field_0'])")), QStringLiteral("1"));

        // The form's rules reach the page: no "<", the family one string.
        const QString sheet = query(QStringLiteral("string(//link[contains(@href,'sl_css/')]/@href)"));
        QVERIFY(!sheet.isEmpty());
        // The rules may stand in the page or in the linked sheet, so both are joined before the
        // search. The part of the link after "?" is cut off to get a file name.
        const QString css = query(QStringLiteral("string(//style)"))
                            + QString::fromUtf8(TestSupport::readFile(context.rootPath() + sheet.section(QLatin1Char('?'), 0, 0)));
        // Special characters of the font family are written as CSS escapes, a backslash and a
        // hexadecimal code: \3b is a semicolon and \3c is "<". The blank after each code ends the
        // escape and is not part of the name, so the whole family remains one quoted string.
        QVERIFY2(css.contains(QStringLiteral("font-family:'Arial\\3b \\7d \\3c \\2f style\\3e \\3c script\\3e x()\\3c \\2f script\\3e ';")),
                 qPrintable(css));
        // An unescaped "<" could begin a closing style tag and end the style element early, so
        // none is accepted in the collected CSS.
        QVERIFY2(!css.contains(QStringLiteral("<")), qPrintable(css));
    }
}

// Supplies the main function that runs the slots. The moc file is included below it because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFormOutput)
#include "tst_formoutput.moc"
