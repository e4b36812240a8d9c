/*
 * Checks the cookie consent block that is written into a page and the dialog that edits its
 * settings. The writer tests set values on the CookieBannerSettings of a fresh project, turn them
 * into text with writeBanner and compare that text, or run its script under node to see which
 * options reach the library. The dialog tests work on a CookieBannerSettings of their own and find
 * the widgets by object name or type. The answerer installed on DialogBase is static state that
 * outlives a test, so cleanup clears it.
 */
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/CookieBanner/CookieBannerSettings.h"
#include "src/WebSynchronization/CookieBanner/EditionCookieBannerDialog.h"
#include "src/commonControlsSL/Link/LinkWidget.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The target is filled by parsing its XML form, so the URL is escaped first; a quote or an
// ampersand in it would otherwise break the attribute. The two-argument arg() replaces both
// markers in one pass, so a "%2" inside the URL stays as it is.
void setUrlLink(EntityLink *link, const QString &url, bool newWindow)
{
    auto *target = new EntityUrl_www;
    target->fromString(QStringLiteral("<ROOT_MOBJECT class=\"EntityUrl_www\"><key val=\"%1\"/>"
                                      "<open_window val=\"%2\"/></ROOT_MOBJECT>")
                           .arg(url.toHtmlEscaped(), newWindow ? QStringLiteral("true") : QStringLiteral("false")));
    link->setType(EntityLink::UrlLink);
    link->setTarget(target);
}

// Returns the banner text for an English page. A null project is accepted and gives an empty text,
// as disabledWritesNothing checks.
QString writeBanner(Project *project)
{
    SynchronizationContext context(project);
    PageSynchroContext page;
    page.lang = QStringLiteral("en");
    page.webMessagesLang = QStringLiteral("en");
    context.setPageSynchroContext(&page);
    QString out;
    IndentedTextWriter writer(&out);
    // One level of indentation, which is why blockFraming expects a tab at the start of the lines.
    writer.indent();
    CookieBannerSettings::writeProjectBanner(&context, &writer);
    // The writer works on a pointer to out, so whatever it still holds has to be flushed before
    // out is returned.
    writer.flush();
    return out;
}

// The options object the page hands to the library, as node evaluates the script.
QJsonObject evaluatedOptions(const QString &html)
{
    // The line break belongs to the search: it finds the inline script and passes over the tag
    // that loads the library by its src attribute.
    const int start = html.indexOf(QLatin1String("<script>\n"));
    const int end = html.indexOf(QLatin1String("</script>"), start);
    // Without an inline script the result is an empty object, whose missing values then fail the
    // comparisons of the callers.
    if (start < 0 || end < 0)
        return {};
    // 9 is the length of the opening tag with its line break. With the tag at 100 and the closing
    // tag at 150, the script is the 41 characters from 109.
    const QString script = html.mid(start + 9, end - start - 9);
    // The stub window runs the load handler at once and prints the options as JSON instead of
    // drawing a banner, so the output of node is a single JSON document.
    const QString program = QStringLiteral(
        "var window = {addEventListener: function(e, f) { if (e === 'load') f(); },"
        " cookieconsent: {initialise: function(o) { console.log(JSON.stringify(o)); }}};\n") + script;
    const TestSupport::ProcessResult result =
        TestSupport::run(TestSupport::findProgram(QStringLiteral("node")), {QStringLiteral("-e"), program});
    return QJsonDocument::fromJson(result.out).object();
}

} // namespace

// QtTest runs init and cleanup around each test function and each data row, so no row sees the
// settings of the one before.
class TestCookieBanner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void disabledWritesNothing();
    void options_data();
    void options();
    void blockFraming();
    void hostileLinkStaysInItsStrings();
    void dialogEditsOnlyWhenAccepted_data();
    void dialogEditsOnlyWhenAccepted();
    void dialogSelectsStoredValues();

private:
    // Recreated by init and destroyed by cleanup; tests pass it on as a raw pointer.
    std::unique_ptr<Project> mProject;
};

void TestCookieBanner::initTestCase()
{
    // Sends the writable standard locations to test folders, away from the settings of the user
    // running the tests.
    QStandardPaths::setTestModeEnabled(true);
}

void TestCookieBanner::init()
{
    mProject.reset(Project::createUnopened());
    // With no QObject parent left, the unique_ptr is the sole owner and the project is not deleted
    // twice.
    mProject->setParent(nullptr);
    // A disabled banner writes nothing, so the tests start from an enabled one.
    mProject->cookieBannerSettings()->setEnabled(true);
}

void TestCookieBanner::cleanup()
{
    mProject.reset();
    // The answerer of dialogEditsOnlyWhenAccepted captures locals by reference and must not
    // outlive that test.
    DialogBase::setTestAnswerer({});
}

void TestCookieBanner::disabledWritesNothing()
{
    mProject->cookieBannerSettings()->setEnabled(false);
    QVERIFY(writeBanner(mProject.get()).isEmpty());
    QVERIFY(writeBanner(nullptr).isEmpty());
}

// An empty url means that the link is left untouched. The strings in present and absent are
// searched as plain substrings, so the leading spaces and the trailing comma of an expected line
// count too.
void TestCookieBanner::options_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const QString noLink = QStringLiteral("   \"showLink\": false,");
    // Values equal to the library's defaults are left out: position 1 and layout 1 produce neither
    // a "position" nor a "theme" key.
    QTest::newRow("bottom and block: library defaults")
        << 1 << 1 << "" << false << QStringList{noLink}
        << QStringList{"\"position\"", "\"theme\"", "\"static\"", "\"href\"", "\"target\"", "\"link\""};
    QTest::newRow("top") << 2 << 2 << "" << false
                         << QStringList{"   \"position\": \"top\",", "   \"theme\": \"classic\","}
                         << QStringList{"\"static\""};
    // Positions 2 and 3 both give "top"; the "static" key is what tells them apart.
    QTest::newRow("top pushing down adds static")
        << 3 << 3 << "" << false
        << QStringList{"   \"position\": \"top\",", "   \"static\": true,", "   \"theme\": \"edgeless\","}
        << QStringList{};
    QTest::newRow("floating left") << 4 << 1 << "" << false << QStringList{"   \"position\": \"bottom-left\","}
                                   << QStringList{"\"theme\""};
    // Layout 7 has no theme of its own, so the key is left out, as it is for layout 1.
    QTest::newRow("floating right") << 5 << 7 << "" << false << QStringList{"   \"position\": \"bottom-right\","}
                                    << QStringList{"\"theme\""};
    // Position 9 and layout 0 are outside the known values; the block is still written, without
    // the two keys.
    QTest::newRow("unknown position") << 9 << 0 << "" << false << QStringList{}
                                      << QStringList{"\"position\"", "\"theme\""};
    QTest::newRow("link without target opens in the same window")
        << 1 << 1 << "https://example.org/privacy" << false
        << QStringList{"\"href\": \"https://example.org/privacy\"", "\"target\": \"_self\"",
                       "\"link\": \"*CookieBanner:Learn more*\""}
        << QStringList{"showLink"};
    QTest::newRow("link in a new window") << 1 << 1 << "https://example.org/privacy" << true
                                          << QStringList{"\"target\": \"_blank\""} << QStringList{"showLink"};
}

// On a failure the message carries the whole HTML, since the missing or unwanted text alone would
// not show what was written in its place.
void TestCookieBanner::options()
{
    QFETCH(int, position);
    QFETCH(int, layout);
    QFETCH(QString, url);
    QFETCH(bool, newWindow);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    CookieBannerSettings *banner = mProject->cookieBannerSettings();
    banner->setPosition(position);
    banner->setLayout(layout);
    if (!url.isEmpty())
        setUrlLink(banner->link(), url, newWindow);
    const QString html = writeBanner(mProject.get());
    for (const QString &text : present)
        QVERIFY2(html.contains(text), qPrintable(text + QStringLiteral(" missing in\n") + html));
    for (const QString &text : absent)
        QVERIFY2(!html.contains(text), qPrintable(text + QStringLiteral(" found in\n") + html));
}

// Pins the order of the block's lines from both ends, then evaluates the script to check the
// values it carries.
void TestCookieBanner::blockFraming()
{
    CookieBannerSettings *banner = mProject->cookieBannerSettings();
    banner->setButtonColor(QColor(QStringLiteral("#123456")));
    const QString html = writeBanner(mProject.get());
    // Dropping empty parts removes the piece after the final line break, so lines.last() is the
    // closing comment.
    const QStringList lines = html.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("\t<!-- Cookie banner -->"));
    QCOMPARE(lines.at(1), QStringLiteral("\t<link rel=\"stylesheet\" type=\"text/css\" href=\"sl_js/cookieconsent.css\" />"));
    QCOMPARE(lines.at(2), QStringLiteral("\t<script src=\"sl_js/cookieconsent.js\"></script>"));
    QCOMPARE(lines.at(3), QStringLiteral("\t<script>"));
    QCOMPARE(lines.at(lines.size() - 3), QStringLiteral("\t})})"));
    QCOMPARE(lines.last(), QStringLiteral("\t<!-- End Cookie banner -->"));
    for (const QString &line : lines)
        QVERIFY2(line.startsWith(QLatin1Char('\t')), qPrintable(line));

    // The checks above need the text alone; those below need node to run the script.
    SL_REQUIRE_PROGRAM(node, "node");
    const QJsonObject options = evaluatedOptions(html);
    QCOMPARE(options.value(QStringLiteral("palette")).toObject().value(QStringLiteral("button")).toObject()
                 .value(QStringLiteral("background")).toString(),
             QStringLiteral("#123456"));
    // The popup text colour and the dismiss label were not set by this test, so these are the
    // values a new project starts with.
    QCOMPARE(options.value(QStringLiteral("palette")).toObject().value(QStringLiteral("popup")).toObject()
                 .value(QStringLiteral("text")).toString(),
             QStringLiteral("#ffffff"));
    QCOMPARE(options.value(QStringLiteral("content")).toObject().value(QStringLiteral("dismiss")).toString(),
             QStringLiteral("*CookieBanner:I understand*"));
    // The default given to toBool is true, so a missing showLink key fails the check just as a
    // true one does.
    QCOMPARE(options.value(QStringLiteral("showLink")).toBool(true), false);
}

// The URL holds both kinds of quotes and a closing script tag. It has to stay inside its
// JavaScript string and still suit the HTML attribute it later ends up in.
void TestCookieBanner::hostileLinkStaysInItsStrings()
{
    SL_REQUIRE_PROGRAM(node, "node");
    setUrlLink(mProject->cookieBannerSettings()->link(),
               QStringLiteral("https://example.org/a?x=1&y='q'\"</script><script>alert(1)</script>"), false);
    const QString html = writeBanner(mProject.get());
    // One closing tag belongs to the library's script and one to the inline script. A third would
    // come from the URL and end the inline script early.
    QCOMPARE(html.count(QLatin1String("</script>")), 2);

    const QJsonObject content = evaluatedOptions(html).value(QStringLiteral("content")).toObject();
    const QString href = content.value(QStringLiteral("href")).toString();
    // Even after JavaScript evaluation the ampersand reads as an entity: the value is escaped for
    // HTML as well as for the script.
    QVERIFY2(href.startsWith(QLatin1String("https://example.org/a?x=1&amp;y=")), qPrintable(href));
    // The library writes the value into a double-quoted attribute of its markup.
    for (const char *forbidden : {"\"", "'", "<", ">"})
        QVERIFY2(!href.contains(QLatin1String(forbidden)), qPrintable(href));
    QCOMPARE(content.value(QStringLiteral("target")).toString(), QStringLiteral("_self"));
}

void TestCookieBanner::dialogEditsOnlyWhenAccepted_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

// exec() hands the dialog to the answerer, which edits the widgets and clicks a button. The same
// edits are made in both rows, so the button alone decides whether the settings change.
void TestCookieBanner::dialogEditsOnlyWhenAccepted()
{
    QFETCH(bool, accept);
    CookieBannerSettings settings;
    settings.setPosition(2);
    settings.setLayout(2);

    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        auto *position = dialog.findChild<QComboBox *>(QStringLiteral("cb_position"));
        auto *layout = dialog.findChild<QComboBox *>(QStringLiteral("cb_layout"));
        auto *banner = dialog.findChild<ColorPickerButton *>(QStringLiteral("bt_color_banner"));
        auto *link = dialog.findChild<QWidget *>(QStringLiteral("widget_learn_more"))->findChild<LinkWidget *>();
        // A missing widget ends as Rejected, which the accepted row reports at its exec()
        // comparison.
        if (!position || !layout || !banner || !link)
            return int(QDialog::Rejected);
        // The entry is looked up by its stored value and not by its row, so the order of the list
        // does not matter here.
        position->setCurrentIndex(position->findData(5));
        layout->setCurrentIndex(layout->findData(3));
        banner->setColor(QColor(QStringLiteral("#336699")));
        const int urlKind = link->kindCombo()->findData(int(EntityLink::UrlLink));
        link->kindCombo()->setCurrentIndex(urlKind);
        // QComboBox does not emit activated when the index is set from code, so the user's choice
        // is completed by hand.
        emit link->kindCombo()->activated(urlKind);
        QTest::keyClicks(link->urlEdit(), QStringLiteral("https://example.org/cookies"));
        auto *box = dialog.findChild<QDialogButtonBox *>();
        // Clicking the real button takes the dialog's own way out, and result() then tells how it
        // closed.
        box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        return dialog.result();
    });
    EditionCookieBannerDialog dialog(nullptr, &settings);
    QVERIFY(dialog.minimumWidth() >= 500 && dialog.minimumHeight() >= 600);
    QCOMPARE(dialog.exec(), accept ? int(QDialog::Accepted) : int(QDialog::Rejected));

    QCOMPARE(settings.position(), accept ? 5 : 2);
    QCOMPARE(settings.layout(), accept ? 3 : 2);
    // Black is the banner colour of untouched settings; position and layout fall back to the 2 and
    // 2 stored above.
    QCOMPARE(settings.bannerColor(), accept ? QColor(QStringLiteral("#336699")) : QColor(Qt::black));
    QCOMPARE(settings.link()->type(), accept ? int(EntityLink::UrlLink) : int(EntityLink::NoAction));
    if (accept)
        QCOMPARE(settings.link()->target()->key(), QStringLiteral("https://example.org/cookies"));
}

// Opens the dialog's widgets without exec(): construction alone has to show the stored values.
void TestCookieBanner::dialogSelectsStoredValues()
{
    CookieBannerSettings settings;
    settings.setPosition(4);
    // 42 matches no entry of the layout list; the dialog then shows "Block".
    settings.setLayout(42);
    setUrlLink(settings.link(), QStringLiteral("https://example.org/privacy"), false);
    EditionCookieBannerDialog dialog(nullptr, &settings);
    auto *position = dialog.findChild<QComboBox *>(QStringLiteral("cb_position"));
    auto *layout = dialog.findChild<QComboBox *>(QStringLiteral("cb_layout"));
    QCOMPARE(position->count(), 5);
    QCOMPARE(position->currentText(), QStringLiteral("FloatingLeft"));
    QCOMPARE(layout->currentText(), QStringLiteral("Block"));
    auto *link = dialog.findChild<LinkWidget *>();
    QCOMPARE(link->kindCombo()->currentData().toInt(), int(EntityLink::UrlLink));
    QCOMPARE(link->urlEdit()->text(), QStringLiteral("https://example.org/privacy"));
    for (const char *name : {"bt_color_banner", "bt_color_banner_text", "bt_color_button", "bt_color_button_text"}) {
        auto *button = dialog.findChild<ColorPickerButton *>(QLatin1String(name));
        QVERIFY(button);
        QCOMPARE(button->size(), QSize(25, 25));
    }
    // The button colour was not set by this test, so the picker shows the default of the settings.
    QCOMPARE(dialog.findChild<ColorPickerButton *>(QStringLiteral("bt_color_button"))->currentColor(),
             QColor(QStringLiteral("#f1d600")));
}

// The generated moc code is included below because the Q_OBJECT class is declared in this source
// file itself.
QTEST_MAIN(TestCookieBanner)
#include "tst_cookiebanner.moc"
