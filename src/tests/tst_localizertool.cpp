/*
 * Drives the web message localizer through its real widgets and dialogs: filtering the message
 * table, saving, closing with unsaved edits, and the desktop entry points that ask for a site
 * refresh. init() gives each test a fresh temporary folder with copied fixtures and installs an
 * answerer that records message box texts in mBoxTexts and replies with mBoxAnswer. A test then
 * opens a frame with openFrame() or a dialog, edits it, and checks the widget's state, the boxes
 * and the files on disk. Tests that need to act inside a dialog install an answerer of their own;
 * cleanup() removes whichever one is set.
 */
#include "src/Core/Project/Project.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/Localization/FrameTraductionMessages.h"
#include "src/Localization/SiteluneLocalizerToolWidget.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/MessagesLocalization/Editor/EditTranslationsPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ListTranslationsPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ListWidgetTranslations.h"
#include "zarnkit/MessagesLocalization/Editor/SearchPanel.h"
#include "zarnkit/MessagesLocalization/Editor/WidgetTranslationOneLanguage.h"
#include "zarnkit/MessagesLocalization/LocalizerToolDialog.h"
#include "zarnkit/MessagesLocalization/LocalizerToolInput.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kPrefix = QStringLiteral("web_messages");

// Reads the keys from the UserRole data of column 0, not from the visible text, and sorts them so
// that a comparison does not depend on row order. Expected lists must be written sorted too, e.g.
// "%1 result found !" before "search placeholder".
QStringList tableKeys(const ListWidgetTranslations *table)
{
    QStringList keys;
    for (int row = 0; row < table->rowCount(); ++row)
        keys << table->item(row, 0)->data(Qt::UserRole).toString();
    keys.sort();
    return keys;
}

// Gives the first row with this key, or -1 when the table, as currently filtered, does not hold
// it.
int rowOf(const ListWidgetTranslations *table, const QString &key)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->data(Qt::UserRole).toString() == key)
            return row;
    }
    return -1;
}

} // namespace

class TestLocalizerTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void threeThematicFiltersInOrder();
    void filterNarrowsTheStore_data();
    void filterNarrowsTheStore();
    void savingTheFrame_data();
    void savingTheFrame();
    void savingWithoutEditWritesNothing();
    void closingTheFrameAsksAboutUnsavedEdits_data();
    void closingTheFrameAsksAboutUnsavedEdits();
    void terminationAsksTheDialogOnce_data();
    void terminationAsksTheDialogOnce();
    void desktopRefreshesTheSiteWhenAccepted_data();
    void desktopRefreshesTheSiteWhenAccepted();
    void desktopSavesNoMessagesThatThePagesCannotFollow();

private:
    // Built anew at each call from the current folder members, so a test that changes mCustom must
    // do so before opening a frame, as savingTheFrame() does.
    LocalizerToolInput input() const { return LocalizerToolInput(mPredefined, mCustom, kPrefix); }
    // mFrame keeps ownership and the caller gets a borrowed pointer, which is no longer valid
    // after a second call or after cleanup().
    FrameTraductionMessages *openFrame(DataLocalizer::ModeLocalizer mode)
    {
        mFrame.reset(new FrameTraductionMessages(nullptr, new SiteluneLocalizerToolWidget(nullptr, mode, input())));
        return mFrame.get();
    }
    // Types a French text for the search box's message, as the user would.
    void editFrenchSearchText(LocalizerToolWidget *widget, const QString &text)
    {
        QComboBox *source = widget->searchPanel()->sourceCombo();
        // findData() looks for the language code stored with the entry, not the displayed name;
        // without such an entry it gives -1, which clears the combo's selection.
        source->setCurrentIndex(source->findData(QStringLiteral("fr")));
        ListWidgetTranslations *table = widget->listPanel()->tableWidget();
        const int row = rowOf(table, QStringLiteral("search placeholder"));
        // A failed check returns from this helper alone, not from the calling test, so callers
        // look at isModified() or at the written file afterwards.
        QVERIFY(row >= 0);
        table->selectRow(row);
        // The row is selected before the text is typed, so that the edit lands on the search box's
        // message. The first language editor is taken as the French one; savingTheFrame() confirms
        // this by finding the text in the fr file.
        const QList<WidgetTranslationOneLanguage *> langs = widget->editPanel()->languageWidgets();
        QVERIFY(!langs.isEmpty());
        langs.first()->textEdit()->setPlainText(text);
    }

    // Owns the folder of one test; when init() replaces it, the previous folder is deleted from
    // the disk with its contents.
    QScopedPointer<QTemporaryDir> mDir;
    QScopedPointer<FrameTraductionMessages> mFrame;
    // Both folder paths end with a slash, because file names are appended to them directly.
    QString mPredefined;
    QString mCustom;
    QStringList mBoxTexts;
    // Read at the moment a box appears, so a test can set it at any time before the action that
    // raises the question.
    QMessageBox::StandardButton mBoxAnswer = QMessageBox::Ok;
};

void TestLocalizerTool::initTestCase()
{
    // Qt's standard locations point to test folders from here on, so this has to come before
    // anything asks for such a path.
    QStandardPaths::setTestModeEnabled(true);
}

void TestLocalizerTool::init()
{
    mDir.reset(new QTemporaryDir);
    QVERIFY(mDir->isValid());
    mPredefined = mDir->path() + QStringLiteral("/predefined/");
    // The customised folder is named here but not created; savingWithoutEditWritesNothing() relies
    // on its absence.
    mCustom = mDir->path() + QStringLiteral("/custom/web_messages/");
    // Tests work on copies, so the fixtures stay as they are whatever is written into the
    // predefined folder.
    const QDir fixtures(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("localizertool_predefined"));
    QVERIFY(QDir().mkpath(mPredefined));
    for (const QString &name : fixtures.entryList(QDir::Files))
        QVERIFY(QFile::copy(fixtures.filePath(name), mPredefined + name));
    // The desktop tests save into the application's settings folder rather than into mCustom, so
    // messages left there by an earlier test have to go first.
    QDir(ApplicationUtils::pathApplicationSettings() + QStringLiteral("web_messages/")).removeRecursively();

    mBoxTexts.clear();
    mBoxAnswer = QMessageBox::Ok;
    // Message boxes are recorded and answered; another kind of dialog is rejected, so a test that
    // needs to work in one must install its own answerer.
    DialogBase::setTestAnswerer([this](QDialog &dialog) -> int {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            mBoxTexts << box->text();
            return mBoxAnswer;
        }
        return QDialog::Rejected;
    });
}

// The frame goes while an answerer is still installed, so a dialog raised during its destruction
// would still get an answer. The empty answerer then drops a lambda that refers to this object or
// to the locals of a finished test.
void TestLocalizerTool::cleanup()
{
    mFrame.reset();
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
}

void TestLocalizerTool::threeThematicFiltersInOrder()
{
    SiteluneLocalizerToolWidget program(nullptr, DataLocalizer::TraducManager, input());
    const QList<FilteringMessageItemInfos> filters = program.searchMessageFiltering();
    QCOMPARE(filters.size(), 3);
    QCOMPARE(filters.at(0).label, QStringLiteral("Cookie banner thematic"));
    QCOMPARE(filters.at(0).patterns, QStringList{"cookiebanner:"});
    QCOMPARE(filters.at(1).label, QStringLiteral("Web form thematic"));
    QCOMPARE(filters.at(1).patterns, (QStringList{"form:", "recaptcha not validated !", "invalid email !",
                                                  "form successfully sent !"}));
    QCOMPARE(filters.at(2).label, QStringLiteral("Search thematic"));
    QCOMPARE(filters.at(2).patterns, (QStringList{"%1 result found !", "search placeholder"}));
    for (const FilteringMessageItemInfos &filter : filters) {
        QVERIFY(filter.extraInfoTitle.isEmpty());
        QVERIFY(filter.extraInfoText.isEmpty());
    }

    // The base widget has no thematic filters, which shows that the three above come from the
    // subclass.
    LocalizerToolWidget base(nullptr, DataLocalizer::TraducManager, input());
    QVERIFY(base.searchMessageFiltering().isEmpty());

    // The search panel offers them after its own "no filter" entry.
    QComboBox *combo = openFrame(DataLocalizer::TraducManager)->localizerWidget()->searchPanel()->filterCombo();
    // Three filters plus the "no filter" entry make 4, so a filter's combo index is its list
    // position plus one: the search filter is at(2) in the list and index 3 here.
    // filterNarrowsTheStore() counts on these positions.
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->itemText(1), QStringLiteral("Cookie banner thematic"));
    QCOMPARE(combo->itemText(3), QStringLiteral("Search thematic"));
}

void TestLocalizerTool::filterNarrowsTheStore_data()
{
    // This is the index in the combo box, where 0 is the entry that filters nothing.
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("keys");

    // The store's cookie-banner keys begin with "CookieBanner:".
    QTest::newRow("cookie banner") << 1 << QStringList{"cookiebanner:i understand", "cookiebanner:learn more"};
    // "form:" finds "form:your name", but "form successfully sent !" has no colon after the word,
    // so it needs a pattern of its own, like the two other whole messages.
    QTest::newRow("web form") << 2
                              << QStringList{"form successfully sent !", "form:your name", "invalid email !",
                                             "recaptcha not validated !"};
    QTest::newRow("search") << 3 << QStringList{"%1 result found !", "search placeholder"};
}

void TestLocalizerTool::filterNarrowsTheStore()
{
    QFETCH(int, index);
    QFETCH(QStringList, keys);

    LocalizerToolWidget *widget = openFrame(DataLocalizer::TraducManager)->localizerWidget();
    ListWidgetTranslations *table = widget->listPanel()->tableWidget();
    // Nine rows without a filter, of which the three filters keep 2, 4 and 2: one message belongs
    // to no theme. A message added to the fixtures changes this count.
    QCOMPARE(table->rowCount(), 9);
    widget->searchPanel()->filterCombo()->setCurrentIndex(index);
    QCOMPARE(tableKeys(table), keys);
}

void TestLocalizerTool::savingTheFrame_data()
{
    // writable doubles as the result expected from saveMessages(), which is why the "disk full"
    // row has it false as well; fullDisk then chooses how the write is made to fail.
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("written") << true << false;
    QTest::newRow("write fails") << false << false;
    QTest::newRow("disk full") << false << true;
}

void TestLocalizerTool::savingTheFrame()
{
    QFETCH(bool, writable);
    QFETCH(bool, fullDisk);
    // Declared outside the branch so that the mount lasts until the test function ends.
    std::unique_ptr<SmallDisk> disk;
    if (fullDisk) {
        // The small disk covers the customised side alone; the predefined messages stay on the
        // normal disk and can still be read.
        disk = std::make_unique<SmallDisk>(mDir->path() + QStringLiteral("/custom"), "1m");
        if (!disk->isMounted())
            QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
        // The folder is made before the disk is filled, so that the failure comes from writing the
        // file and not from creating its folder.
        QVERIFY(QDir().mkpath(mCustom));
        QVERIFY(disk->fill(0));
    } else if (!writable) {
        // A regular file where the customised folder's parent should be: no folder can be made,
        // whatever the permissions.
        const QString blocker = mDir->path() + QStringLiteral("/blocker");
        QVERIFY(TestSupport::writeFile(blocker, "not a folder"));
        mCustom = blocker + QStringLiteral("/web_messages/");
    }
    FrameTraductionMessages *frame = openFrame(DataLocalizer::CustomizationMessages);
    LocalizerToolWidget *widget = frame->localizerWidget();
    // Both buttons start disabled, which gives meaning to their being enabled after the edit.
    QVERIFY(!frame->applyButton()->isEnabled());
    QVERIFY(!frame->saveButton()->isEnabled());

    editFrenchSearchText(widget, QStringLiteral("Chercher ici"));
    QVERIFY(widget->isModified());
    QVERIFY(frame->applyButton()->isEnabled());
    QVERIFY(frame->saveButton()->isEnabled());

    QCOMPARE(frame->saveMessages(), writable);
    // For this prefix and language the name is web_messages-fr.zarn_ts, the one the failure box
    // has to mention below.
    const QString frCustom = mCustom + LocalizerToolWidget::formatLangFilename(kPrefix, QStringLiteral("fr"));
    if (writable) {
        QVERIFY(mBoxTexts.isEmpty());
        QVERIFY(!widget->isModified());
        QVERIFY(!frame->applyButton()->isEnabled());
        QVERIFY(!frame->saveButton()->isEnabled());
        QVERIFY(TestSupport::readFile(frCustom).contains("Chercher ici"));
        return;
    }
    // The failure was told, and the edits wait for another try.
    QCOMPARE(mBoxTexts.size(), 1);
    QVERIFY(mBoxTexts.first().contains(QStringLiteral("web_messages-fr.zarn_ts")));
    // On a full disk the box must also give the system's reason; for the blocked folder the file
    // name is enough.
    if (fullDisk)
        QVERIFY2(mBoxTexts.first().contains(FileUtils::unwrittenFileText(frCustom, qt_error_string(ENOSPC))),
                 qPrintable(mBoxTexts.first()));
    QVERIFY(widget->isModified());
    QVERIFY(frame->applyButton()->isEnabled());
    QVERIFY(frame->saveButton()->isEnabled());

    // Save in the frame takes the same failing road again: one more box, with the edits and the
    // button left as they were.
    frame->saveButton()->click();
    QCOMPARE(mBoxTexts.size(), 2);
    QVERIFY(widget->isModified());
    QVERIFY(frame->saveButton()->isEnabled());
}

// onModified() enables the buttons although the widget has no change, so the two disagree on
// purpose. Saving then succeeds and disables the buttons, yet writes nothing: not even the
// customised folder is created.
void TestLocalizerTool::savingWithoutEditWritesNothing()
{
    FrameTraductionMessages *frame = openFrame(DataLocalizer::CustomizationMessages);
    frame->onModified();
    QVERIFY(frame->applyButton()->isEnabled());
    QVERIFY(!frame->localizerWidget()->isModified());

    QVERIFY(frame->saveMessages());
    QVERIFY(!frame->applyButton()->isEnabled());
    QVERIFY(!frame->saveButton()->isEnabled());
    QVERIFY(!QFileInfo::exists(mCustom));
    QVERIFY(mBoxTexts.isEmpty());
}

void TestLocalizerTool::closingTheFrameAsksAboutUnsavedEdits_data()
{
    // Yes writes and closes, No closes without writing, and Cancel keeps the frame open with its
    // edits.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::newRow("save") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("drop") << int(QMessageBox::No) << true << false;
    QTest::newRow("stay") << int(QMessageBox::Cancel) << false << false;
}

void TestLocalizerTool::closingTheFrameAsksAboutUnsavedEdits()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    FrameTraductionMessages *frame = openFrame(DataLocalizer::CustomizationMessages);
    QSignalSpy closing(frame, &FrameTraductionMessages::isAboutToClose);
    editFrenchSearchText(frame->localizerWidget(), QStringLiteral("Chercher ici"));
    mBoxAnswer = QMessageBox::StandardButton(answer);

    frame->reject();
    // One box is expected for all three answers, so a save that succeeds after Yes adds no message
    // of its own.
    QCOMPARE(mBoxTexts, QStringList{QStringLiteral("Do you want to save modifications?")});
    QCOMPARE(closing.size(), closed ? 1 : 0);
    // After No the edits count as dropped: isModified() is false although nothing was written.
    QCOMPARE(frame->localizerWidget()->isModified(), !closed);
    QCOMPARE(frame->saveButton()->isEnabled(), !closed);
    const QString frCustom = mCustom + LocalizerToolWidget::formatLangFilename(kPrefix, QStringLiteral("fr"));
    // Rows that write nothing leave no file at this path, so the check relies on readFile() giving
    // content without the text in that case.
    QCOMPARE(TestSupport::readFile(frCustom).contains("Chercher ici"), written);
}

QTEST_MAIN(TestLocalizerTool)
void TestLocalizerTool::terminationAsksTheDialogOnce_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("Yes writes the edits") << int(QMessageBox::Yes) << true;
    QTest::newRow("No leaves them unwritten") << int(QMessageBox::No) << false;
}

// A termination over the messages dialog with unsaved edits asks once: the dialog's own leaving
// does not ask again, and the answer given holds.
void TestLocalizerTool::terminationAsksTheDialogOnce()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    // The dialog lives on the stack instead of in mFrame, and is destroyed at the end of the test,
    // before cleanup() removes the answerer.
    LocalizerToolDialog dialog(nullptr, new SiteluneLocalizerToolWidget(nullptr, DataLocalizer::CustomizationMessages, input()),
                               DataLocalizer::CustomizationMessages, input());
    editFrenchSearchText(dialog.messagesLocalizerWidget(), QStringLiteral("Chercher ici"));
    mBoxAnswer = QMessageBox::StandardButton(answer);

    QVERIFY(dialog.closeForTermination());

    QCOMPARE(mBoxTexts.size(), 1);
    const QString frCustom = mCustom + LocalizerToolWidget::formatLangFilename(kPrefix, QStringLiteral("fr"));
    QCOMPARE(TestSupport::readFile(frCustom).contains("Chercher ici"), written);
}

void TestLocalizerTool::desktopRefreshesTheSiteWhenAccepted_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<int>("answer");

    QTest::newRow("translators, accepted") << true << int(QDialog::Accepted);
    QTest::newRow("customisation, accepted") << false << int(QDialog::Accepted);
    QTest::newRow("customisation, closed") << false << int(QDialog::Rejected);
}

void TestLocalizerTool::desktopRefreshesTheSiteWhenAccepted()
{
    QFETCH(bool, manager);
    QFETCH(int, answer);

    // Stays -1 when no localizer dialog is shown, which the comparison with the expected mode then
    // reports.
    int shownMode = -1;
    // Takes the place of init()'s answerer and plays the user inside the editor. It refers to
    // locals of this function, so it must not be called after the test has returned; cleanup()
    // removes it.
    DialogBase::setTestAnswerer([&](QDialog &dialog) -> int {
        if (auto *editor = qobject_cast<LocalizerToolDialog *>(&dialog)) {
            shownMode = editor->messagesLocalizerWidget()->dataLocalizer().mode();
            if (answer != QDialog::Accepted)
                return answer;
            // The site follows the messages once they are written: an edit, then Save.
            editor->messagesLocalizerWidget()->setModified(true);
            editor->buttonBox()->button(QDialogButtonBox::Save)->click();
            // The result is read back from the dialog instead of being returned as a constant, so
            // the test also depends on Save closing the dialog as accepted.
            return editor->result();
        }
        return QDialog::Rejected;
    });
    // The refresher is a shared instance, so the spy is connected before the desktop acts and
    // counts what is emitted from here on.
    QSignalSpy refreshed(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    LogCapture log;

    WidgetProjectDesktop desktop;
    if (manager)
        desktop.openlocalizationManager();
    else
        desktop.openlocalizationMessages();

    QCOMPARE(shownMode, manager ? int(DataLocalizer::TraducManager) : int(DataLocalizer::CustomizationMessages));
    const bool accepted = answer == QDialog::Accepted;
    QCOMPARE(log.contains(QStringLiteral("Update Web messages !"), LogInfo), accepted);
    QCOMPARE(refreshed.count(), accepted ? 1 : 0);
    if (accepted) {
        // The signal carries the project, the kind of element and a list, in that order; for web
        // messages the list is expected to be empty.
        QCOMPARE(refreshed.first().at(0).value<Project *>(), Project::instance());
        QCOMPARE(refreshed.first().at(1).toInt(), int(GlobalWebSiteRefresher::WebMessagesKind));
        QVERIFY(refreshed.first().at(2).toStringList().isEmpty());
    }
}

// Every page that shows a web message is marked before the messages are written: when neither the
// local publication folder's log nor the project can take the mark, the messages are not saved,
// the user is told, and the edits wait for a save that can be followed.
void TestLocalizerTool::desktopSavesNoMessagesThatThePagesCannotFollow()
{
    // Sets up a project with local publication enabled and a log that names one page,
    // pages/home.xml, so that there is a page to mark.
    const QString folder = mDir->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // A temporary Project writes the file, then the shared instance opens the folder, because the
    // refresher and the settings manager work with Project::instance().
    QVERIFY(Project().saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    // Closes the shared project also when a check below fails, so that a later test does not find
    // it open.
    const auto closed = qScopeGuard([] { Project::instance()->closeProject(); });
    const QString published = mDir->path() + QStringLiteral("/published");
    PublicationSettings settings;
    PublicationSettingsMgr manager(Project::instance());
    QVERIFY(manager.load(settings));
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(published);
    QVERIFY(manager.save(settings));
    const QString logPath = published + QLatin1Char('/') + SynchroLogger::fileName();
    SynchroLogger log;
    SynchroLogItem page;
    page.setKey(QStringLiteral("pages/home.xml"));
    page.setEntityClass(QStringLiteral("EntityPage"));
    log.updateItem(&page);
    QVERIFY(QDir().mkpath(published));
    QVERIFY(log.saveFile(logPath));
    const QString messages = ApplicationUtils::pathApplicationSettings() + QStringLiteral("web_messages/");
    // Maps each file below the messages folder to its bytes, so comparing two results finds added,
    // removed and changed files alike. A folder that does not exist gives an empty map.
    const auto contents = [&messages] {
        QMap<QString, QByteArray> files;
        QDirIterator it(messages, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, TestSupport::readFile(path));
        }
        return files;
    };

    // The three flags start at the values that fail their checks, so a run in which the editor was
    // not reached cannot pass.
    bool stillModified = false;
    bool writtenWhileRefused = true;
    bool savedOnceFree = false;
    // Held by pointer so that the answerer can lift the protection halfway, between the refused
    // save and the second one.
    std::unique_ptr<ReadOnlyFile> readOnly = std::make_unique<ReadOnlyFile>(logPath);
    QVERIFY2(readOnly->holds(), "the publication log could not be made read-only");
    // Nor can the project's stream of changes take the mark: a folder where its file goes.
    const QString kept = GlobalWebSiteRefresher::localFolderChangesPath(Project::instance());
    // A plain file of that name has to go before a folder can take its place. The subfolder keeps
    // the folder from being empty, so it cannot be removed or replaced as an empty one could.
    QFile::remove(kept);
    QVERIFY(QDir().mkpath(kept + QStringLiteral("/keep")));
    DialogBase::setTestAnswerer([&](QDialog &dialog) -> int {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            mBoxTexts << box->text();
            // When this variable names a folder, a picture of the box is saved there; the checks
            // do not depend on it.
            const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
            if (!shots.isEmpty()) {
                box->show();
                box->grab().save(shots + QStringLiteral("/web_messages_not_saved.png"));
                box->hide();
            }
            return int(QMessageBox::Ok);
        }
        auto *editor = qobject_cast<LocalizerToolDialog *>(&dialog);
        if (!editor)
            return int(QDialog::Rejected);
        editor->messagesLocalizerWidget()->setModified(true);
        const QMap<QString, QByteArray> before = contents();
        editor->buttonBox()->button(QDialogButtonBox::Save)->click();
        // Looked at while the editor is still open: a refused save must keep both the edits and
        // the way to save them.
        stillModified = editor->messagesLocalizerWidget()->isModified()
            && editor->buttonBox()->button(QDialogButtonBox::Save)->isEnabled();
        writtenWhileRefused = contents() != before;
        // Both obstacles are lifted inside the same dialog, so the next save shows that the
        // waiting edits can go out without being made again.
        readOnly.reset();
        QDir(kept).removeRecursively();
        savedOnceFree = editor->saveMessages();
        return int(QDialog::Accepted);
    });
    WidgetProjectDesktop desktop;
    desktop.openlocalizationMessages();

    // The one box belongs to the refused save; the second save adds none.
    QCOMPARE(mBoxTexts.size(), 1);
    QVERIFY2(mBoxTexts.first().startsWith(QStringLiteral("The web messages could not be saved: the pages that show them could "
                                                         "not be marked to be written again.\nThe file %1 could not be "
                                                         "written: ")
                                              .arg(QDir::toNativeSeparators(kept))),
             qPrintable(mBoxTexts.first()));
    QVERIFY(stillModified);
    QVERIFY(!writtenWhileRefused);
    QVERIFY(savedOnceFree);
    SynchroLogger marked;
    QVERIFY(marked.load(logPath));
    // The log is loaded again from the disk, so the check covers the written file. The mark shows
    // as modification id -1, and it can only come from the second save, as the log was read-only
    // during the first.
    QCOMPARE(marked.item(QStringLiteral("pages/home.xml"))->modificationId(), -1);
}

#include "tst_localizertool.moc"
