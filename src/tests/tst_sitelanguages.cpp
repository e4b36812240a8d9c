/*
 * Checks a site's language settings from the stored data up to the widgets: text round trips of
 * page and image data, the language table, the two language dialogs, and the editor that joins the
 * table with its buttons. Before each test, init() gives a private project the languages fr, en
 * and de with the multilingual switch off, and gives the same languages to the shared
 * Project::instance() with the switch on, so using the wrong project changes the results. Dialogs
 * are answered by a callback set through DialogBase::setTestAnswerer, which returns the dialog's
 * result and is removed after each test.
 */
#include "src/Core/Languages/LangDialog.h"
#include "src/Core/Languages/LangLinkDialog.h"
#include "src/Core/Languages/LanguageTableWidget.h"
#include "src/Core/Languages/LocalizedDataImage.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationItem.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/FrameProjectDesktop/WidgetLangEdition.h"
#include "src/common/BasicControls/CheckBox.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "widgetry/Widgets/Button/Button.h"
#include "zarnkit/Choosers/LangChooserDialog.h"
#include "zarnkit/Choosers/LangListWidget.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QComboBox>
#include <QMessageBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestSiteLanguages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageForcedLang_data();
    void pageForcedLang();
    void imageDataTitle();

    void tableRows();
    void tableSiteLanguagesOnly();
    void tableLook_data();
    void tableLook();
    void tableMoves();
    void tableSelection();
    void tableKeepsRowsWhenProjectIsGone();

    void langDialogCombo();
    void langDialogAnswers_data();
    void langDialogAnswers();
    void langLinkDialog_data();
    void langLinkDialog();

    void editorRemoveNeedsThreeLanguages();
    void editorAddLang_data();
    void editorAddLang();
    void editorMovesAndSwitch();

private:
    static QString webMessagesFolder();
    static void setLanguages(Project *project, bool multiLang);

    // The project under test, rebuilt by init() and released by cleanup(); one test releases it
    // earlier on purpose.
    std::unique_ptr<Project> mProject;
};

QString TestSiteLanguages::webMessagesFolder()
{
    return ApplicationUtils::pathLanguages() + QStringLiteral("web_messages/");
}

// fr (web messages fr), en (en), de (web messages "xx", which no message file offers).
void TestSiteLanguages::setLanguages(Project *project, bool multiLang)
{
    ProjectLocalizationProperties *languages = project->localizationProperties();
    // The shared project lives through all the tests, so without the reset the languages of
    // earlier calls would still be there. The order of the additions matters too: fr comes first
    // and is therefore the default.
    languages->reset();
    languages->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    languages->addLang(QStringLiteral("en"), QStringLiteral("en"));
    languages->addLang(QStringLiteral("de"), QStringLiteral("xx"));
    languages->setMultiLangEnabled(multiLang);
}

void TestSiteLanguages::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The offered web-message languages come from the message files: de, en and fr.
    const QString source = TestSupport::fixturesDir(QStringLiteral("zarnkit")) + QStringLiteral("webmsg_predefined/");
    QVERIFY(QDir().mkpath(webMessagesFolder()));
    for (const QString &name : QDir(source).entryList(QDir::Files)) {
        // QFile::copy refuses to overwrite, so a file left by an interrupted run has to go first.
        QFile::remove(webMessagesFolder() + name);
        QVERIFY(QFile::copy(source + name, webMessagesFolder() + name));
    }
    QVERIFY(LocalizedMessage::load());
    // The combo box test relies on this order for its indexes.
    QCOMPARE(LocalizedMessage::langs(), (QStringList{"de", "en", "fr"}));
}

void TestSiteLanguages::cleanupTestCase()
{
    QDir(webMessagesFolder()).removeRecursively();
    LocalizedMessage::clear();
    DialogBase::setTestAnswerer({});
}

// Qt Test calls this before each data row as well as before each plain test, so no row sees the
// changes of another.
void TestSiteLanguages::init()
{
    mProject.reset(Project::createUnopened());
    // Without a parent, the unique_ptr is the only owner and the project can't be deleted twice.
    mProject->setParent(nullptr);
    setLanguages(mProject.get(), false);
    setLanguages(Project::instance(), true);
}

void TestSiteLanguages::cleanup()
{
    mProject.reset();
    // The callbacks capture locals of the test function by reference, so none may stay set once
    // that function has returned.
    DialogBase::setTestAnswerer({});
}

void TestSiteLanguages::pageForcedLang_data()
{
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("forced") << true << "fr" << "fr";
    // Switching the flag off hides the code from forcedLang() but keeps it in the stored text.
    QTest::newRow("not forced, code kept") << false << "fr" << "";
    QTest::newRow("forced to nothing") << true << "" << "";
}

// Writes the properties to text and reads them into a second object, then compares what the
// getters give with what the text holds.
void TestSiteLanguages::pageForcedLang()
{
    QFETCH(bool, forced);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    PageLocalizationProperties properties;
    properties.setHasForcedLang(forced);
    properties.setForcedLang(stored);
    auto *infos = qobject_cast<PageLocalizedInfos *>(properties.getLangData(QStringLiteral("fr"), true));
    QVERIFY(infos);
    infos->setTitle(QStringLiteral("Accueil"));

    PageLocalizationProperties read;
    QVERIFY(read.fromString(properties.toString()));
    QCOMPARE(read.hasForcedLang(), forced);
    QCOMPARE(read.forcedLang(), expected);
    // Passing false here, where the writing side passed true, keeps the lookup from creating an
    // entry: the title has to come from the parsed text.
    auto *readInfos = qobject_cast<PageLocalizedInfos *>(read.getLangData(QStringLiteral("fr"), false));
    QVERIFY(readInfos);
    QCOMPARE(readInfos->title(), QStringLiteral("Accueil"));
    // Checked on the text of the object that was read, so the code has survived a full round trip.
    // In the "not forced" row forcedLang() is empty while this text still holds "fr".
    QVERIFY(read.toString().contains(QStringLiteral("<forced_lang val=\"") + stored + QLatin1Char('"')));
}

void TestSiteLanguages::imageDataTitle()
{
    LocalizedDataImage data;
    data.setLangCode(QStringLiteral("en"));
    data.setTitle(QStringLiteral("North tower"));
    QCOMPARE(data.fullTextContent(), QStringLiteral("North tower"));

    // Creation by class name yields null for a name the factory doesn't know; the cast then gives
    // null too and the check below reports it.
    std::unique_ptr<MObject> created(MObject::newInstance(QStringLiteral("LocalizedDataImage")));
    auto *image = qobject_cast<LocalizedDataImage *>(created.get());
    QVERIFY(image);
    QVERIFY(image->fromString(data.toString()));
    QCOMPARE(image->langCode(), QStringLiteral("en"));
    QCOMPARE(image->title(), QStringLiteral("North tower"));
}

void TestSiteLanguages::tableRows()
{
    LanguageTableWidget table(nullptr, mProject.get());
    table.refresh();
    QCOMPARE(table.columnCount(), 2);
    QCOMPARE(table.horizontalHeaderItem(0)->text(), QStringLiteral("Web site language"));
    QCOMPARE(table.horizontalHeaderItem(1)->text(), QStringLiteral("Web messages"));
    QCOMPARE(table.rowCount(), 3);
    const QStringList codes{"fr", "en", "de"};
    // The third entry is empty because "xx" is not among the loaded web-message languages, so the
    // cell's data is empty as well as its text.
    const QStringList webMessages{"fr", "en", ""};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(table.item(row, 0)->data(Qt::UserRole).toString(), codes.at(row));
        QCOMPARE(table.item(row, 1)->data(Qt::UserRole).toString(), webMessages.at(row));
        QVERIFY(!(table.item(row, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(table.item(row, 1)->flags() & Qt::ItemIsEditable));
    }
    // A web-message language that no message file offers shows as an empty cell.
    QVERIFY(table.item(2, 1)->text().isEmpty());
    QVERIFY(!table.item(0, 1)->text().isEmpty());
}

// With the switch off, only the default language counts as a site language, which leaves one row
// of three. Turning it on brings back the others at the next refresh().
void TestSiteLanguages::tableSiteLanguagesOnly()
{
    LanguageTableWidget table(nullptr, mProject.get());
    table.setSiteLanguagesOnly(true);
    table.refresh();
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.item(0, 0)->data(Qt::UserRole).toString(), QStringLiteral("fr"));

    mProject->localizationProperties()->setMultiLangEnabled(true);
    table.refresh();
    QCOMPARE(table.rowCount(), 3);
}

void TestSiteLanguages::tableLook_data()
{
    QTest::addColumn<bool>("multiLang");
    QTest::addColumn<bool>("bold");
    QTest::newRow("single language, bold") << false << true;
    QTest::newRow("single language, no bold") << false << false;
    QTest::newRow("multilingual, bold") << true << true;
    QTest::newRow("multilingual, no bold") << true << false;
}

// A row is active when the site is multilingual or when it is the first, default one. With one
// language, row 0 is black and rows 1 and 2 are grey; with several, all three are black. Bold
// follows the active state but only in the first column, and only if it was asked for.
void TestSiteLanguages::tableLook()
{
    QFETCH(bool, multiLang);
    QFETCH(bool, bold);
    mProject->localizationProperties()->setMultiLangEnabled(multiLang);
    LanguageTableWidget table(nullptr, mProject.get());
    table.setBoldActiveRows(bold);
    table.refresh();
    for (int row = 0; row < table.rowCount(); ++row) {
        const bool active = multiLang || row == 0;
        const QColor colour = active ? QColor(Qt::black) : QColor(Qt::gray);
        QCOMPARE(table.item(row, 0)->foreground().color(), colour);
        QCOMPARE(table.item(row, 1)->foreground().color(), colour);
        QCOMPARE(table.item(row, 0)->font().bold(), bold && active);
        QVERIFY(!table.item(row, 1)->font().bold());
    }
}

void TestSiteLanguages::tableMoves()
{
    LanguageTableWidget table(nullptr, mProject.get());
    table.refresh();
    QSignalSpy modified(&table, &LanguageTableWidget::modified);
    ProjectLocalizationProperties *languages = mProject->localizationProperties();

    // Moving the first row up or the last row down does nothing and must not emit modified().
    table.selectLang(QStringLiteral("fr"));
    table.upLang();
    table.selectLang(QStringLiteral("de"));
    table.downLang();
    QCOMPARE(modified.count(), 0);
    QCOMPARE(languages->defaultLang(), QStringLiteral("fr"));

    // The order goes from fr, en, de to en, fr, de. The first entry is the default language, so
    // the move also changes the default, and the selection follows the moved row.
    table.selectLang(QStringLiteral("en"));
    table.upLang();
    QCOMPARE(modified.count(), 1);
    QCOMPARE(languages->defaultLang(), QStringLiteral("en"));
    QCOMPARE(table.item(0, 0)->data(Qt::UserRole).toString(), QStringLiteral("en"));
    QCOMPARE(table.selectedLang(), QStringLiteral("en"));
    // The new default language takes the active look.
    QVERIFY(table.item(0, 0)->font().bold());
    QVERIFY(!table.item(1, 0)->font().bold());

    table.downLang();
    QCOMPARE(modified.count(), 2);
    // Back to fr, en, de. The switch is off, so langs() lists the default alone, although the
    // project still defines three languages.
    QCOMPARE(languages->langs(), QStringList{"fr"});
    QCOMPARE(table.selectedLang(), QStringLiteral("en"));
    QCOMPARE(table.currentRow(), 1);
}

void TestSiteLanguages::tableSelection()
{
    LanguageTableWidget table(nullptr, mProject.get());
    table.refresh();
    QCOMPARE(table.selectedLang(), QString());
    table.selectLang(QStringLiteral("de"));
    QCOMPARE(table.selectedLang(), QStringLiteral("de"));
    // An unknown code leaves the current selection as it was instead of clearing it.
    table.selectLang(QStringLiteral("zz"));
    QCOMPARE(table.selectedLang(), QStringLiteral("de"));

    // A row whose language the project no longer defines selects nothing.
    QVERIFY(mProject->localizationProperties()->removeLang(QStringLiteral("de")));
    // There was no refresh(), so the row for de is still shown and selected. The empty result
    // means that selectedLang() checks the row's code against the project each time.
    QCOMPARE(table.selectedLang(), QString());
}

void TestSiteLanguages::tableKeepsRowsWhenProjectIsGone()
{
    LanguageTableWidget table(nullptr, mProject.get());
    table.refresh();
    // Nothing tells the table that its project is destroyed, so it has to notice by itself.
    // refresh() then leaves the three old rows in place, and selectedLang() is empty since there
    // is no project to check a code against.
    mProject.reset();
    QVERIFY(!table.project());
    table.refresh();
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.selectedLang(), QString());
}

void TestSiteLanguages::langDialogCombo()
{
    ProjectLocalizationItem item(QStringLiteral("de"), QStringLiteral("xx"));
    LangDialog dialog(nullptr, &item);
    QComboBox *combo = dialog.webMessagesCombo();
    // The "---" entry with empty data comes first, followed by de, en and fr, which makes four.
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->itemText(0), QStringLiteral("---"));
    QCOMPARE(combo->itemData(0).toString(), QString());
    QCOMPARE(combo->itemData(1).toString(), QStringLiteral("de"));
    QCOMPARE(combo->itemData(3).toString(), QStringLiteral("fr"));
    // "xx" is not offered: nothing chosen yet.
    QCOMPARE(combo->currentIndex(), 0);

    ProjectLocalizationItem french(QStringLiteral("fr"), QStringLiteral("en"));
    LangDialog frenchDialog(nullptr, &french);
    // The site language is fr but its web messages are en: the preselected entry follows the
    // item's web messages and not its code.
    QCOMPARE(frenchDialog.webMessagesCombo()->currentData().toString(), QStringLiteral("en"));
    QVERIFY(!frenchDialog.windowTitle().isEmpty());
    QCOMPARE(frenchDialog.minimumSize(), frenchDialog.size());
}

void TestSiteLanguages::langDialogAnswers_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("stored");
    QTest::newRow("ok with a language") << "en" << "de" << true << int(QDialog::Accepted) << "de";
    // Clicking Ok on "---" doesn't accept the dialog, and the item keeps "en".
    QTest::newRow("ok with --- is ignored") << "en" << "" << true << int(QDialog::Rejected) << "en";
    QTest::newRow("cancel after a choice") << "en" << "fr" << false << int(QDialog::Rejected) << "en";
    QTest::newRow("unknown, then chosen") << "xx" << "fr" << true << int(QDialog::Accepted) << "fr";
}

void TestSiteLanguages::langDialogAnswers()
{
    QFETCH(QString, initial);
    QFETCH(QString, choice);
    QFETCH(bool, ok);
    QFETCH(int, result);
    QFETCH(QString, stored);

    ProjectLocalizationItem item(QStringLiteral("fr"), initial);
    // Works the real controls from inside exec(): it selects the entry, clicks the button, then
    // reports what the click did to the dialog.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        auto &langDialog = static_cast<LangDialog &>(dialog);
        QComboBox *combo = langDialog.webMessagesCombo();
        // An empty choice finds the "---" entry, whose data is empty.
        combo->setCurrentIndex(combo->findData(choice));
        auto *box = dialog.findChild<QDialogButtonBox *>();
        box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        // When Ok was ignored the dialog has not been accepted, so the callback reports Rejected
        // to end exec().
        return dialog.result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    LangDialog dialog(nullptr, &item);
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(item.webMessages(), stored);
    QCOMPARE(item.code(), QStringLiteral("fr"));
}

void TestSiteLanguages::langLinkDialog_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("selected");
    QTest::newRow("current kept on ok") << "en" << QString() << "ok" << "en";
    QTest::newRow("another row") << "en" << "de" << "ok" << "de";
    QTest::newRow("double click") << "fr" << "en" << "double" << "en";
    QTest::newRow("no row selected") << "zz" << QString() << "ok" << "";
    // The row for de is picked before the cancel, yet the code given at opening is returned, even
    // though no row matches it.
    QTest::newRow("rejected keeps the code") << "zz" << "de" << "cancel" << "zz";
}

void TestSiteLanguages::langLinkDialog()
{
    QFETCH(QString, opened);
    QFETCH(QString, pick);
    QFETCH(QString, action);
    QFETCH(QString, selected);

    LangLinkDialog dialog(nullptr, opened);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose lang of link"));
    LanguageTableWidget *table = dialog.table();
    // The dialog receives no project. Three rows, all black, show that it uses the shared one,
    // where the multilingual switch is on; none is bold because this dialog doesn't mark active
    // rows.
    QCOMPARE(table->rowCount(), 3);
    for (int row = 0; row < table->rowCount(); ++row) {
        QCOMPARE(table->item(row, 0)->foreground().color(), QColor(Qt::black));
        QVERIFY(!table->item(row, 0)->font().bold());
    }

    DialogBase::setTestAnswerer([&](QDialog &shown) {
        if (!pick.isEmpty())
            table->selectLang(pick);
        // The signal carries an item of the current row, so the row has to be picked before it is
        // emitted. It comes from the second column to show that a double click there accepts as
        // well.
        if (action == QLatin1String("double"))
            emit table->itemDoubleClicked(table->item(table->currentRow(), 1));
        else if (action == QLatin1String("ok"))
            shown.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        else
            shown.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        return shown.result();
    });
    const int result = dialog.exec();
    QCOMPARE(result, action == QLatin1String("cancel") ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(dialog.selectedLang(), selected);
}

void TestSiteLanguages::editorRemoveNeedsThreeLanguages()
{
    WidgetLangEdition editor;
    editor.setProject(mProject.get());
    // Two separate conditions: removing depends on the number of languages, three here, while
    // editing needs a selected row.
    QVERIFY(editor.removeButton()->isEnabled());
    QVERIFY(!editor.editButton()->isEnabled());
    editor.table()->selectLang(QStringLiteral("de"));
    QVERIFY(editor.editButton()->isEnabled());

    QSignalSpy modified(&editor, &WidgetLangEdition::modified);
    QStringList asked;
    // The first answer is No, which must leave all three languages in place; the question's text
    // is recorded to prove that it was asked once.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            asked << box->text();
        return int(QMessageBox::No);
    });
    editor.removeLang();
    QCOMPARE(asked, QStringList{QStringLiteral("Do you want to remove this element ?")});
    // definitions() counts every defined language whatever the switch says, whereas langs() would
    // give only the default here.
    QCOMPARE(mProject->localizationProperties()->definitions().size(), 3);

    DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::Yes); });
    editor.removeLang();
    QCOMPARE(mProject->localizationProperties()->definitions().size(), 2);
    // Only the confirmed removal counts; the refused one emitted nothing.
    QCOMPARE(modified.count(), 1);
    QVERIFY(!editor.removeButton()->isEnabled());
    // With two languages the slot itself refuses.
    editor.table()->selectLang(QStringLiteral("en"));
    // The callback still answers Yes, so it is the language count, not the question, that stops
    // this call.
    editor.removeLang();
    QCOMPARE(mProject->localizationProperties()->definitions().size(), 2);
}

void TestSiteLanguages::editorAddLang_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("webMessages");
    QTest::newRow("known to the web messages") << "de" << "de";
    // No message file offers "it", so the new language gets "en" for its web messages.
    QTest::newRow("unknown to the web messages") << "it" << "en";
}

void TestSiteLanguages::editorAddLang()
{
    QFETCH(QString, code);
    QFETCH(QString, webMessages);
    // de has to go first, so that one data row can add it again and the count returns to three.
    QVERIFY(mProject->localizationProperties()->removeLang(QStringLiteral("de")));
    WidgetLangEdition editor;
    editor.setProject(mProject.get());
    QStringList shown;
    // The same callback answers both dialogs that addLang() opens. It records each class name,
    // rejects anything that is not the chooser, and in the chooser looks for the row with the
    // wanted code.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        shown << dialog.metaObject()->className();
        auto *chooser = qobject_cast<LangChooserDialog *>(&dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        auto *list = chooser->findChild<LangListWidget *>();
        for (int row = 0; row < list->rowCount(); ++row) {
            if (list->isoCode(row) == code)
                list->setCurrentCell(row, 0);
        }
        // Accepts only if the chooser reports the wanted code, so a code absent from the list
        // cancels the addition and fails the checks below.
        return chooser->selectedCode() == code ? 1 : 0;
    });
    QSignalSpy modified(&editor, &WidgetLangEdition::modified);
    editor.addLang();
    // The new language's dialog opens at once; cancelling it keeps the language.
    QCOMPARE(shown, (QStringList{"LangChooserDialog", "LangDialog"}));
    ProjectLocalizationProperties *languages = mProject->localizationProperties();
    QCOMPARE(languages->definitions().size(), 3);
    // A new language goes to the end of the list and so never replaces the default.
    QCOMPARE(languages->definitions().last()->code(), code);
    QCOMPARE(languages->webMessagesLang(code), webMessages);
    QCOMPARE(editor.table()->selectedLang(), code);
    // One signal for the whole addition; the cancelled second dialog adds none.
    QCOMPARE(modified.count(), 1);
}

void TestSiteLanguages::editorMovesAndSwitch()
{
    WidgetLangEdition editor;
    editor.setProject(mProject.get());
    QVERIFY(!editor.multiLangSwitch()->isChecked());
    // The arrows follow the position of the selected row: the first can't go up and the last can't
    // go down.
    editor.table()->selectLang(QStringLiteral("fr"));
    QVERIFY(!editor.upButton()->isEnabled());
    QVERIFY(editor.downButton()->isEnabled());
    editor.table()->selectLang(QStringLiteral("de"));
    QVERIFY(editor.upButton()->isEnabled());
    QVERIFY(!editor.downButton()->isEnabled());

    editor.table()->selectLang(QStringLiteral("en"));
    editor.upButton()->click();
    QCOMPARE(mProject->localizationProperties()->defaultLang(), QStringLiteral("en"));
    // The selection moved along with en to the top row, so the up button is disabled again.
    QVERIFY(!editor.upButton()->isEnabled());

    // Created after the move, so that the count covers the switch alone.
    QSignalSpy modified(&editor, &WidgetLangEdition::modified);
    editor.multiLangSwitch()->click();
    QVERIFY(mProject->localizationProperties()->isMultiLangEnabled());
    QCOMPARE(modified.count(), 1);
    QCOMPARE(mProject->localizationProperties()->definitions().size(), 3);
    // The open project is never touched.
    QCOMPARE(Project::instance()->localizationProperties()->defaultLang(), QStringLiteral("fr"));
}

QTEST_MAIN(TestSiteLanguages)
#include "tst_sitelanguages.moc"
