/*
 * Drives the web message translation editor through its own dialog and widgets, then checks what
 * it shows, what it holds in memory and what it writes to disk. Each test starts from fresh copies
 * of two fixture folders, predefined and customised, and typically opens the dialog on them in one
 * of two modes, selects a key and types into the edit panel. Modal dialogs are answered by a
 * function that init() installs and that reads mAnswers, so a test sets its answers before the
 * action that opens a dialog. Results are read from the widgets, from the DataLocalizer or by
 * loading the files anew. main() redirects the home and settings locations before the application
 * object exists.
 */
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Controls/TableWidgetCellPixmap.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/Choosers/LangChooserDialog.h"
#include "zarnkit/Choosers/LangListWidget.h"
#include "zarnkit/MessagesLocalization/DataLocalizer.h"
#include "zarnkit/MessagesLocalization/Editor/DevWidget.h"
#include "zarnkit/MessagesLocalization/Editor/EditLanguageConfigDialog.h"
#include "zarnkit/MessagesLocalization/Editor/EditTranslationDialog.h"
#include "zarnkit/MessagesLocalization/Editor/EditTranslationsPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ExportFilesPanel.h"
#include "zarnkit/MessagesLocalization/Editor/InfosPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ListTranslationsPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ListWidgetTranslations.h"
#include "zarnkit/MessagesLocalization/Editor/SearchPanel.h"
#include "zarnkit/MessagesLocalization/Editor/WidgetTranslationOneLanguage.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"
#include "zarnkit/MessagesLocalization/LocalizerToolDialog.h"
#include "zarnkit/MessagesLocalization/LocalizerToolInput.h"
#include "zarnkit/MessagesLocalization/LocalizerToolSettings.h"
#include "zarnkit/MessagesLocalization/LocalizerToolWidget.h"
#include "zarnkit/MessagesLocalization/MessagesLocalizerFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// The stem of the language file names: formatLangFilename() joins it to a language code, so "fr"
// gives web_messages-fr.zarn_ts. Several tests and data rows spell such names out in full, so a
// change here has to be made there too.
const QString kPrefix = QStringLiteral("web_messages");

// The name is appended without a separator, so this relies on fixturesDir() giving a path that
// ends in a slash.
QString fixture(const QString &name)
{
    return TestSupport::fixturesDir(QStringLiteral("zarnkit")) + name;
}

// Copies the plain files of a fixture folder; subfolders are not followed. The target has to end
// in a slash because names are appended to it, and it should be new or empty, since QFile::copy()
// does not replace a file that exists.
void copyFolder(const QString &fixtureFolder, const QString &target)
{
    QDir().mkpath(target);
    const QDir source(fixture(fixtureFolder));
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), target + name);
    // QFile::copy() carries the permissions of the source over. If the fixtures are checked out
    // read-only, the copies would be too, and the editor's saves would fail for a reason no test
    // is about.
    for (const QString &name : QDir(target).entryList(QDir::Files))
        QFile(target + name).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Gives the raw content, for tests that must notice a rewrite even when the texts stay the same. A
// file that cannot be opened gives an empty array, just as an empty file does.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Loads the file into a new object, so the answer comes from the disk and not from the editor's
// memory. An unreadable or absent file gives an empty list, the same as a file without messages; a
// test expecting no keys therefore checks first that the file exists.
QStringList keysOf(const QString &path)
{
    MessagesLocalizerFile file;
    if (!file.load(path))
        return {};
    return file.keys();
}

// Reads one text from disk. Two different markers keep a file that does not load apart from a file
// that loads without the key, so comparing with "<missing>" also proves that the file is still
// there and readable.
QString textOf(const QString &path, const QString &key)
{
    MessagesLocalizerFile file;
    if (!file.load(path))
        return QStringLiteral("<unreadable>");
    const MessagesLocalizerItem *item = file.item(key);
    return item ? item->translation() : QStringLiteral("<missing>");
}

// The key of a row is kept under Qt::UserRole in its first cell, whose visible text is a
// translation. The result is sorted so that tests do not depend on the table's current order, and
// a key listed twice stays twice, which lets a comparison catch duplicates.
QStringList tableKeys(const ListWidgetTranslations *table)
{
    QStringList keys;
    for (int row = 0; row < table->rowCount(); ++row)
        keys << table->item(row, 0)->data(Qt::UserRole).toString();
    keys.sort();
    return keys;
}

// Gives the codes in the order the list shows them, unlike tableKeys(). A null list gives no
// codes: the loop tests the pointer before the count, because the configuration dialog may have no
// list of extra languages.
QStringList listCodes(const QListWidget *list)
{
    QStringList codes;
    for (int i = 0; list && i < list->count(); ++i)
        codes << list->item(i)->data(Qt::UserRole).toString();
    return codes;
}

// Gives -1 when the key is not shown, for instance while a search hides it. The number holds only
// until the table is next sorted or refilled, so it has to be looked up again after an edit.
int rowOf(const ListWidgetTranslations *table, const QString &key)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->data(Qt::UserRole).toString() == key)
            return row;
    }
    return -1;
}

// What each row of the table shows, by its message's key: both texts, the completion's text
// and number, and whether the check mark is there.
QMap<QString, QStringList> rowsByKey(const ListWidgetTranslations *table)
{
    QMap<QString, QStringList> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *completion = table->item(row, 2);
        // A row without a widget in this cell, or with one of another type, makes the cast give
        // null and so counts as having no check mark.
        const bool check = qobject_cast<TableWidgetCellPixmap *>(table->cellWidget(row, 2));
        // Keyed by message and not by row number, so two snapshots compare equal when the contents
        // agree even if the order differs. A half completed message gives "50%" and "50" as its
        // third and fourth strings and an empty fifth one.
        rows.insert(table->item(row, 0)->data(Qt::UserRole).toString(),
                    {table->item(row, 0)->text(), table->item(row, 1)->text(), completion->text(),
                     completion->data(Qt::UserRole).toString(), check ? QStringLiteral("check") : QString()});
    }
    return rows;
}

// Answers every modal run; records the texts of the message boxes shown.
struct Answers
{
    // Texts in the order the boxes came up. The list grows through the whole test, so an expected
    // size counts the boxes of earlier steps as well.
    QStringList boxTexts;
    // Returned for each message box whichever buttons it offers, so a test that depends on the
    // choice sets it just before the action that asks.
    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;
    // Put into the key dialog exactly as written here; trimming and lower case are the editor's
    // work, which is how the tests can check them.
    QString keyToType;
    int dialogResult = QDialog::Accepted;
    // Answers the other dialogs when set.
    std::function<int(QDialog &)> other;

    // The installed function keeps a pointer to this object, so later changes to the fields take
    // effect without installing again. For the same reason the object must live as long as the
    // answerer is set: init() installs the one held by the test class and cleanup() takes it out.
    void install()
    {
        DialogBase::setTestAnswerer([this](QDialog &dialog) -> int {
            // Message boxes and the key dialog are kept away from the test's own function. A test
            // that sets it therefore still gets its box texts recorded and its key typed.
            if (other && !qobject_cast<QMessageBox *>(&dialog) && !qobject_cast<EditTranslationDialog *>(&dialog))
                return other(dialog);
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                boxTexts << box->text();
                const QString folder = qEnvironmentVariable("SL_TRANSEDITOR_PICTURES");
                // Pictures are optional and are taken only when the variable names a folder. The
                // box is answered without a modal run, so it has to be shown for the grab and
                // hidden again before the answer is returned. The text was added just above, so
                // the first box is saved as box_1.png.
                if (!folder.isEmpty()) {
                    box->show();
                    if (QTest::qWaitForWindowExposed(box))
                        box->grab().save(QStringLiteral("%1/box_%2.png").arg(folder).arg(boxTexts.size()));
                    box->hide();
                }
                return boxAnswer;
            }
            if (auto *edit = qobject_cast<EditTranslationDialog *>(&dialog))
                edit->lineEdit()->setText(keyToType);
            return dialogResult;
        });
    }
};

// The program's editor offers thematic filters; this one offers two.
class FilteredEditor : public LocalizerToolWidget
{
public:
    using LocalizerToolWidget::LocalizerToolWidget;

    // The filter list shows these after an entry for no filter, so the first one is at index 1 and
    // the second at index 2. Only the first fills in the extra information, so the tests can see
    // the information button both shown and hidden. The patterns are chosen to match one fixture
    // key each.
    QList<FilteringMessageItemInfos> searchMessageFiltering() const override
    {
        FilteringMessageItemInfos cookies;
        cookies.label = QStringLiteral("Cookies");
        cookies.patterns = QStringList{QStringLiteral("cookiebanner:")};
        cookies.extraInfoTitle = QStringLiteral("About cookies");
        cookies.extraInfoText = QStringLiteral("The banner texts");
        FilteringMessageItemInfos search;
        search.label = QStringLiteral("Search");
        search.patterns = QStringList{QStringLiteral("search placeholder")};
        return {cookies, search};
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before and cleanup()
// after each run; a test with a companion ending in _data runs once per row of it. The helpers
// stand in a plain private section so that they are not taken for tests.
class TestTransEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openListsEveryKeyOnceWithCompletion();
    void searchFiltersListAndKeepsSelection();
    void removeOfKeyHiddenBySearchAsksFirst_data();
    void removeOfKeyHiddenBySearchAsksFirst();
    void keysAreAddedRenamedAndRemoved();
    void editedKeyIsNotBroughtBackAfterRemoval();
    void editPanelFollowsTheListAfterKeyChange_data();
    void editPanelFollowsTheListAfterKeyChange();
    void customisedTextIsSavedAndClearedTextDropsFile();
    void applyThenCloseKeepsApplyState();
    void closeWithoutApplyWritesNothing();
    void closeAsksAboutUnsavedEdits_data();
    void closeAsksAboutUnsavedEdits();
    void finishedFlagOnEmptyTextWarns();
    void exportWritesZarntsCopiesThatReadBack();
    void exportedFileKeepsAMessageWithACharacterXmlCannotHold_data();
    void exportedFileKeepsAMessageWithACharacterXmlCannotHold();
    void thematicFiltersNarrowTheListAndLoadOnce();
    void extraLanguageFileIsKeptWhenEmpty();
    void languageWithCountryKeepsItsTextsAfterRestart_data();
    void languageWithCountryKeepsItsTextsAfterRestart();
    void customisingLeavesPredefinedFilesUntouched();
    void failedWriteKeepsEditsPending_data();
    void failedWriteKeepsEditsPending();
    void tableCellsAreNotEditable_data();
    void tableCellsAreNotEditable();
    void predefinedTextDropsOlderCustomisedText();
    void editedLanguagesFollowSourceAndTarget_data();
    void editedLanguagesFollowSourceAndTarget();
    void selectingAnotherKeyStoresEditsFirst();
    void saveWithoutModificationWritesNothing_data();
    void saveWithoutModificationWritesNothing();
    void splitterSizesDefaultAndPerMode();
    void columnWidthsRestoredOr120_data();
    void columnWidthsRestoredOr120();
    void searchIgnoresAccents_data();
    void searchIgnoresAccents();
    void languageConfigInTranslationManagerOnlyLists();
    void exportPanelSaysWhichMessagesAreCustomised_data();
    void exportPanelSaysWhichMessagesAreCustomised();
    void editThatMovesItsRowUpdatesThatRow_data();
    void editThatMovesItsRowUpdatesThatRow();
    void fileLeftUnreadIsNamedInTheEditor_data();
    void fileLeftUnreadIsNamedInTheEditor();
    void languageListNotSavedIsSaidAndKept();

private:
    // Reads the two folders at the moment of the call. A test that wants the editor on another
    // folder must change mCustom before it opens the dialog.
    LocalizerToolInput input() const
    {
        return LocalizerToolInput(mPredefined, mCustom, kPrefix);
    }
    // Builds the editor around a dialog, as the program does; the dialog loads it.
    LocalizerToolDialog *openDialog(DataLocalizer::ModeLocalizer mode, bool filtered = false)
    {
        auto *widget = filtered ? new FilteredEditor(nullptr, mode, input())
                                : new LocalizerToolWidget(nullptr, mode, input());
        // The new dialog is fully built before reset() deletes the former one, so pointers into
        // the former editor are dead after this line. A test that plays a restart deletes the old
        // dialog itself first, so that the two do not overlap.
        mDialog.reset(new LocalizerToolDialog(nullptr, widget, mode, input()));
        return mDialog.get();
    }
    // Selects the row as a click would, which makes the edit panel take up the key. The key has to
    // be listed at that moment; one hidden by a search fails the check. A failed check returns
    // from this helper alone: the failure is recorded, but the calling test goes on.
    void selectKey(LocalizerToolWidget *widget, const QString &key)
    {
        ListWidgetTranslations *table = widget->listPanel()->tableWidget();
        const int row = rowOf(table, key);
        QVERIFY2(row >= 0, qPrintable(key));
        table->selectRow(row);
    }

    // Goes through the combo box rather than the store, so the signal path from the panel to the
    // DataLocalizer is used as well; the last check shows that the choice arrived. In the
    // customisation mode the source language is the one whose texts are edited.
    void chooseSourceLang(LocalizerToolWidget *widget, const QString &lang)
    {
        QComboBox *combo = widget->searchPanel()->sourceCombo();
        const int index = combo->findData(lang);
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
        QCOMPARE(widget->dataLocalizer().preferedSourceLang(), lang);
    }

    // Keeps the folder on disk until the next init() replaces the object or the test class is
    // destroyed; QTemporaryDir then removes it with its content. By that time cleanup() has
    // deleted the dialog that worked in it.
    QScopedPointer<QTemporaryDir> mDir;
    QScopedPointer<LocalizerToolDialog> mDialog;
    // Both paths end in a slash because file names are appended to them directly. init() sets them
    // afresh, so a test may change them for itself.
    QString mPredefined;
    QString mCustom;
    Answers mAnswers;
};

// A check that fails here makes Qt Test skip the test function, so no test runs on a folder that
// could not be made.
void TestTransEditor::init()
{
    mDir.reset(new QTemporaryDir);
    QVERIFY(mDir->isValid());
    mPredefined = mDir->path() + QStringLiteral("/predefined/");
    // Two levels deep on purpose: the editor may remove its own web_messages folder once that is
    // empty, and a test checks that the folder above it survives.
    mCustom = mDir->path() + QStringLiteral("/custom/web_messages/");
    copyFolder(QStringLiteral("transeditor_predefined"), mPredefined);
    copyFolder(QStringLiteral("transeditor_customized"), mCustom);
    // Each test starts from the default editor settings.
    QDir(ApplicationUtils::pathApplicationSettings() + QStringLiteral("web_messages/")).removeRecursively();
    // Clears the recorded texts and the functions left from the test before. Some of those
    // functions refer to local variables of their test, which no longer exist, so they must not be
    // called again.
    mAnswers = Answers();
    mAnswers.install();
}

// Runs after a failed test too. The dialog is deleted while the answerer is still in place, so a
// dialog opened during its destruction would be answered rather than wait for a user. Setting an
// empty answerer then ends the use of mAnswers.
void TestTransEditor::cleanup()
{
    mDialog.reset();
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
}

void TestTransEditor::openListsEveryKeyOnceWithCompletion()
{
    LocalizerToolWidget *widget = openDialog(DataLocalizer::TraducManager)->messagesLocalizerWidget();
    ListWidgetTranslations *table = widget->listPanel()->tableWidget();

    // "Label Button Send Form" of the French file is the English key in other case.
    QCOMPARE(tableKeys(table), (QStringList{QStringLiteral("cookiebanner:i understand"),
                                            QStringLiteral("form successfully sent !"),
                                            QStringLiteral("label button send form"),
                                            QStringLiteral("search placeholder")}));
    // Loading fills the table and the panels through the same widgets that a user edits, and none
    // of that may count as a change.
    QVERIFY(!widget->isModified());

    // The third column has two forms. A message finished in both predefined languages shows a
    // check mark and no text; one finished in a single language out of two shows 50%, and no mark.
    const int finishedRow = rowOf(table, QStringLiteral("form successfully sent !"));
    QVERIFY(qobject_cast<TableWidgetCellPixmap *>(table->cellWidget(finishedRow, 2)));
    QCOMPARE(table->item(finishedRow, 2)->text(), QString());
    const int halfRow = rowOf(table, QStringLiteral("search placeholder"));
    QCOMPARE(table->item(halfRow, 2)->text(), QStringLiteral("50%"));
    QCOMPARE(table->item(halfRow, 0)->text(), QStringLiteral("Search the site"));

    QCOMPARE(widget->splitter()->sizes().size(), 2);
    // An empty list means that no sizes are stored. Opening the editor places the splitter but
    // must not record that as a choice of the user.
    QCOMPARE(widget->dataLocalizer().settings().geometrySplitter(0), QList<int>());
}

void TestTransEditor::searchFiltersListAndKeepsSelection()
{
    LocalizerToolWidget *widget = openDialog(DataLocalizer::TraducManager)->messagesLocalizerWidget();
    ListWidgetTranslations *table = widget->listPanel()->tableWidget();
    selectKey(widget, QStringLiteral("label button send form"));
    QCOMPARE(widget->editPanel()->currentKey(), QStringLiteral("label button send form"));
    QVERIFY(!widget->isModified());

    widget->searchPanel()->applySearch(QStringLiteral("send"));
    // Checked as fewer than four rather than as an exact number, because the search looks into the
    // translations as well as the keys and may find more than the one message named below.
    QVERIFY(table->rowCount() < 4);
    QVERIFY(tableKeys(table).contains(QStringLiteral("label button send form")));
    QVERIFY(!tableKeys(table).contains(QStringLiteral("cookiebanner:i understand")));
    // The search refills the table, which destroys the cells, so the selection has to be set again
    // by key and not by row. The second search, with an empty text, refills it once more and must
    // keep the same key.
    QCOMPARE(table->currentSelectedKey(), QStringLiteral("label button send form"));

    widget->searchPanel()->applySearch(QString());
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->currentSelectedKey(), QStringLiteral("label button send form"));
}

void TestTransEditor::removeOfKeyHiddenBySearchAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("removed");
    QTest::newRow("declined") << int(QMessageBox::No) << false;
    QTest::newRow("confirmed") << int(QMessageBox::Yes) << true;
}

void TestTransEditor::removeOfKeyHiddenBySearchAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, removed);
    LocalizerToolWidget *widget = openDialog(DataLocalizer::TraducManager)->messagesLocalizerWidget();
    const QString key = QStringLiteral("cookiebanner:i understand");
    selectKey(widget, key);
    // The search takes the selected message out of the table, but its key stays the one the
    // removal acts on. Without a question the user would delete a message that is not on screen.
    widget->searchPanel()->applySearch(QStringLiteral("send"));
    QVERIFY(!tableKeys(widget->listPanel()->tableWidget()).contains(key));

    mAnswers.boxAnswer = QMessageBox::StandardButton(answer);
    auto *dev = widget->findChild<DevWidget *>();
    QVERIFY(dev);
    dev->removeMessage();
    QCOMPARE(mAnswers.boxTexts.size(), 1);
    QVERIFY(mAnswers.boxTexts.first().contains(key));
    // Both checks follow the answer. Declined, the item is still in the English file object and
    // the editor is unmodified; confirmed, the item is gone and the editor has something to save.
    QCOMPARE(widget->dataLocalizer().localizerPredefined(QStringLiteral("en"))->item(key) == nullptr, removed);
    QCOMPARE(widget->isModified(), removed);
}

void TestTransEditor::keysAreAddedRenamedAndRemoved()
{
    LocalizerToolDialog *dialog = openDialog(DataLocalizer::TraducManager);
    LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
    auto *dev = widget->findChild<DevWidget *>();
    QVERIFY(dev);
    ListWidgetTranslations *table = widget->listPanel()->tableWidget();

    // Outer spaces, runs of spaces and capitals are all present, and the key listed afterwards is
    // "new welcome key": keys are trimmed, reduced to single spaces and put in lower case.
    mAnswers.keyToType = QStringLiteral("  New   Welcome KEY ");
    dev->addMessage();
    QVERIFY(tableKeys(table).contains(QStringLiteral("new welcome key")));
    // A new key has to exist in each predefined language at once; otherwise the files would
    // disagree on which messages there are.
    for (const MessagesLocalizerFile *file : widget->dataLocalizer().allPredefineLocalizerd())
        QVERIFY2(file->item(QStringLiteral("new welcome key")), qPrintable(file->lang()));
    QVERIFY(widget->isModified());
    QVERIFY(dialog->buttonBox()->button(QDialogButtonBox::Save)->isEnabled());

    // Renaming onto an existing key is refused with a warning.
    selectKey(widget, QStringLiteral("new welcome key"));
    mAnswers.keyToType = QStringLiteral("search placeholder");
    dev->editMessage();
    QCOMPARE(mAnswers.boxTexts, QStringList{QStringLiteral("Key 'search placeholder' already exists !")});
    QVERIFY(tableKeys(table).contains(QStringLiteral("new welcome key")));

    mAnswers.keyToType = QStringLiteral("Welcome");
    dev->editMessage();
    QVERIFY(!tableKeys(table).contains(QStringLiteral("new welcome key")));
    QVERIFY(tableKeys(table).contains(QStringLiteral("welcome")));

    selectKey(widget, QStringLiteral("search placeholder"));
    dev->removeMessage();
    // The single box is still the one from the refused renaming above, so neither the second
    // renaming nor this removal asked or warned.
    QCOMPARE(mAnswers.boxTexts.size(), 1); // a shown key goes without a question
    QVERIFY(!tableKeys(table).contains(QStringLiteral("search placeholder")));

    // accept() writes the files, and the loop after it reads them from disk. The renamed key must
    // be there in both languages, and neither its former name nor the removed key may remain.
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    for (const QString lang : {QStringLiteral("en"), QStringLiteral("fr")}) {
        const QStringList keys = keysOf(mPredefined + LocalizerToolWidget::formatLangFilename(kPrefix, lang));
        QVERIFY2(keys.contains(QStringLiteral("welcome")), qPrintable(lang));
        QVERIFY2(!keys.contains(QStringLiteral("new welcome key")), qPrintable(lang));
        QVERIFY2(!keys.contains(QStringLiteral("search placeholder")), qPrintable(lang));
    }
}

// The edit panel stores its fields when another key is selected. If it still held the removed key
// at that moment, the store would create the message again and the save would write it. Hence the
// order here: type, remove, select another key, save, then read the files.
void TestTransEditor::editedKeyIsNotBroughtBackAfterRemoval()
{
    LocalizerToolWidget *widget = openDialog(DataLocalizer::TraducManager)->messagesLocalizerWidget();
    const QString key = QStringLiteral("search placeholder");
    selectKey(widget, key);
    const QList<WidgetTranslationOneLanguage *> langs = widget->editPanel()->languageWidgets();
    QVERIFY(!langs.isEmpty());
    langs.first()->textEdit()->setPlainText(QStringLiteral("Edited"));

    widget->findChild<DevWidget *>()->removeMessage();
    selectKey(widget, QStringLiteral("label button send form"));
    // Called on the widget directly; the dialog adds nothing that this test needs.
    QVERIFY(widget->saveBase());
    for (const QString lang : {QStringLiteral("en"), QStringLiteral("fr")}) {
        QVERIFY2(!keysOf(mPredefined + LocalizerToolWidget::formatLangFilename(kPrefix, lang)).contains(key),
                 qPrintable(lang));
    }
}

void TestTransEditor::editPanelFollowsTheListAfterKeyChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("removed") << "removed";
    QTest::newRow("renamed") << "renamed";
    QTest::newRow("another key added") << "added";
}

// The message shown is removed or renamed: the edit panel no longer offers it to type into.
// A key added beside it leaves the message shown as it is.
void TestTransEditor::editPanelFollowsTheListAfterKeyChange()
{
    QFETCH(QString, change);
    LocalizerToolWidget *widget = openDialog(DataLocalizer::TraducManager)->messagesLocalizerWidget();
    auto *dev = widget->findChild<DevWidget *>();
    const QString key = QStringLiteral("search placeholder");
    selectKey(widget, key);
    QVERIFY(!widget->editPanel()->languageWidgets().isEmpty());

    if (change == QLatin1String("removed")) {
        dev->removeMessage();
    } else if (change == QLatin1String("renamed")) {
        mAnswers.keyToType = QStringLiteral("find placeholder");
        dev->editMessage();
    } else {
        mAnswers.keyToType = QStringLiteral("brand new key");
        dev->addMessage();
    }
    QVERIFY(widget->isModified());
    // Adding a key leaves the selection alone, while removing and renaming both clear it. The
    // list, the development panel and the edit panel each hold the current key for themselves, so
    // all three are checked.
    const bool kept = change == QLatin1String("added");
    QCOMPARE(widget->listPanel()->currentKey(), kept ? key : QString());
    QCOMPARE(dev->selectedKey(), kept ? key : QString());
    QCOMPARE(widget->editPanel()->languageWidgets().isEmpty(), !kept);
    if (kept) {
        // An unchanged look is not enough: typing must still reach the store under the same key.
        // The language is asked from the widget because the first one shown depends on the source
        // and target chosen.
        widget->editPanel()->languageWidgets().first()->textEdit()->setPlainText(QStringLiteral("Kept"));
        const QString lang = widget->editPanel()->languageWidgets().first()->lang();
        QCOMPARE(widget->dataLocalizer().localizerPredefined(lang)->item(key)->translation(), QStringLiteral("Kept"));
        return;
    }

    // The renamed message is edited once chosen again.
    if (change == QLatin1String("renamed")) {
        // After a renaming the panel is empty until the new name is selected; from then on, edits
        // must land under the new name.
        selectKey(widget, QStringLiteral("find placeholder"));
        WidgetTranslationOneLanguage *lang = widget->editPanel()->languageWidgets().first();
        lang->textEdit()->setPlainText(QStringLiteral("Find"));
        QCOMPARE(widget->dataLocalizer().localizerPredefined(lang->lang())->item(QStringLiteral("find placeholder"))
                     ->translation(),
                 QStringLiteral("Find"));
    }
}

void TestTransEditor::customisedTextIsSavedAndClearedTextDropsFile()
{
    LocalizerToolDialog *dialog = openDialog(DataLocalizer::CustomizationMessages);
    LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
    DataLocalizer &data = widget->dataLocalizer();
    // The source language is what this mode edits. French is the one that has a customised file
    // among the fixtures.
    chooseSourceLang(widget, QStringLiteral("fr"));
    const QString frCustom = mCustom + LocalizerToolWidget::formatLangFilename(kPrefix, QStringLiteral("fr"));

    selectKey(widget, QStringLiteral("search placeholder"));
    // No extra language is configured, so there is no separate target, and the panel holds one
    // field, for the source language.
    QCOMPARE(widget->editPanel()->languageWidgets().size(), 1);
    WidgetTranslationOneLanguage *lang = widget->editPanel()->languageWidgets().first();
    QCOMPARE(lang->lang(), QStringLiteral("fr"));
    QVERIFY(!widget->isModified());
    lang->textEdit()->setPlainText(QStringLiteral("Chercher ici"));
    QVERIFY(widget->isModified());
    QVERIFY(data.isMessageCustomized(QStringLiteral("fr"), QStringLiteral("search placeholder")));

    // Closing does not delete the dialog, which mDialog owns, so the same editor can be used
    // further below.
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(textOf(frCustom, QStringLiteral("search placeholder")), QStringLiteral("Chercher ici"));
    // This text came with the fixture and was not touched. Saving has to write the whole file, not
    // just the message that was edited.
    QCOMPARE(textOf(frCustom, QStringLiteral("form successfully sent !")), QStringLiteral("Merci, c'est parti"));

    // Clearing every customised text of a predefined language removes its file and folder.
    for (const QString key : {QStringLiteral("search placeholder"), QStringLiteral("form successfully sent !")}) {
        selectKey(widget, key);
        widget->editPanel()->languageWidgets().first()->textEdit()->clear();
    }
    // An empty text counts as no customisation: the predefined text applies again, so nothing is
    // left to keep for this message.
    QVERIFY(!data.isMessageCustomized(QStringLiteral("fr"), QStringLiteral("search placeholder")));
    QVERIFY(dialog->saveMessages());
    QVERIFY(!QFileInfo::exists(frCustom));
    QVERIFY(!QFileInfo::exists(mCustom));
    // The removal stops at the editor's own folder. The one above it could hold other things and
    // must stay.
    QVERIFY(QFileInfo::exists(mDir->path() + QStringLiteral("/custom")));
}

void TestTransEditor::applyThenCloseKeepsApplyState()
{
    LocalizerToolDialog *dialog = openDialog(DataLocalizer::CustomizationMessages);
    LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
    chooseSourceLang(widget, QStringLiteral("fr"));
    const QString frCustom = mCustom + LocalizerToolWidget::formatLangFilename(kPrefix, QStringLiteral("fr"));
    QPushButton *apply = dialog->buttonBox()->button(QDialogButtonBox::Apply);
    QVERIFY(!apply->isEnabled());

    selectKey(widget, QStringLiteral("search placeholder"));
    widget->editPanel()->languageWidgets().first()->textEdit()->setPlainText(QStringLiteral("Applied"));
    QVERIFY(apply->isEnabled());
    // Apply writes the files and leaves the dialog open, so the button and the modified flag must
    // both fall back to the saved state.
    apply->click();
    QVERIFY(!apply->isEnabled());
    QVERIFY(!widget->isModified());

    widget->editPanel()->languageWidgets().first()->textEdit()->setPlainText(QStringLiteral("Lost"));
    mAnswers.boxAnswer = QMessageBox::No;
    dialog->reject();
    QCOMPARE(mAnswers.boxTexts, QStringList{QStringLiteral("Do you want to save modifications?")});
    // The last edit was dropped, yet the result is Accepted, because the earlier Apply did change
    // the files. A caller that goes by the result learns that there is something new to read.
    // Without an Apply, dropping gives Rejected, as closeAsksAboutUnsavedEdits() checks.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(textOf(frCustom, QStringLiteral("search placeholder")), QStringLiteral("Applied"));
}

void TestTransEditor::closeWithoutApplyWritesNothing()
{
    // Compared as bytes, so even a rewrite that kept the texts but changed the layout of the file
    // would fail the test.
    const QByteArray enBefore = fileBytes(mPredefined + QStringLiteral("web_messages-en.zarn_ts"));
    LocalizerToolDialog *dialog = openDialog(DataLocalizer::TraducManager);
    LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
    selectKey(widget, QStringLiteral("search placeholder"));
    widget->editPanel()->languageWidgets().first()->textEdit()->setPlainText(QStringLiteral("Dropped"));
    // Reset drops what was typed and clears the modified flag, so closing afterwards has nothing
    // left to ask about.
    dialog->buttonBox()->button(QDialogButtonBox::Reset)->click();
    QVERIFY(!widget->isModified());
    dialog->reject();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(fileBytes(mPredefined + QStringLiteral("web_messages-en.zarn_ts")), enBefore);
}

void TestTransEditor::closeAsksAboutUnsavedEdits_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("written");
    QTest::newRow("save") << int(QMessageBox::Yes) << true << int(QDialog::Accepted) << "Typed";
    QTest::newRow("drop") << int(QMessageBox::No) << true << int(QDialog::Rejected) << "Search the site";
    // The result of this row is a filler: with the dialog still open there is no finished signal
    // to read it from, and the test skips the comparison.
    QTest::newRow("stay") << int(QMessageBox::Cancel) << false << 0 << "Search the site";
}

// Close with typed translations asks whether to save them, drop them or stay in the editor.
void TestTransEditor::closeAsksAboutUnsavedEdits()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, result);
    QFETCH(QString, written);
    const QString en = mPredefined + QStringLiteral("web_messages-en.zarn_ts");
    const QString key = QStringLiteral("search placeholder");
    LocalizerToolDialog *dialog = openDialog(DataLocalizer::TraducManager);
    LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
    // Counts real closings. The result value alone would not do, since it is 0 both for a rejected
    // dialog and for one that was never closed.
    QSignalSpy finished(dialog, &QDialog::finished);

    // Nothing typed: Close asks nothing.
    dialog->reject();
    QVERIFY(mAnswers.boxTexts.isEmpty());
    QCOMPARE(finished.size(), 1);
    // The first closing is wiped from the spy, so the count below speaks only of the click on
    // Close after typing.
    finished.clear();

    selectKey(widget, key);
    // With the default languages English comes last in the panel, and the next line makes sure of
    // it; the file read at the end is the English one.
    widget->editPanel()->languageWidgets().last()->textEdit()->setPlainText(QStringLiteral("Typed"));
    QCOMPARE(widget->editPanel()->languageWidgets().last()->lang(), QStringLiteral("en"));
    mAnswers.boxAnswer = QMessageBox::StandardButton(answer);
    dialog->buttonBox()->button(QDialogButtonBox::Close)->click();
    QCOMPARE(mAnswers.boxTexts, QStringList{QStringLiteral("Do you want to save modifications?")});
    QCOMPARE(finished.size(), closed ? 1 : 0);
    // The argument of finished() is the result code, taken from the signal itself.
    if (closed)
        QCOMPARE(finished.first().first().toInt(), result);
    QCOMPARE(widget->isModified(), !closed);
    QCOMPARE(dialog->buttonBox()->button(QDialogButtonBox::Save)->isEnabled(), !closed);
    QCOMPARE(textOf(en, key), written);
}

void TestTransEditor::finishedFlagOnEmptyTextWarns()
{
    LocalizerToolWidget *widget = openDialog(DataLocalizer::TraducManager)->messagesLocalizerWidget();
    selectKey(widget, QStringLiteral("search placeholder"));
    WidgetTranslationOneLanguage *lang = widget->editPanel()->languageWidgets().first();
    QVERIFY(lang->isFinished());
    // The flag is taken off first so that ticking it again is a change of state; setChecked(true)
    // on a box already ticked emits nothing, and the warning would not be tried.
    lang->finishedCheckBox()->setChecked(false);
    lang->textEdit()->clear();
    lang->finishedCheckBox()->setChecked(true);
    QCOMPARE(mAnswers.boxTexts, QStringList{QStringLiteral("Translation is empty")});
    // The warning does not just inform: the tick is taken back, so an empty text cannot be marked
    // as finished.
    QVERIFY(!lang->isFinished());
}

void TestTransEditor::exportWritesZarntsCopiesThatReadBack()
{
    LocalizerToolWidget *widget = openDialog(DataLocalizer::CustomizationMessages)->messagesLocalizerWidget();
    auto *panel = widget->findChild<ExportFilesPanel *>();
    QVERIFY(panel);
    // With a null ancestor, isEnabledTo() takes the parents up to the window into account, so the
    // panel counts as disabled when something above it is.
    QVERIFY(panel->isEnabledTo(nullptr));

    const QString folder = ExportFilesPanel::exportFolder();
    QDir().mkpath(folder);
    // Stands for a copy left by an earlier export of a language that no longer has customised
    // messages. The export has to clear it, which the exact file list below verifies.
    QFile stale(folder + QStringLiteral("translation_xx.zarnts"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();

    QVERIFY(panel->exportCustomizedFiles());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("translation_fr.zarnts")});

    // The copy reads back with the customised messages; the store keeps its own file path.
    MessagesLocalizerFile imported;
    QVERIFY(imported.load(folder + QStringLiteral("translation_fr.zarnts")));
    QCOMPARE(imported.keys(), QStringList{QStringLiteral("form successfully sent !")});
    QCOMPARE(imported.item(QStringLiteral("form successfully sent !"))->translation(),
             QStringLiteral("Merci, c'est parti"));
    // Writing the copy must not change the path the store holds for this language. If the export
    // path stayed in the object, a later save could go to the export folder instead of the
    // customised one.
    const MessagesLocalizerFile *custom = widget->dataLocalizer().localizerCustom(QStringLiteral("fr"), false);
    QCOMPARE(QFileInfo(custom->getFilepath()).absolutePath(), QFileInfo(mCustom).absolutePath());

    // Unsaved edits disable the panel until they are applied.
    widget->setModified(true);
    QVERIFY(!panel->isEnabledTo(nullptr));
    widget->setModified(false);
    QVERIFY(panel->isEnabledTo(nullptr));
    // The folder comes from a static function that knows nothing of the test's temporary
    // directory, so it is not removed along with that and has to be cleared here.
    QDir(folder).removeRecursively();
}

void TestTransEditor::exportedFileKeepsAMessageWithACharacterXmlCannotHold_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<QString>("kept");
    QTest::newRow("U+0002") << QChar(0x0002) << "Merci,c'est parti";
    // The vertical tab counts as white space and comes out as a space, so the text reads "Merci,
    // c'est parti". The other two characters leave nothing behind, hence "Merci,c'est parti".
    QTest::newRow("U+000B") << QChar(0x000B) << "Merci, c'est parti";
    QTest::newRow("U+FFFF") << QChar(0xFFFF) << "Merci,c'est parti";
}

// The exported copy is whole: every message, the one holding such a character without it.
void TestTransEditor::exportedFileKeepsAMessageWithACharacterXmlCannotHold()
{
    QFETCH(QChar, character);
    QFETCH(QString, kept);
    LocalizerToolWidget *widget = openDialog(DataLocalizer::CustomizationMessages)->messagesLocalizerWidget();
    auto *panel = widget->findChild<ExportFilesPanel *>();
    QVERIFY(panel);
    const QString key = QStringLiteral("form successfully sent !");
    MessagesLocalizerFile *custom = widget->dataLocalizer().localizerCustom(QStringLiteral("fr"), false);
    QVERIFY(custom && custom->item(key));
    // Set on the stored item rather than typed, so that a text field has no say in which character
    // reaches the export.
    custom->item(key)->setTranslation(QStringLiteral("Merci,") + character + QStringLiteral("c'est parti"));

    const QString folder = ExportFilesPanel::exportFolder();
    QStringList failed;
    // The list gathers what could not be written and serves as the message if the check fails.
    QVERIFY2(panel->exportCustomizedFiles(&failed), qPrintable(failed.join(QLatin1Char('\n'))));
    MessagesLocalizerFile exported;
    QVERIFY(exported.load(folder + QStringLiteral("translation_fr.zarnts")));
    QCOMPARE(exported.keys(), QStringList{key});
    QCOMPARE(exported.item(key)->translation(), kept);
    QDir(folder).removeRecursively();
}

void TestTransEditor::thematicFiltersNarrowTheListAndLoadOnce()
{
    LocalizerToolDialog *dialog = openDialog(DataLocalizer::TraducManager, true);
    // The dialog has loaded once already on opening. Loading again must not add the filters a
    // second time: the count stays at one entry for no filter plus the two of FilteredEditor.
    dialog->loadMessages();
    LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
    SearchPanel *search = widget->searchPanel();
    ListWidgetTranslations *table = widget->listPanel()->tableWidget();
    QCOMPARE(search->filterCombo()->count(), 3);
    // isVisibleTo() tells whether the widget would show if the editor did. The dialog is never
    // shown here, so isVisible() would be false in any case.
    QVERIFY(search->filterCombo()->isVisibleTo(widget));

    search->filterCombo()->setCurrentIndex(1);
    QCOMPARE(tableKeys(table), QStringList{QStringLiteral("cookiebanner:i understand")});
    QVERIFY(search->extraInfoButton()->isVisibleTo(widget));
    QCOMPARE(search->extraInfoButton()->text(), QStringLiteral("About cookies"));

    search->filterCombo()->setCurrentIndex(2);
    QCOMPARE(tableKeys(table), QStringList{QStringLiteral("search placeholder")});
    QVERIFY(!search->extraInfoButton()->isVisibleTo(widget));

    // Going back to the first entry lifts the filter, and the four fixture messages are listed
    // again.
    search->filterCombo()->setCurrentIndex(0);
    QCOMPARE(table->rowCount(), 4);

    // The base editor offers no filter and hides the list.
    LocalizerToolWidget *plain = openDialog(DataLocalizer::TraducManager)->messagesLocalizerWidget();
    QVERIFY(!plain->searchPanel()->filterCombo()->isVisibleTo(plain));
}

void TestTransEditor::extraLanguageFileIsKeptWhenEmpty()
{
    LocalizerToolDialog *dialog = openDialog(DataLocalizer::CustomizationMessages);
    LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
    SearchPanel *search = widget->searchPanel();
    // Without an extra language there is no target to choose in this mode, so the box and its
    // label stay hidden.
    QVERIFY(!search->targetCombo()->isVisibleTo(widget));
    QVERIFY(!search->targetLabel()->isVisibleTo(widget));

    // Answers two dialogs, one inside the other: addCustomLang() opens the language chooser, which
    // comes back to this same function before the outer call returns. QVERIFY cannot be used in a
    // function that returns a value, so a wrong state is reported by returning Rejected, and the
    // comparisons after the call then fail.
    mAnswers.other = [](QDialog &dialog) -> int {
        if (auto *config = qobject_cast<EditLanguageConfigDialog *>(&dialog)) {
            config->addCustomLang();
            // "fr" is in the working list (a customised file) but is never shown as extra.
            if (listCodes(config->customList()) != QStringList{QStringLiteral("it")})
                return QDialog::Rejected;
            // No modal run takes place, so accept() is called explicitly to carry out what the OK
            // button would do; the return value only tells the caller how the dialog ended.
            config->accept();
            return QDialog::Accepted;
        }
        // The language chooser: pick Italian; French is predefined and cannot be chosen.
        auto *chooser = qobject_cast<LangChooserDialog *>(&dialog);
        if (!chooser)
            return QDialog::Rejected;
        auto *table = chooser->findChild<LangListWidget *>();
        for (int row = 0; table && row < table->rowCount(); ++row) {
            const QString code = table->isoCode(row);
            // A row without item flags can be neither selected nor enabled, which is how a
            // language that may not be chosen appears.
            if (code == QLatin1String("fr") && table->item(row, 0)->flags() != Qt::NoItemFlags)
                return QDialog::Rejected;
            if (code == QLatin1String("it"))
                table->setCurrentCell(row, 0);
        }
        // Relies on the chooser's own idea of the selection and not on the row just set, so a
        // chooser that ignores the table would be noticed.
        return chooser->selectedCode() == QLatin1String("it") ? QDialog::Accepted : QDialog::Rejected;
    };
    widget->findChild<InfosPanel *>()->onEditLangs();
    QStringList custom = widget->dataLocalizer().settings().mCustomLangs;
    custom.sort();
    // The languages of customised files join the list written.
    QCOMPARE(custom, (QStringList{QStringLiteral("fr"), QStringLiteral("it")}));
    QCOMPARE(search->targetCombo()->count(), 2);
    QVERIFY(search->targetCombo()->isVisibleTo(widget));

    search->targetCombo()->setCurrentIndex(search->targetCombo()->findData(QStringLiteral("it")));
    selectKey(widget, QStringLiteral("search placeholder"));
    QCOMPARE(widget->editPanel()->languageWidgets().first()->lang(), QStringLiteral("it"));
    QPlainTextEdit *text = widget->editPanel()->languageWidgets().first()->textEdit();
    // Typed and then cleared, so the language has been edited but ends up without a text.
    text->setPlainText(QStringLiteral("Cerca"));
    text->clear();
    QVERIFY(dialog->saveMessages());
    const QString itCustom = mCustom + LocalizerToolWidget::formatLangFilename(kPrefix, QStringLiteral("it"));
    // Checked before the keys because keysOf() gives an empty list for an absent file too. For an
    // extra language the empty file stays, whereas a predefined language loses its customised file
    // when the last text goes.
    QVERIFY(QFileInfo::exists(itCustom));
    QCOMPARE(keysOf(itCustom), QStringList());
}

void TestTransEditor::languageWithCountryKeepsItsTextsAfterRestart_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("firstText");

    QTest::newRow("file written by the editor") << "web_messages-nl_nl.zarn_ts" << "";
    // The editor's own file names are in lower case. A file with capitals must be read and then
    // written under the name it has; a second file beside it would give the language two sets of
    // texts. An empty first text means that no file exists before the first start.
    QTest::newRow("file in capitals left by a copy") << "web_messages-nl_NL.zarn_ts" << "Zoek eerst";
    QTest::newRow("whole code in capitals") << "web_messages-NL_NL.zarn_ts" << "Zoek eerst";
}

// An extra language with a country part (nl_NL): after a restart its texts show again, it is
// listed once, and a new edit is what Save writes, into the one file the language has.
void TestTransEditor::languageWithCountryKeepsItsTextsAfterRestart()
{
    QFETCH(QString, fileName);
    QFETCH(QString, firstText);
    const QString dutch = QStringLiteral("nl_NL");
    const QString key = QStringLiteral("search placeholder");
    // Written before the first dialog opens, as if an earlier session had chosen English as the
    // source and this language as the target.
    LocalizerToolSettings settings;
    settings.mPreferedSourceLang = QStringLiteral("en");
    settings.mPreferedTargetLang = dutch;
    settings.mCustomLangs = QStringList{dutch};
    QVERIFY(settings.save(ApplicationUtils::pathApplicationSettings()
                          + QStringLiteral("web_messages/traductor_settings.xml")));
    const QString dutchFile = mCustom + fileName;
    if (!firstText.isEmpty()) {
        MessagesLocalizerFile copied;
        copied.addItem(key)->setTranslation(firstText);
        QVERIFY(copied.save(dutchFile));
    }

    // Each round is a new start of the editor: it shows the text of the round before.
    const QStringList texts{firstText, QStringLiteral("Zoek hier"), QStringLiteral("Zoek nu"),
                            QStringLiteral("Zoeken")};
    // Round n expects the text at n - 1 and types the one at n. In the first data row, round 1
    // shows an empty field and types "Zoek hier", and round 2 must then show "Zoek hier".
    for (int round = 1; round < texts.size(); ++round) {
        LocalizerToolDialog *dialog = openDialog(DataLocalizer::CustomizationMessages);
        LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
        const QComboBox *targets = widget->searchPanel()->targetCombo();
        QStringList codes;
        // Put in lower case so that nl_NL and nl_nl count as one language; listed under both
        // spellings, it would give 2.
        for (int i = 0; i < targets->count(); ++i)
            codes << targets->itemData(i).toString().toLower();
        QCOMPARE(codes.count(QStringLiteral("nl_nl")), 1);
        selectKey(widget, key);
        WidgetTranslationOneLanguage *lang = widget->editPanel()->languageWidgets().first();
        // The code keeps the spelling of the settings, whatever the case of the file name.
        QCOMPARE(lang->lang(), dutch);
        QCOMPARE(lang->textEdit()->toPlainText(), texts.at(round - 1));
        lang->textEdit()->setPlainText(texts.at(round));
        dialog->accept();
        QCOMPARE(textOf(dutchFile, key), texts.at(round));
        // Deleted before the next round opens its dialog, so the next editor can get the text from
        // nowhere but the disk.
        mDialog.reset();
    }
    // The name filters of QDir ignore case unless told otherwise, so this finds a second file in
    // either spelling.
    QCOMPARE(QDir(mCustom).entryList({QStringLiteral("*nl*")}, QDir::Files), QStringList{fileName});
}

void TestTransEditor::customisingLeavesPredefinedFilesUntouched()
{
    const QStringList names = QDir(mPredefined).entryList(QDir::Files);
    QCOMPARE(names.size(), 2);
    // Content by file name, taken before the editor opens, so that loading is covered as well as
    // saving.
    QMap<QString, QByteArray> before;
    for (const QString &name : names)
        before.insert(name, fileBytes(mPredefined + name));

    LocalizerToolDialog *dialog = openDialog(DataLocalizer::CustomizationMessages);
    LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
    chooseSourceLang(widget, QStringLiteral("fr"));
    selectKey(widget, QStringLiteral("search placeholder"));
    widget->editPanel()->languageWidgets().first()->textEdit()->setPlainText(QStringLiteral("Chercher ici"));
    dialog->buttonBox()->button(QDialogButtonBox::Apply)->click();
    QVERIFY(!widget->isModified());

    const QString frCustom = mCustom + LocalizerToolWidget::formatLangFilename(kPrefix, QStringLiteral("fr"));
    QCOMPARE(textOf(frCustom, QStringLiteral("search placeholder")), QStringLiteral("Chercher ici"));
    // The names show that no file was added or removed; the loop after it shows that none was
    // rewritten.
    QCOMPARE(QDir(mPredefined).entryList(QDir::Files), names);
    for (const QString &name : names)
        QVERIFY2(fileBytes(mPredefined + name) == before.value(name), qPrintable(name));
}

void TestTransEditor::failedWriteKeepsEditsPending_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("apply") << int(QDialogButtonBox::Apply);
    QTest::newRow("save") << int(QDialogButtonBox::Save);
}

void TestTransEditor::failedWriteKeepsEditsPending()
{
    QFETCH(int, button);
    // A regular file where the customised folder's parent should be: no folder can be made,
    // whatever the permissions.
    const QString blocker = mDir->path() + QStringLiteral("/blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Has to come before openDialog(), which hands the folder to the editor.
    mCustom = blocker + QStringLiteral("/web_messages/");

    LocalizerToolDialog *dialog = openDialog(DataLocalizer::CustomizationMessages);
    LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
    chooseSourceLang(widget, QStringLiteral("fr"));
    selectKey(widget, QStringLiteral("search placeholder"));
    widget->editPanel()->languageWidgets().first()->textEdit()->setPlainText(QStringLiteral("Chercher ici"));

    dialog->buttonBox()->button(QDialogButtonBox::StandardButton(button))->click();
    // One box for the failed write, naming the file, so the user learns which language was not
    // saved.
    QCOMPARE(mAnswers.boxTexts.size(), 1);
    QVERIFY(mAnswers.boxTexts.first().contains(QStringLiteral("web_messages-fr.zarn_ts")));
    // The edits are still only in memory. If the flag were cleared, the buttons would be disabled
    // and closing would drop the text without a question.
    QVERIFY(widget->isModified());
    QVERIFY(dialog->buttonBox()->button(QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(dialog->buttonBox()->button(QDialogButtonBox::Save)->isEnabled());
    // The result of a dialog starts at 0, the value of Rejected, so this holds as long as no
    // accept() went through.
    QCOMPARE(dialog->result(), int(QDialog::Rejected)); // Save left the dialog open
    QVERIFY(QFileInfo(blocker).isFile());

    // Each further attempt fails and warns again, which brings the boxes to three: the button, the
    // dialog's save and the widget's save.
    QVERIFY(!dialog->saveMessages());
    QVERIFY(!widget->saveBase());
    QVERIFY(widget->isModified());
    QCOMPARE(mAnswers.boxTexts.size(), 3);
}

void TestTransEditor::tableCellsAreNotEditable_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("translation manager") << int(DataLocalizer::TraducManager);
    QTest::newRow("customisation") << int(DataLocalizer::CustomizationMessages);
}

void TestTransEditor::tableCellsAreNotEditable()
{
    QFETCH(int, mode);
    LocalizerToolWidget *widget = openDialog(DataLocalizer::ModeLocalizer(mode))->messagesLocalizerWidget();
    ListWidgetTranslations *table = widget->listPanel()->tableWidget();
    // This setting keeps clicks and keys from opening a cell. The flags of the cells, checked
    // below, are a second barrier, and they have to be set on each new item.
    QCOMPARE(table->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    // Cells made by a refill too.
    widget->searchPanel()->applySearch(QStringLiteral("send"));
    widget->searchPanel()->applySearch(QString());
    QCOMPARE(table->rowCount(), 4);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QVERIFY(table->item(row, column));
            QVERIFY(!(table->item(row, column)->flags() & Qt::ItemIsEditable));
        }
    }
    // editItem() passes over the edit triggers but obeys the cell's flags. An editor that did open
    // would be a line edit under the table.
    table->editItem(table->item(0, 0));
    QVERIFY(!table->findChild<QLineEdit *>());
}

void TestTransEditor::predefinedTextDropsOlderCustomisedText()
{
    LocalizerToolDialog *dialog = openDialog(DataLocalizer::CustomizationMessages);
    LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
    chooseSourceLang(widget, QStringLiteral("fr"));
    const QString frCustom = mCustom + LocalizerToolWidget::formatLangFilename(kPrefix, QStringLiteral("fr"));
    const QString key = QStringLiteral("form successfully sent !");
    QCOMPARE(textOf(frCustom, key), QStringLiteral("Merci, c'est parti"));

    // Another customised text keeps the file on disk.
    selectKey(widget, QStringLiteral("search placeholder"));
    widget->editPanel()->languageWidgets().first()->textEdit()->setPlainText(QStringLiteral("Chercher ici"));
    selectKey(widget, key);
    // This is the predefined French wording. A customised text equal to it changes nothing for the
    // reader, so the older customised text is dropped rather than replaced by a copy.
    widget->editPanel()->languageWidgets().first()->textEdit()->setPlainText(
        QStringLiteral("Formulaire envoyé, merci !"));
    QVERIFY(!widget->dataLocalizer().isMessageCustomized(QStringLiteral("fr"), key));
    QVERIFY(dialog->saveMessages());
    // "<missing>" rather than "<unreadable>": the other customised text keeps the file alive, so
    // it is this one message that is gone.
    QCOMPARE(textOf(frCustom, key), QStringLiteral("<missing>"));
    QCOMPARE(textOf(frCustom, QStringLiteral("search placeholder")), QStringLiteral("Chercher ici"));

    dialog->loadMessages();
    selectKey(widget, key);
    // In this mode the field holds the customised text alone, so after loading again it is empty
    // and not filled with the predefined one.
    QCOMPARE(widget->editPanel()->languageWidgets().first()->translation(), QString());
}

void TestTransEditor::editedLanguagesFollowSourceAndTarget_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("edited");
    QTest::newRow("both en") << "en" << "en" << QStringList{"en"};
    // The target comes first, then the source when it differs, and English is added when it is
    // neither. So fr and fr give fr, en; fr as source with en as target gives en, fr; en and en
    // give en once.
    QTest::newRow("both fr adds en") << "fr" << "fr" << QStringList{"fr", "en"};
    QTest::newRow("target first") << "en" << "fr" << QStringList{"fr", "en"};
    QTest::newRow("target en first") << "fr" << "en" << QStringList{"en", "fr"};
}

void TestTransEditor::editedLanguagesFollowSourceAndTarget()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QStringList, edited);
    LocalizerToolWidget *widget = openDialog(DataLocalizer::TraducManager)->messagesLocalizerWidget();
    // Selected before the languages change, so the panel has to rebuild its fields in place and
    // stay on the same message.
    selectKey(widget, QStringLiteral("search placeholder"));
    chooseSourceLang(widget, source);
    QComboBox *targets = widget->searchPanel()->targetCombo();
    targets->setCurrentIndex(targets->findData(target));
    QCOMPARE(widget->dataLocalizer().preferedTargetLang(), target);

    QStringList langs;
    for (const WidgetTranslationOneLanguage *lang : widget->editPanel()->languageWidgets())
        langs << lang->lang();
    QCOMPARE(langs, edited);
    QCOMPARE(widget->editPanel()->currentKey(), QStringLiteral("search placeholder"));
}

void TestTransEditor::selectingAnotherKeyStoresEditsFirst()
{
    LocalizerToolWidget *widget = openDialog(DataLocalizer::TraducManager)->messagesLocalizerWidget();
    // An object of the editor's store, read here to see what is in memory; nothing is saved in
    // this test.
    const MessagesLocalizerFile *en = widget->dataLocalizer().localizerPredefined(QStringLiteral("en"));
    const QString key = QStringLiteral("search placeholder");
    selectKey(widget, key);
    QVERIFY(!widget->isModified());
    WidgetTranslationOneLanguage *lang = widget->editPanel()->languageWidgets().first();
    {
        // Keeps the edit from being announced, so only the change of key can store it.
        const QSignalBlocker blocker(lang);
        lang->textEdit()->setPlainText(QStringLiteral("Edited"));
    }
    QCOMPARE(en->item(key)->translation(), QStringLiteral("Search the site"));

    selectKey(widget, QStringLiteral("label button send form"));
    // Selecting another key makes the panel write its fields under the old key before it loads the
    // new one. In the opposite order the typed text would be lost or end up in the wrong message.
    QCOMPARE(en->item(key)->translation(), QStringLiteral("Edited"));
    QCOMPARE(widget->editPanel()->languageWidgets().first()->translation(), QStringLiteral("Send"));
    // The modified flag is raised by the announced edit, not by this storing. The announcement was
    // blocked, so the flag is still down although the store holds the new text.
    QVERIFY(!widget->isModified());
}

void TestTransEditor::saveWithoutModificationWritesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("translation manager") << int(DataLocalizer::TraducManager);
    QTest::newRow("customisation") << int(DataLocalizer::CustomizationMessages);
}

void TestTransEditor::saveWithoutModificationWritesNothing()
{
    QFETCH(int, mode);
    LocalizerToolDialog *dialog = openDialog(DataLocalizer::ModeLocalizer(mode));
    selectKey(dialog->messagesLocalizerWidget(), QStringLiteral("search placeholder"));
    // Any write would bring the folders back.
    QVERIFY(QDir(mPredefined).removeRecursively());
    QVERIFY(QDir(mCustom).removeRecursively());
    // Save is disabled when there is nothing to write, and a click on a disabled button does
    // nothing, so accept() is called directly.
    QVERIFY(!dialog->buttonBox()->button(QDialogButtonBox::Save)->isEnabled());
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!QFileInfo::exists(mPredefined));
    QVERIFY(!QFileInfo::exists(mCustom));
}

void TestTransEditor::splitterSizesDefaultAndPerMode()
{
    // Sized so that the splitter can give each panel its stored size exactly.
    const auto splitterSizes = [this](DataLocalizer::ModeLocalizer mode) {
        // Built without a dialog, so nothing restores the sizes on its own and the test calls
        // restoreSplitterGeometry() itself once the splitter has its width.
        LocalizerToolWidget widget(nullptr, mode, input());
        QSplitter *splitter = widget.splitter();
        // The two panels share the width left beside the handle: 500 + 800 and 300 + 1000 both
        // make 1300, so neither pair has to be scaled and the sizes compare exactly.
        splitter->resize(1300 + splitter->handleWidth(), 400);
        widget.restoreSplitterGeometry();
        return splitter->sizes();
    };
    QCOMPARE(splitterSizes(DataLocalizer::TraducManager), (QList<int>{500, 800}));

    {
        LocalizerToolWidget widget(nullptr, DataLocalizer::TraducManager, input());
        QSplitter *splitter = widget.splitter();
        splitter->resize(1300 + splitter->handleWidth(), 400);
        splitter->setSizes({300, 1000});
        // setSizes() does not emit splitterMoved(), which comes from a user's drag. It is emitted
        // by hand because that signal is what makes the editor store the sizes.
        emit splitter->splitterMoved(300, 1);
        QCOMPARE(widget.dataLocalizer().settings().geometrySplitter(DataLocalizer::TraducManager),
                 (QList<int>{300, 1000}));
        // The sizes are kept per mode, so the other mode still has nothing stored and falls back
        // to the default.
        QCOMPARE(widget.dataLocalizer().settings().geometrySplitter(DataLocalizer::CustomizationMessages),
                 QList<int>());
    }
    // Read back from the settings file by new editors.
    QCOMPARE(splitterSizes(DataLocalizer::TraducManager), (QList<int>{300, 1000}));
    QCOMPARE(splitterSizes(DataLocalizer::CustomizationMessages), (QList<int>{500, 800}));
}

void TestTransEditor::columnWidthsRestoredOr120_data()
{
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // -1: no width kept, so 120 or the width the header's text asks, whichever is larger.
    QTest::newRow("nothing stored") << int(DataLocalizer::TraducManager) << QList<int>() << -1 << -1;
    // The stored list may be shorter than the number of columns. The columns it does not reach are
    // sized as if nothing were stored.
    QTest::newRow("first column stored") << int(DataLocalizer::TraducManager) << QList<int>{200} << 200 << -1;
    QTest::newRow("both stored") << int(DataLocalizer::TraducManager) << QList<int>{200, 90} << 200 << 90;
    // A stored width is the user's choice and is kept even when the header text does not fit into
    // it.
    QTest::newRow("both stored, narrower than their texts")
        << int(DataLocalizer::TraducManager) << QList<int>{60, 50} << 60 << 50;
    QTest::newRow("stored for the other mode") << int(DataLocalizer::CustomizationMessages) << QList<int>{200, 90}
                                               << -1 << -1;
}

void TestTransEditor::columnWidthsRestoredOr120()
{
    QFETCH(int, storedMode);
    QFETCH(QList<int>, stored);
    QFETCH(int, first);
    QFETCH(int, second);
    LocalizerToolDialog *dialog = openDialog(DataLocalizer::TraducManager);
    LocalizerToolWidget *widget = dialog->messagesLocalizerWidget();
    LocalizerToolSettings &settings = widget->dataLocalizer().settings();
    // The accessor gives a reference, so this changes the stored list itself. The mode under test
    // is emptied first; when the widths are then stored for the other mode, it must come out as if
    // nothing were kept.
    settings.geometryTableView(DataLocalizer::TraducManager).clear();
    settings.geometryTableView(storedMode) = stored;
    QVERIFY(settings.save());
    // Loads again so that the widths are applied as they are on opening.
    dialog->loadMessages();

    const QHeaderView *header = widget->listPanel()->tableWidget()->horizontalHeader();
    QCOMPARE(header->count(), 3);
    // A stored 60 must come back as 60. For -1, a header that asks for 95 gives 120, and one that
    // asks for 140 gives 140.
    const auto expected = [header](int section, int stored) {
        return stored >= 0 ? stored : qMax(120, header->sectionSizeHint(section));
    };
    QCOMPARE(header->sectionSize(0), expected(0, first));
    QCOMPARE(header->sectionSize(1), expected(1, second));
    // The language stands on a line of its own under the column's title.
    QCOMPARE(header->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Source tr\n(%1)").arg(LocalizationHelpers::labelLanguage(
                 widget->dataLocalizer().preferedSourceLang(), false)));
}

void TestTransEditor::searchIgnoresAccents_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");
    QTest::newRow("without accent") << "cafe" << true;
    QTest::newRow("capitals without accent") << "CAFE" << true;
    QTest::newRow("with accent") << "café" << true;
    QTest::newRow("capitals with accent") << "CAFÉ" << true;
    // The words are looked for separately and in no fixed order: the text set by the test is
    // "Chercher un café".
    QTest::newRow("two words") << "cafe chercher" << true;
    // The searched word has to be contained in the text. "cafes" is longer than the word in the
    // message, so ignoring accents must not turn it into a match.
    QTest::newRow("longer word") << "cafes" << false;
}

void TestTransEditor::searchIgnoresAccents()
{
    QFETCH(QString, query);
    QFETCH(bool, found);
    LocalizerToolWidget *widget = openDialog(DataLocalizer::TraducManager)->messagesLocalizerWidget();
    const QString key = QStringLiteral("search placeholder");
    // Only the stored French text is changed, and the table was filled before that, so the message
    // is found through the store and not through what the cells show.
    widget->dataLocalizer().localizerPredefined(QStringLiteral("fr"))->item(key)->setTranslation(
        QStringLiteral("Chercher un café"));
    widget->searchPanel()->applySearch(query);
    QCOMPARE(tableKeys(widget->listPanel()->tableWidget()), found ? QStringList{key} : QStringList());
}

void TestTransEditor::languageConfigInTranslationManagerOnlyLists()
{
    LocalizerToolWidget *widget = openDialog(DataLocalizer::TraducManager)->messagesLocalizerWidget();
    QStringList shown;
    bool onlyEnabled = true;
    bool hasExtraList = true;
    int dialogsRun = 0;
    // Refers to the local variables above, so it may be called only while this test runs; init()
    // clears it before the next one.
    mAnswers.other = [&](QDialog &dialog) -> int {
        ++dialogsRun;
        auto *config = qobject_cast<EditLanguageConfigDialog *>(&dialog);
        if (!config)
            return QDialog::Rejected;
        shown = listCodes(config->predefinedList());
        // Compared for equality with the single flag: the entries look normal but cannot be
        // selected, ticked or edited.
        for (int i = 0; i < config->predefinedList()->count(); ++i)
            onlyEnabled = onlyEnabled && config->predefinedList()->item(i)->flags() == Qt::ItemIsEnabled;
        hasExtraList = config->customList() != nullptr;
        config->addCustomLang(); // does nothing here: no chooser opens
        config->accept();
        return config->result();
    };
    QSignalSpy changed(widget->findChild<InfosPanel *>(), &InfosPanel::langConfigChanged);
    widget->findChild<InfosPanel *>()->onEditLangs();

    // Shows that addCustomLang() opened no chooser, since a second dialog would have passed
    // through the same function and been counted.
    QCOMPARE(dialogsRun, 1);
    QCOMPARE(shown, (QStringList{QStringLiteral("en"), QStringLiteral("fr")}));
    QVERIFY(onlyEnabled);
    QVERIFY(!hasExtraList);
    // Accepting announces the configuration once even in this mode, where the dialog has nothing
    // to change.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(widget->dataLocalizer().settings().mCustomLangs, QStringList());
    QCOMPARE(widget->searchPanel()->targetCombo()->count(), 2);
}

void TestTransEditor::exportPanelSaysWhichMessagesAreCustomised_data()
{
    QTest::addColumn<bool>("customised");
    QTest::newRow("French customised") << true;
    QTest::newRow("nothing customised") << false;
}

void TestTransEditor::exportPanelSaysWhichMessagesAreCustomised()
{
    QFETCH(bool, customised);
    // Done before the editor opens, because the panel's text depends on what is loaded from this
    // folder.
    if (!customised)
        QVERIFY(QDir(mCustom).removeRecursively());
    LocalizerToolWidget *widget = openDialog(DataLocalizer::CustomizationMessages)->messagesLocalizerWidget();
    auto *panel = widget->findChild<ExportFilesPanel *>();
    QVERIFY(panel);
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty()) {
        mDialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(mDialog.get()));
        panel->grab().save(shots + (customised ? QStringLiteral("/transeditor_export_panel_customised.png")
                                               : QStringLiteral("/transeditor_export_panel_nothing.png")));
    }
    const QString text = panel->messageLabel()->text();
    // The language name comes from the helper rather than being written out, so the test does not
    // depend on how that helper words it.
    QCOMPARE(text, customised ? QStringLiteral("You have customized the messages in <b>%1</b>. Help us improve our "
                                               "software.")
                                    .arg(LocalizationHelpers::labelLanguage(QStringLiteral("fr"), false))
                              : QStringLiteral("You have not customized any messages."));
    // With nothing customised there is nothing to export, so the panel is disabled.
    QCOMPARE(panel->isEnabledTo(nullptr), customised);
}

void TestTransEditor::editThatMovesItsRowUpdatesThatRow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("completion");
    const int manager = DataLocalizer::TraducManager;
    // As the finished value, -1 leaves the check box alone, while 0 unticks it and 1 ticks it.
    const int unchanged = -1;
    const QString send = QStringLiteral("label button send form");
    // In the translation manager the language edited is the target, the source staying English;
    // in the customisation the source, with no target of its own.
    QTest::newRow("source text moves its row up") << manager << "en" << 0 << send << "Abc" << unchanged << 100;
    // The message starts at 100, finished in both languages. Unticking English leaves one of two,
    // so the update has to write 50 and take the check mark away on a row that has just moved.
    QTest::newRow("source text moves its row, completion drops")
        << manager << "en" << 0 << send << "Abc" << 0 << 50;
    QTest::newRow("target text moves its row")
        << manager << "fr" << 1 << "search placeholder" << "Aaa" << unchanged << 50;
    // A null text skips the typing; an empty one that is not null would clear the field. Ticking
    // English completes the message, so with the list sorted by completion its row goes down.
    QTest::newRow("finished moves its row down by completion")
        << manager << "en" << 2 << "cookiebanner:i understand" << QString() << 1 << 100;
    QTest::newRow("customised text moves its row") << int(DataLocalizer::CustomizationMessages) << "fr" << 1
                                                   << "search placeholder" << "Zzz" << unchanged << 0;
}

// With the list sorted, an edit that moves its message's row writes the whole update on that
// row; the check mark shows only while the completion is 100.
void TestTransEditor::editThatMovesItsRowUpdatesThatRow()
{
    QFETCH(int, mode);
    QFETCH(QString, lang);
    QFETCH(int, sortColumn);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, finished);
    QFETCH(int, completion);
    LocalizerToolWidget *widget = openDialog(DataLocalizer::ModeLocalizer(mode))->messagesLocalizerWidget();
    if (mode == DataLocalizer::TraducManager) {
        QComboBox *targets = widget->searchPanel()->targetCombo();
        targets->setCurrentIndex(targets->findData(lang));
        QCOMPARE(widget->dataLocalizer().preferedTargetLang(), lang);
    } else {
        chooseSourceLang(widget, lang);
    }
    ListWidgetTranslations *table = widget->listPanel()->tableWidget();
    // Sorted before the key is selected and before its row is noted, so that the edit alone can
    // account for a move.
    table->sortByColumn(sortColumn, Qt::AscendingOrder);
    selectKey(widget, key);
    const int rowBefore = rowOf(table, key);

    WidgetTranslationOneLanguage *edited = nullptr;
    // Found by its language because the order of the fields depends on the source and target
    // chosen.
    for (WidgetTranslationOneLanguage *candidate : widget->editPanel()->languageWidgets()) {
        if (candidate->lang() == lang)
            edited = candidate;
    }
    QVERIFY(edited);
    if (!text.isNull())
        edited->textEdit()->setPlainText(text);
    if (finished != -1)
        edited->finishedCheckBox()->setChecked(finished == 1);
    // A warning here would mean that the edit was refused in part, and the rest of the test would
    // check something else.
    QVERIFY(mAnswers.boxTexts.isEmpty());

    // Looked up again by key. In a sorted table, writing a cell of the sort column can move the
    // row at once, so an update that keeps using the old row number would write its other cells
    // onto another message.
    const int row = rowOf(table, key);
    // Guards the test itself: data that leaves the row in place would pass without proving
    // anything.
    QVERIFY2(row != rowBefore, "the edit was meant to move the row");
    QCOMPARE(table->currentSelectedKey(), key);
    QCOMPARE(table->item(row, 2)->data(Qt::UserRole).toInt(), completion);
    const bool check = completion == 100 && mode == DataLocalizer::TraducManager;
    QCOMPARE(bool(qobject_cast<TableWidgetCellPixmap *>(table->cellWidget(row, 2))), check);
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty()) {
        mDialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(mDialog.get()));
        // Turns the row's name into a file name: "target text moves its row" becomes
        // target_text_moves_its_row.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
        mDialog->grab().save(shots + QStringLiteral("/transeditor_%1.png").arg(tag));
    }
    // Every row shows what a refill from the store shows.
    const QMap<QString, QStringList> shown = rowsByKey(table);
    // The snapshot above holds copies of the strings, so it survives the refill, which builds the
    // cells anew from the store.
    widget->listPanel()->rebuild();
    QCOMPARE(shown, rowsByKey(table));
}

// The list of languages refused by a read-only disk is said once, with the file and the
// system's reason; the dialog stays open with the edited list, and the editor keeps the old one.
void TestTransEditor::languageListNotSavedIsSaidAndKept()
{
    // Mounted over the settings folder before the editor opens, so that the settings it loads and
    // saves are on this disk. The other folders stay on the normal one and remain writable.
    SmallDisk disk(ApplicationUtils::pathApplicationSettings() + QStringLiteral("web_messages"), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    LocalizerToolWidget *widget = openDialog(DataLocalizer::CustomizationMessages)->messagesLocalizerWidget();
    const QStringList before = widget->dataLocalizer().settings().mCustomLangs;
    const QString settingsFile = widget->dataLocalizer().settings().getFilepath();
    // A read-only mount refuses writes even to root, whom file permissions would not stop, and
    // this test needs root for the mount.
    QVERIFY(disk.setReadOnly(true));

    QStringList shownAfterRefusal;
    mAnswers.other = [&](QDialog &dialog) -> int {
        if (auto *config = qobject_cast<EditLanguageConfigDialog *>(&dialog)) {
            config->addCustomLang();
            config->accept();
            // Read after accept() has failed to save: the dialog must still hold the added
            // language, so that the user can try again without choosing it once more.
            shownAfterRefusal = listCodes(config->customList());
            return config->result();
        }
        auto *chooser = qobject_cast<LangChooserDialog *>(&dialog);
        auto *table = chooser ? chooser->findChild<LangListWidget *>() : nullptr;
        for (int row = 0; table && row < table->rowCount(); ++row) {
            if (table->isoCode(row) == QLatin1String("it"))
                table->setCurrentCell(row, 0);
        }
        return chooser && chooser->selectedCode() == QLatin1String("it") ? QDialog::Accepted : QDialog::Rejected;
    };
    // The answerer takes its pictures by this variable, so it is set just for this one call.
    // Without a screenshot folder it becomes empty and no picture is taken.
    qputenv("SL_TRANSEDITOR_PICTURES", qgetenv("SITELUNE_SCREENSHOTS"));
    widget->findChild<InfosPanel *>()->onEditLangs();
    qunsetenv("SL_TRANSEDITOR_PICTURES");
    // Made writable before the checks, because a check that fails leaves the function at once.
    QVERIFY(disk.setReadOnly(false));

    QCOMPARE(mAnswers.boxTexts.size(), 1);
    const QString text = mAnswers.boxTexts.first();
    QVERIFY2(text.startsWith(QStringLiteral("The file %1 could not be written: ").arg(settingsFile)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Read-only file system")), qPrintable(text));
    QCOMPARE(shownAfterRefusal, QStringList{QStringLiteral("it")});
    QCOMPARE(widget->dataLocalizer().settings().mCustomLangs, before);
    // findData() gives -1 when nothing matches: the refused language must not appear among the
    // targets either.
    QCOMPARE(widget->searchPanel()->targetCombo()->findData(QStringLiteral("it")), -1);
}

void TestTransEditor::fileLeftUnreadIsNamedInTheEditor_data()
{
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<QString>("unread");
    QTest::addColumn<QString>("readFrom");
    // The French file of the fixture bears the editor's name.
    QTest::newRow("language in capitals beside the editor's name")
        << "web_messages-FR.zarn_ts" << "web_messages-FR.zarn_ts" << "web_messages-fr.zarn_ts";
    QTest::newRow("country in capitals beside the editor's name")
        << "web_messages-nl_NL.zarn_ts" << "web_messages-nl_NL.zarn_ts" << "web_messages-nl_nl.zarn_ts";
    QTest::newRow("one file per language") << "web_messages-de.zarn_ts" << "" << "";
}

// A customised file that another file of its language, its name differing in case, keeps from
// being read is named in the editor with the file read in its place; once it is gone, so is
// the note.
void TestTransEditor::fileLeftUnreadIsNamedInTheEditor()
{
    QFETCH(QString, secondName);
    QFETCH(QString, unread);
    QFETCH(QString, readFrom);
    const QString key = QStringLiteral("form successfully sent !");
    MessagesLocalizerFile second;
    second.addItem(key)->setTranslation(QStringLiteral("Autre texte"));
    // The two names can differ in case alone, so the test needs a file system that tells them
    // apart.
    QVERIFY(second.save(mCustom + secondName));
    // The French file is already there from the fixture and is left as it is; for the Dutch row
    // the file read in place of the other has to be made here.
    if (!readFrom.isEmpty() && !QFileInfo::exists(mCustom + readFrom)) {
        MessagesLocalizerFile first;
        first.addItem(key)->setTranslation(QStringLiteral("Verzonden"));
        QVERIFY(first.save(mCustom + readFrom));
    }

    LocalizerToolDialog *dialog = openDialog(DataLocalizer::CustomizationMessages);
    auto *note = dialog->findChild<QLabel *>(QStringLiteral("unread_files"));
    QVERIFY(note);
    // The dialog is not shown, so the question is whether the note would be visible if it were.
    QCOMPARE(note->isVisibleTo(dialog), !unread.isEmpty());
    if (unread.isEmpty()) {
        QCOMPARE(note->text(), QString());
        return;
    }
    // Both files are named with their full paths, the unread one first, so the user can find the
    // one to move or merge.
    QCOMPARE(note->text(), QStringLiteral("The web messages file %1 was left unread: the messages of its language are "
                                          "read from %2.")
                               .arg(mCustom + unread, mCustom + readFrom));
    const QString pictures = qEnvironmentVariable("SL_TRANSEDITOR_PICTURES");
    if (!pictures.isEmpty()) {
        dialog->show();
        if (QTest::qWaitForWindowExposed(dialog))
            dialog->grab().save(QStringLiteral("%1/unread_%2.png").arg(pictures, unread));
        dialog->hide();
    }
    // The file the user moved away is not named at the next opening.
    mDialog.reset();
    QVERIFY(QFile::remove(mCustom + unread));
    dialog = openDialog(DataLocalizer::CustomizationMessages);
    QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("unread_files"))->isVisibleTo(dialog));
}

// Written out instead of using QTEST_MAIN because the environment has to be prepared before the
// application object is created.
int main(int argc, char *argv[])
{
    // Declared first and so destroyed last, after the test and the application, which may still
    // use paths under it.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    // Test mode moves the standard locations for settings and data to separate ones. Together with
    // the changed HOME it keeps a run, whose init() deletes a settings folder, away from the
    // user's files.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    // Declared after the application and so destroyed before it, as widgets must not outlive the
    // QApplication.
    TestTransEditor test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_transeditor.moc"
