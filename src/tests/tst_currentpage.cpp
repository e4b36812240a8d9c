/*
 * Exercises CurrentPageManager, which holds the single page open in the editor, and the dialog
 * that edits a page's properties. Each test opens a small site in a temporary folder with the
 * pages a.xml and b.xml, lets the manager open, close, reload or remove pages, and checks its
 * signals, the message boxes and the bytes left on disk. The manager, the Project instance and the
 * dialog answerer are shared by the tests, so cleanup undoes them in a fixed order. Handlers
 * connected by a test answer the manager's questions by writing into the reference arguments of
 * its signals.
 */
#include "LocalFolderMarks.h"
#include "ProjectTestHelpers.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/FramePageProperties/FramePageProperties.h"
#include "src/FramePageProperties/WidgetPageProperties.h"
#include "src/Elements/BasicProperties/widgetsCommon/BackgroundWidget.h"
#include "src/common/BasicControls/ComboBox.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "src/Shell/Frames/ModifierManager.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "testsupport/ModalAnswerer.h"
#include "zarncommon/Files/FileUtils.h"
#include "testsupport/LogCapture.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTranslator>
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

using BasicControls::CheckBox;

namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

// The first template by name, or empty bytes when the folder has none. Tests compare a page file
// with it to see that the file was replaced byte for byte.
QByteArray templateBytes()
{
    const QDir folder(CurrentPageManager::emptyPageTemplatesFolder());
    const QStringList files = folder.entryList(QStringList{QStringLiteral("*.xml")}, QDir::Files);
    return files.isEmpty() ? QByteArray() : readFile(folder.filePath(files.first()));
}

// A page file name one character short of the longest the file system takes: it reads and
// writes in place, but neither a "~" backup nor a save file can be made beside it.
QString longPageKey()
{
    // The file name has 251 + 4 = 255 characters; with "~" in front it would have 256.
    return QStringLiteral("pages/") + QString(251, QLatin1Char('p')) + QStringLiteral(".xml");
}

// Cut inside an attribute value, so the root element is never closed and no XML reader can accept
// it.
const QByteArray kGarbage = "<PAGE class=\"Page\"><version val=";

} // namespace

// The tests share the singletons, so a test that returns early through a failed check relies on
// cleanup to leave no page, project or answerer behind.
class TestCurrentPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingTheOpenKeyReturnsItSilently();
    void refusedConfirmationKeepsThePage();
    void saveRequestComesBeforeTheOldPageGoes();
    void closingWithoutPageEmitsNothing();
    void unreadablePageIsBackedUpThenReplaced();
    void cutPageIsSaidAtItsOpening();
    void pageThatIsNoFileIsLeftInPlace_data();
    void pageThatIsNoFileIsLeftInPlace();
    void secondFailureKeepsTheFirstBackup();
    void missingPageFileGetsTheTemplate();
    void unwritableBackupLeavesThePageFile();
    void templateWhoseNoteIsRefusedLeavesThePageFile();
    void removingTheCurrentPage();
    void failedSaveKeepsThePageOpen_data();
    void failedSaveKeepsThePageOpen();
    void failedRemovalKeepsThePageOpen();
    void openingAProjectDropsThePage();
    void languageSignals();
    void editPageProperties_data();
    void editPageProperties();
    void editPagePropertiesOfTheCurrentPage();
    void pagePropertiesFileName_data();
    void pagePropertiesFileName();
    void pagePropertiesCaseOnlyRename();
    void pagePropertiesProtection_data();
    void pagePropertiesProtection();
    void pagePropertiesPassword();
    void pageBackgroundIsConstantAndOpaque();
    void pageProtectionSaysWhatItDoes();
    void pagePropertiesTextsPerLanguage();
    void pagePropertiesFileNameRefusalSaysWhy();
    void pagePropertiesPasswordTitleWhole();

private:
    // Keys are relative to the elements folder of the open project, as in "pages/a.xml".
    QString pagePath(const QString &key) const
    {
        return Project::instance()->keyPath(Project::ElementsFolder, key);
    }
    // A QVERIFY that fails in here marks the test as failed but leaves this function alone; the
    // calling test carries on.
    void addPage(const QString &key) { QVERIFY(createPage(Project::instance(), key)); }
    // The program's boxes are kept in mBoxes and answered OK while the test runs.
    QStringList answerBoxes()
    {
        mBoxes.clear();
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            // Dialogs of other kinds are answered too, but not recorded, so the counts taken from
            // mBoxes are about message boxes.
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            if (!box)
                return int(QMessageBox::Ok);
            mBoxes << box->text();
            const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
            // Pictures are taken on request through the environment variable, and here just for
            // the box that names a kept copy.
            if (!shots.isEmpty() && box->text().contains(QStringLiteral("A copy of that file was kept"))) {
                // Shown, the box takes the size it has for the user.
                box->show();
                box->grab().save(shots + QStringLiteral("/currentpage_") + QString::fromLatin1(QTest::currentTestFunction())
                                 + QStringLiteral(".png"));
                box->hide();
            }
            return int(QMessageBox::Ok);
        });
        return mBoxes;
    }

    // Holds the site folder. It is deleted with this object, so the project has to be closed
    // first.
    std::unique_ptr<QTemporaryDir> mScratch;
    // The shared instance, not owned by the test.
    CurrentPageManager *mManager = nullptr;
    // Receiver of the test's handlers; deleting it disconnects them.
    std::unique_ptr<QObject> mHandlers;
    // Texts in the order in which the boxes appeared, filled by the answerer that answerBoxes
    // installs.
    QStringList mBoxes;
};

void TestCurrentPage::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The spies on pageOpened(Page *) store the pointer in a QVariant, for which the type must be
    // known to the meta-object system.
    qRegisterMetaType<Page *>();
    // A failure here stops the whole run before its first test; without a template the later
    // comparisons would say little.
    QVERIFY2(!templateBytes().isEmpty(), "the empty page template is missing from the data folder");
}

void TestCurrentPage::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    // The trailing slash is needed because the project file name is appended directly.
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // A separate Project object writes the project file; the shared instance then opens the folder
    // like an existing site.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    mManager = CurrentPageManager::instance();
    QVERIFY(Project::instance()->openProject(folder, false));
    mHandlers = std::make_unique<QObject>();
    addPage(QStringLiteral("pages/a.xml"));
    addPage(QStringLiteral("pages/b.xml"));
}

// The order matters: handlers go first, so that closing the page cannot call a lambda whose
// captured locals are gone, and the folder goes last, once the project no longer uses it.
void TestCurrentPage::cleanup()
{
    mHandlers.reset();
    DialogBase::setTestAnswerer({});
    mManager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    Project::instance()->closeProject();
    mScratch.reset();
}

// The same pointer comes back, with neither a question nor an opening signal: the page is not read
// from disk a second time.
void TestCurrentPage::openingTheOpenKeyReturnsItSilently()
{
    Page *page = mManager->openPage(QStringLiteral("pages/a.xml"));
    QVERIFY(page);
    QCOMPARE(mManager->currentPageKey(), QStringLiteral("pages/a.xml"));

    QSignalSpy opened(mManager, qOverload<const QString &>(&CurrentPageManager::pageOpened));
    QSignalSpy asked(mManager, &CurrentPageManager::sig_ConfirmationClosingCurrentPage);
    QCOMPARE(mManager->openPage(QStringLiteral("pages/a.xml")), page);
    QCOMPARE(opened.count(), 0);
    QCOMPARE(asked.count(), 0);
}

void TestCurrentPage::refusedConfirmationKeepsThePage()
{
    Page *page = mManager->openPage(QStringLiteral("pages/a.xml"));
    QVERIFY(page);
    // The handler answers by writing into the sender's variables. This works because it runs
    // directly inside the emit, with both objects in one thread.
    connect(mManager, &CurrentPageManager::sig_ConfirmationClosingCurrentPage, mHandlers.get(),
            [](bool &accept, bool &) { accept = false; });
    QSignalSpy selected(mManager, &CurrentPageManager::sig_page_selected);
    QSignalSpy opened(mManager, qOverload<>(&CurrentPageManager::pageOpened));

    QCOMPARE(mManager->openPage(QStringLiteral("pages/b.xml")), nullptr);
    // After a refusal the manager announces the key of the page that stays, not the key that was
    // asked for.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), QStringLiteral("pages/a.xml"));
    QCOMPARE(opened.count(), 0);
    QCOMPARE(mManager->currentPage(), page);
    QCOMPARE(mManager->currentPageKey(), QStringLiteral("pages/a.xml"));

    // closeCurrentPage reports the refusal through its flag.
    bool accepted = true;
    mManager->closeCurrentPage(CurrentPageManager::CloseAsking, &accepted);
    QVERIFY(!accepted);
    QCOMPARE(mManager->currentPage(), page);
}

// Records the three steps in one list, so that their order can be compared and not just their
// number.
void TestCurrentPage::saveRequestComesBeforeTheOldPageGoes()
{
    // A QPointer turns null when the page is deleted, which shows whether the old page still
    // exists at each step.
    QPointer<Page> old = mManager->openPage(QStringLiteral("pages/a.xml"));
    QVERIFY(old);
    QStringList events;
    connect(mManager, &CurrentPageManager::sig_ConfirmationClosingCurrentPage, mHandlers.get(),
            [&events](bool &accept, bool &save) {
                accept = true;
                save = true;
                events << QStringLiteral("confirm");
            });
    connect(mManager, &CurrentPageManager::savePageRequested, mHandlers.get(), [&]() {
        // Would record "save without page" if the old page were deleted before the request. The
        // handler that saves needs it alive.
        events << (old ? QStringLiteral("save ") + old->key() : QStringLiteral("save without page"));
    });
    connect(mManager, qOverload<Page *>(&CurrentPageManager::pageOpened), mHandlers.get(),
            [&events](Page *page) { events << QStringLiteral("opened ") + page->key(); });

    Page *page = mManager->openPage(QStringLiteral("pages/b.xml"));
    QVERIFY(page);
    QCOMPARE(events, QStringList({QStringLiteral("confirm"), QStringLiteral("save pages/a.xml"),
                                  QStringLiteral("opened pages/b.xml")}));
    QVERIFY(!old);
    QCOMPARE(mManager->currentPageKey(), QStringLiteral("pages/b.xml"));
}

// With nothing open, closing succeeds at once: the flag keeps its true, and a null flag is
// accepted as well.
void TestCurrentPage::closingWithoutPageEmitsNothing()
{
    QSignalSpy asked(mManager, &CurrentPageManager::sig_ConfirmationClosingCurrentPage);
    QSignalSpy save(mManager, &CurrentPageManager::savePageRequested);
    QSignalSpy selected(mManager, &CurrentPageManager::sig_page_selected);
    bool accepted = true;
    mManager->closeCurrentPage(CurrentPageManager::CloseAsking, &accepted);
    mManager->closeCurrentPage(CurrentPageManager::CloseAsking, nullptr);
    QVERIFY(accepted);
    // Counts cannot be negative, so a sum of 0 means that none of the three signals was sent.
    QCOMPARE(asked.count() + save.count() + selected.count(), 0);
}

// Opening succeeds despite the broken file: its bytes move to a "~" copy beside it, the template
// takes its place, and the page opens under the same key.
void TestCurrentPage::unreadablePageIsBackedUpThenReplaced()
{
    const QString path = pagePath(QStringLiteral("pages/a.xml"));
    QVERIFY(writeFile(path, kGarbage));
    // Set up before the page is opened, since the messages looked for below are logged during the
    // opening.
    LogCapture log;
    answerBoxes();
    QSignalSpy opened(mManager, qOverload<Page *>(&CurrentPageManager::pageOpened));

    Page *page = mManager->openPage(QStringLiteral("pages/a.xml"));
    QVERIFY(page);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().value<Page *>(), page);
    QCOMPARE(readFile(QFileInfo(path).path() + QStringLiteral("/~a.xml")), kGarbage);
    QCOMPARE(readFile(path), templateBytes());
    // The page object holds the replaced file, so the editor saves to it.
    QCOMPARE(mManager->currentPageKey(), QStringLiteral("pages/a.xml"));
    QVERIFY(page->layout());
    QVERIFY(log.contains(QStringLiteral("is not valid !"), LogProjectFailure));
    QVERIFY(log.contains(QStringLiteral("copy_filepath="), LogProjectFailure));
    QCOMPARE(mBoxes.size(), 1);
}

// A page file that a full disk cut in the middle of a tag does not become an empty page without
// a word: the user is told which page did not read and where the copy of its file is kept.
void TestCurrentPage::cutPageIsSaidAtItsOpening()
{
    const QString key = QStringLiteral("pages/contact.xml");
    const QString path = pagePath(key);
    addPage(key);
    QByteArray cut = readFile(path);
    // Integer division: of 101 bytes, 50 would stay. What remains has lost its closing tags.
    cut.truncate(cut.size() / 2);
    QVERIFY(writeFile(path, cut));
    // Another page is open first, so the message has to appear while switching pages, as it would
    // for a user.
    QVERIFY(mManager->openPage(QStringLiteral("pages/a.xml")));
    answerBoxes();

    QVERIFY(mManager->openPage(key));
    const QString backup = QFileInfo(path).path() + QStringLiteral("/~contact.xml");
    QCOMPARE(readFile(backup), cut);
    QCOMPARE(mBoxes.size(), 1);
    QCOMPARE(mBoxes.first(), QStringLiteral("The page could not be read: its file %1 could not be read.\n"
                                            "A copy of that file was kept as %2.\n"
                                            "The page now starts again from an empty page.")
                                 .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(backup)));
    QCOMPARE(mManager->currentPageKey(), key);

    // Opened again, the page that now reads is said no more.
    mManager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    // The file now holds the template and reads well, so the count stays at the one box of the
    // first opening.
    QVERIFY(mManager->openPage(key));
    QCOMPARE(mBoxes.size(), 1);
}

void TestCurrentPage::pageThatIsNoFileIsLeftInPlace_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("folder in its place") << true;
    QTest::newRow("link to an unmounted drive") << false;
}

// A folder or a dead link where the page was is not replaced by the template: the page comes
// back when the drive is mounted or the folder mended. It is not opened as an empty page: the
// user is told which file does not read, and the page open before stays open.
void TestCurrentPage::pageThatIsNoFileIsLeftInPlace()
{
    QFETCH(bool, folder);
    const QString path = pagePath(QStringLiteral("pages/a.xml"));
    // Nothing is ever created under this path, so the link made to it below points nowhere.
    const QString target = mScratch->filePath(QStringLiteral("unmounted/a.xml"));
    QVERIFY(QFile::remove(path));
    if (folder)
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(QFile::link(target, path));
    QPointer<Page> open = mManager->openPage(QStringLiteral("pages/b.xml"));
    QVERIFY(open);
    answerBoxes();
    QSignalSpy opened(mManager, qOverload<const QString &>(&CurrentPageManager::pageOpened));
    QSignalSpy asked(mManager, &CurrentPageManager::sig_ConfirmationClosingCurrentPage);
    QSignalSpy selected(mManager, &CurrentPageManager::sig_page_selected);

    QCOMPARE(mManager->openPage(QStringLiteral("pages/a.xml")), nullptr);
    QCOMPARE(opened.count(), 0);
    // The file is examined before the open page is given up: no question is asked about closing
    // b.xml when a.xml cannot take its place.
    QCOMPARE(asked.count(), 0);
    QCOMPARE(mManager->currentPage(), open.data());
    QCOMPARE(mManager->currentPageKey(), QStringLiteral("pages/b.xml"));
    // As after a refused confirmation, the key announced is that of the page still open.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), QStringLiteral("pages/b.xml"));
    QCOMPARE(mBoxes.size(), 1);
    QCOMPARE(mBoxes.first(), QStringLiteral("The page cannot be opened: its file %1 cannot be read.")
                                 .arg(QDir::toNativeSeparators(path)));
    const QFileInfo entry(path);
    // The entry itself is checked, not just its presence: a folder must still be a folder, and a
    // link must still be a link to the same target.
    QCOMPARE(entry.isDir(), folder);
    QCOMPARE(entry.isSymLink(), !folder);
    if (!folder)
        QCOMPARE(entry.symLinkTarget(), target);
    // Nothing could be read, so there is nothing to keep a copy of.
    QVERIFY(!QFileInfo::exists(QFileInfo(path).path() + QStringLiteral("/~a.xml")));
}

// A second broken version of the same page must not overwrite the copy kept from the first one.
void TestCurrentPage::secondFailureKeepsTheFirstBackup()
{
    const QString path = pagePath(QStringLiteral("pages/a.xml"));
    const QString folder = QFileInfo(path).path();
    QVERIFY(writeFile(path, kGarbage));
    answerBoxes();
    QVERIFY(mManager->openPage(QStringLiteral("pages/a.xml")));

    // Different from the first content, so that the two copies can be told apart.
    const QByteArray second = kGarbage + "second";
    QVERIFY(writeFile(path, second));
    // The page is already open, and openPage would return it without reading the file; reloading
    // is what meets the new content.
    mManager->reloadCurrentPage();

    QCOMPARE(readFile(folder + QStringLiteral("/~a.xml")), kGarbage);
    // The name "~a.xml" is taken, so the next copy gets a numbered name.
    QCOMPARE(readFile(folder + QStringLiteral("/~a_1.xml")), second);
    QCOMPARE(readFile(path), templateBytes());
    QCOMPARE(mManager->currentPageKey(), QStringLiteral("pages/a.xml"));
    // Each copy is named where it was kept.
    QCOMPARE(mBoxes.size(), 2);
    QVERIFY2(mBoxes.last().contains(QDir::toNativeSeparators(folder + QStringLiteral("/~a_1.xml"))),
             qPrintable(mBoxes.last()));
}

// A file that does not exist is not treated as a broken one: the template is written in its place,
// no "~" copy appears, and the page opens normally.
void TestCurrentPage::missingPageFileGetsTheTemplate()
{
    const QString path = pagePath(QStringLiteral("pages/new.xml"));
    QSignalSpy opened(mManager, qOverload<const QString &>(&CurrentPageManager::pageOpened));

    QVERIFY(mManager->openPage(QStringLiteral("pages/new.xml")));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(readFile(path), templateBytes());
    QVERIFY(!QFileInfo::exists(QFileInfo(path).path() + QStringLiteral("/~new.xml")));
    QCOMPARE(mManager->currentPageKey(), QStringLiteral("pages/new.xml"));
}

// Without its backup the page file is kept as it is, and the page is not opened as an empty
// page, which the editor could not save: the user is told, and the page open before stays.
void TestCurrentPage::unwritableBackupLeavesThePageFile()
{
    const QString key = longPageKey();
    const QString path = pagePath(key);
    QVERIFY(writeFile(path, kGarbage));
    // Listed before the attempt, so that the comparison below also catches a partial copy or a
    // temporary file left behind.
    const QStringList before = QDir(QFileInfo(path).path()).entryList(QDir::Files);
    QPointer<Page> open = mManager->openPage(QStringLiteral("pages/a.xml"));
    QVERIFY(open);
    answerBoxes();
    QSignalSpy opened(mManager, qOverload<const QString &>(&CurrentPageManager::pageOpened));

    QCOMPARE(mManager->openPage(key), nullptr);
    QCOMPARE(opened.count(), 0);
    // The unreadable bytes exist nowhere else, so they must not be replaced while no copy could be
    // made.
    QCOMPARE(readFile(path), kGarbage);
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), before);
    QCOMPARE(mManager->currentPage(), open.data());
    QCOMPARE(mManager->currentPageKey(), QStringLiteral("pages/a.xml"));
    QCOMPARE(mBoxes.size(), 1);
    QVERIFY2(mBoxes.first().contains(QDir::toNativeSeparators(path)), qPrintable(mBoxes.first()));
    // The copy that could not be made is named, with the system's reason.
    const QString backup = QFileInfo(path).path() + QStringLiteral("/~") + QFileInfo(path).fileName();
    // Made without a reason, this text stops where the system's reason would follow. The box has
    // to contain it and go on after it.
    const QString notWritten = QLatin1Char('\n') + FileUtils::unwrittenFileText(backup, QString());
    QVERIFY2(mBoxes.first().contains(notWritten) && !mBoxes.first().endsWith(notWritten), qPrintable(mBoxes.first()));

    // With no page open, nothing is opened either.
    mManager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    QCOMPARE(mManager->openPage(key), nullptr);
    QVERIFY(!mManager->currentPage());
    QCOMPARE(opened.count(), 0);
    // One box for each of the two attempts: the second is reported like the first.
    QCOMPARE(mBoxes.size(), 2);
}

// The empty page that takes the place of an unreadable one is noted in the project's stream of
// changes first: a stream that refuses the note leaves the page file as it was, the page is not
// opened, and the user reads the page's file and the stream's; once the stream takes marks
// again, the page opens on the template.
void TestCurrentPage::templateWhoseNoteIsRefusedLeavesThePageFile()
{
    const QString path = pagePath(QStringLiteral("pages/a.xml"));
    QVERIFY(writeFile(path, kGarbage));
    answerBoxes();
    QSignalSpy opened(mManager, qOverload<const QString &>(&CurrentPageManager::pageOpened));
    {
        // The stream refuses notes while this object lives; the end of the block lifts the refusal
        // for the second attempt.
        RefusingStream refusing(Project::instance());
        QVERIFY(refusing.holds());
        QCOMPARE(mManager->openPage(QStringLiteral("pages/a.xml")), nullptr);
        QCOMPARE(mBoxes.size(), 1);
        const QString said = mBoxes.first();
        const QString notNoted = QLatin1Char('\n') + FileUtils::unwrittenFileText(refusing.path(), QString());
        // Two files are named: the page that cannot be read and the stream that did not take the
        // note. As the text must not end at the second name, a reason has to follow it.
        QVERIFY2(said.contains(QStringLiteral(" cannot be opened: its file %1 cannot be read.").arg(QDir::toNativeSeparators(path)))
                     && said.contains(notNoted) && !said.endsWith(notNoted),
                 qPrintable(said));
    }
    QCOMPARE(opened.count(), 0);
    QCOMPARE(readFile(path), kGarbage);
    QVERIFY(!mManager->currentPage());

    QVERIFY(mManager->openPage(QStringLiteral("pages/a.xml")));
    QCOMPARE(opened.count(), 1);
    // The earlier attempt left the page file unchanged, so the second one finds the same broken
    // page and can replace it.
    QCOMPARE(readFile(path), templateBytes());
}

// Removing the open page deletes the Page object, its file and the current key in one call,
// without asking for confirmation, and reports the key once.
void TestCurrentPage::removingTheCurrentPage()
{
    QPointer<Page> page = mManager->openPage(QStringLiteral("pages/a.xml"));
    QSignalSpy asked(mManager, &CurrentPageManager::sig_ConfirmationClosingCurrentPage);
    QSignalSpy removed(mManager, &CurrentPageManager::pageRemovedInEditor);

    QVERIFY(mManager->removePage(QStringLiteral("pages/a.xml")));
    QVERIFY(!page);
    QVERIFY(mManager->currentPageKey().isEmpty());
    QVERIFY(!QFileInfo::exists(pagePath(QStringLiteral("pages/a.xml"))));
    QCOMPARE(asked.count(), 0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().first().toString(), QStringLiteral("pages/a.xml"));

    // A page file that cannot be read is not removed.
    QVERIFY(writeFile(pagePath(QStringLiteral("pages/b.xml")), kGarbage));
    // The false result comes with an untouched file and no further removal signal.
    QVERIFY(!mManager->removePage(QStringLiteral("pages/b.xml")));
    QVERIFY(QFileInfo::exists(pagePath(QStringLiteral("pages/b.xml"))));
    QCOMPARE(removed.count(), 1);
}

// The two ways of leaving a page that save it first: opening another one, and closing with
// CloseSaving.
void TestCurrentPage::failedSaveKeepsThePageOpen_data()
{
    QTest::addColumn<bool>("switching");
    QTest::newRow("another page opened") << true;
    QTest::newRow("closed saving") << false;
}

void TestCurrentPage::failedSaveKeepsThePageOpen()
{
    QFETCH(bool, switching);
    QPointer<Page> page = mManager->openPage(QStringLiteral("pages/a.xml"));
    QVERIFY(page);
    // Captured by reference below, so changing it later turns the same handler from failing to
    // succeeding.
    bool writable = false;
    connect(mManager, &CurrentPageManager::sig_ConfirmationClosingCurrentPage, mHandlers.get(),
            [](bool &accept, bool &save) {
                accept = true;
                save = true;
            });
    // The handler that writes the page says why it could not.
    const QString why = QStringLiteral("The file /site/elements/pages/a.xml could not be written: No space left on device");
    connect(mManager, &CurrentPageManager::savePageRequested, mHandlers.get(),
            [&writable, why](bool &saved, QString &reason) {
                // The result and the reason travel back through reference arguments, so the
                // manager knows the outcome as soon as the signal returns.
                saved = writable;
                if (!writable)
                    reason = why;
            });
    QStringList boxes;
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    QSignalSpy selected(mManager, &CurrentPageManager::sig_page_selected);
    QSignalSpy opened(mManager, qOverload<>(&CurrentPageManager::pageOpened));
    // Returns true when the page was left, whichever way the row uses. It runs twice, before and
    // after saving becomes possible.
    const auto leave = [&]() -> bool {
        if (switching)
            return mManager->openPage(QStringLiteral("pages/b.xml")) != nullptr;
        bool accepted = true;
        mManager->closeCurrentPage(CurrentPageManager::CloseSaving, &accepted);
        return accepted;
    };

    QVERIFY(!leave());
    // A page whose save failed stays open with its object intact, because its unsaved changes
    // exist nowhere but in memory.
    QCOMPARE(mManager->currentPage(), page.data());
    QCOMPARE(mManager->currentPageKey(), QStringLiteral("pages/a.xml"));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), QStringLiteral("pages/a.xml"));
    QCOMPARE(opened.count(), 0);
    // The box puts the manager's sentence on its first line and the handler's reason on the
    // second.
    QCOMPARE(boxes, QStringList{QStringLiteral("The page could not be saved.\n") + why});

    // Once the page is written, it goes.
    writable = true;
    QVERIFY(leave());
    QVERIFY(!page);
    // Switching leaves b.xml as the current page; closing leaves no key at all.
    QCOMPARE(mManager->currentPageKey(), switching ? QStringLiteral("pages/b.xml") : QString());
    QCOMPARE(boxes.size(), 1);
}

// The file is removed before the page object: when the file resists, the page stays open, and the
// same call succeeds once the file can be deleted.
void TestCurrentPage::failedRemovalKeepsThePageOpen()
{
    QPointer<Page> page = mManager->openPage(QStringLiteral("pages/a.xml"));
    QVERIFY(page);
    QSignalSpy removed(mManager, &CurrentPageManager::pageRemovedInEditor);
    const QString path = pagePath(QStringLiteral("pages/a.xml"));
    ReadOnlyFile readOnly(path);
    // Checked first, since the test would prove nothing where the protection does not take hold.
    QVERIFY2(readOnly.holds(), "the page file could not be made read-only");

    QStringList boxes;
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    // The answerer refers to the local list, so it is taken down on each way out, a failed check
    // included. The guard is declared after the list and therefore runs before the list is
    // destroyed.
    const auto unhooked = qScopeGuard([] { DialogBase::setTestAnswerer({}); });
    QVERIFY(!mManager->removePage(QStringLiteral("pages/a.xml")));
    // Said, with the file and the system's reason.
    QCOMPARE(boxes.size(), 1);
    // The box must not end with "removed: ", so the system's reason has to follow.
    QVERIFY2(boxes.first().startsWith(QStringLiteral("The page could not be removed.\nThe file %1 could not be removed: ")
                                          .arg(QDir::toNativeSeparators(path)))
                 && !boxes.first().endsWith(QLatin1String("removed: ")),
             qPrintable(boxes.first()));
    QVERIFY(page);
    QCOMPARE(mManager->currentPage(), page.data());
    QCOMPARE(mManager->currentPageKey(), QStringLiteral("pages/a.xml"));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(removed.count(), 0);

    readOnly.release();
    QVERIFY(mManager->removePage(QStringLiteral("pages/a.xml")));
    QVERIFY(!page);
    QCOMPARE(removed.count(), 1);
}

// Opening a project, even the same one again, deletes the open page without asking.
void TestCurrentPage::openingAProjectDropsThePage()
{
    QPointer<Page> page = mManager->openPage(QStringLiteral("pages/a.xml"));
    QVERIFY(page);
    mManager->setLang(QStringLiteral("fr"));
    QSignalSpy ready(mManager, &CurrentPageManager::bsEditorDatasReady);

    QVERIFY(Project::instance()->openProject(mScratch->path() + QStringLiteral("/site/"), false));
    QCOMPARE(ready.count(), 1);
    QVERIFY(!page);
    QVERIFY(!mManager->currentPage());
    // The key is empty again: the same page opens anew.
    QVERIFY(mManager->openPage(QStringLiteral("pages/a.xml")));
}

// Both overloads of langChanged are sent once for a new language, and setting the same language
// again sends neither.
void TestCurrentPage::languageSignals()
{
    QSignalSpy changed(mManager, qOverload<const QString &>(&CurrentPageManager::langChanged));
    QSignalSpy changedPlain(mManager, qOverload<>(&CurrentPageManager::langChanged));
    mManager->setLang(QStringLiteral("xx"));
    mManager->setLang(QStringLiteral("xx"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changedPlain.count(), 1);
    QCOMPARE(mManager->lang(), QStringLiteral("xx"));

    changed.clear();
    // Resetting is silent: the default language is determined at the next call of lang().
    mManager->resetLang();
    QCOMPARE(changed.count(), 0);
    // This call picks the default and announces it if there is one. The second call of lang()
    // below returns the same value without another signal.
    const QString defaultLang = mManager->lang();
    QCOMPARE(changed.count(), defaultLang.isEmpty() ? 0 : 1);
    QCOMPARE(mManager->lang(), defaultLang);
    QCOMPARE(changed.count(), defaultLang.isEmpty() ? 0 : 1);
}

// Here dialogs is the exact sequence of windows expected, and saved tells whether the page file
// may change.
void TestCurrentPage::editPageProperties_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("frameAnswer");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<bool>("saved");

    // Version 3 is the starting point for the version check after a successful save.
    const QByteArray valid = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PAGE class=\"Page\">\n"
                             "    <version val=\"3\"/>\n</PAGE>\n";
    const QString frame = QStringLiteral("frame");
    const QString warning = QStringLiteral("warning");
    QTest::newRow("accepted") << QStringLiteral("pages/c.xml") << valid << int(QDialog::Accepted)
                              << QStringList{frame} << true;
    QTest::newRow("rejected") << QStringLiteral("pages/c.xml") << valid << int(QDialog::Rejected)
                              << QStringList{frame} << false;
    // The page is read before the dialog is built, so a broken file leads to the warning and no
    // frame appears.
    QTest::newRow("unreadable page: warned, not edited")
        << QStringLiteral("pages/c.xml") << kGarbage << int(QDialog::Accepted) << QStringList{warning} << false;
    // The long name can be read but not saved: the frame opens, and its accept() raises the
    // warning after it.
    QTest::newRow("failed save: warned") << longPageKey() << valid << int(QDialog::Accepted)
                                         << QStringList{frame, warning} << false;
}

void TestCurrentPage::editPageProperties()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, content);
    QFETCH(int, frameAnswer);
    QFETCH(QStringList, dialogs);
    QFETCH(bool, saved);

    const QString path = pagePath(key);
    QVERIFY(writeFile(path, content));
    QStringList seen;
    QString title;
    // Called for the frame and again, from inside its accept(), for a warning. Each call adds a
    // word to seen, which therefore keeps the order of the windows.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *frame = qobject_cast<FramePageProperties *>(&dialog)) {
            seen << QStringLiteral("frame");
            title = frame->windowTitle();
            // A rejecting row answers without touching the frame, so the file comparison covers a
            // plain cancel.
            if (frameAnswer != QDialog::Accepted)
                return frameAnswer;
            // A description typed, then saved and closed as by its button: a refused save
            // leaves it open.
            if (auto *description = frame->findChild<QLineEdit *>(QStringLiteral("edit_description")))
                QTest::keyClicks(description, QStringLiteral("Fresh bread"));
            // accept() may refuse to close, so the answer is taken from result() and not assumed.
            frame->accept();
            return frame->result();
        }
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            seen << (box->icon() == QMessageBox::Warning ? QStringLiteral("warning") : QStringLiteral("box"));
            return int(QMessageBox::Ok);
        }
        // Noted so that an unexpected window makes the comparison of seen fail and does not pass
        // unnoticed.
        seen << QStringLiteral("other");
        return 0;
    });

    CurrentPageManager::editPageProperties(nullptr, key);
    QCOMPARE(seen, dialogs);
    if (seen.contains(QStringLiteral("frame")))
        QCOMPARE(title, QStringLiteral("Page properties"));
    // The bytes must match exactly: neither a cancel nor a failed save may rewrite the file.
    if (!saved) {
        QCOMPARE(readFile(path), content);
        return;
    }
    Page reread;
    QVERIFY(reread.open(path));
    // One save raises the version by one, from 3 to 4.
    QCOMPARE(reread.version(), quint64(4));
}

namespace {

// Collects the second argument of each recorded refresh request, in the order sent, so a test can
// compare kinds and order together.
QList<int> refreshKinds(const QSignalSpy &spy)
{
    QList<int> kinds;
    for (const QList<QVariant> &call : spy)
        kinds << call.at(1).toInt();
    return kinds;
}

} // namespace

// Each row types name into the page key and gives the warning expected, empty when the name is
// accepted. The pages the names collide with are set up in pagePropertiesFileName: a.xml is named
// "named" and shown as "Our team", d.xml is named "story_en", and c.xml keeps its default name.
void TestCurrentPage::pagePropertiesFileName_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("english");
    // The expected texts go through the same translation contexts as the program's, so the rows
    // hold whichever language is installed.
    const QString reserved = QCoreApplication::translate("InputValidatorUtils", "Can't use value '%1' !");
    const QString taken =
        QCoreApplication::translate("WidgetPageProperties", "The name '%1' is already the file name of the page '%2'.");
    const QString takenInLang = QCoreApplication::translate(
        "WidgetPageProperties", "The name '%1' is already the file name of the page '%2' in the language '%3'.");
    const QString ownLangTaken = QCoreApplication::translate(
        "WidgetPageProperties", "With the name '%1', the file of this page in the language '%2' would be '%3', "
                                "which is already a file name of the page '%4'.");
    QTest::newRow("index") << "pages/b.xml" << "index" << reserved.arg("index") << true;
    // A reserved name is quoted in its own lower-case spelling; a name taken by another page is
    // quoted as it was typed.
    QTest::newRow("SHOP in capitals") << "pages/b.xml" << "SHOP" << reserved.arg("shop") << true;
    QTest::newRow("shop_index.php") << "pages/b.xml" << "Shop_Index.php" << reserved.arg("shop_index.php") << true;
    QTest::newRow("another page's explicit name")
        << "pages/b.xml" << "Named" << taken.arg("Named", "Our team") << true;
    QTest::newRow("another page's default name") << "pages/b.xml" << "C" << taken.arg("C", "c") << true;
    // Page a.xml has an explicit name, so its default name "a" is free for others.
    QTest::newRow("the default name another page gave up") << "pages/b.xml" << "a" << "" << true;
    QTest::newRow("free name") << "pages/b.xml" << "fresh" << "" << true;
    QTest::newRow("home page keeps index") << "pages/home.xml" << "" << "" << true;
    // A page has a file in each language of the site; "_en" names the English one.
    QTest::newRow("another page's English file")
        << "pages/b.xml" << "c_en" << takenInLang.arg("c_en", "c", "en") << true;
    QTest::newRow("another page's English file in capitals")
        << "pages/b.xml" << "C_EN" << takenInLang.arg("C_EN", "c", "en") << true;
    QTest::newRow("the English file of another page's explicit name")
        << "pages/b.xml" << "named_en" << takenInLang.arg("named_en", "Our team", "en") << true;
    QTest::newRow("the home page's English file")
        << "pages/b.xml" << "Index_en" << takenInLang.arg("Index_en", "home", "en") << true;
    // The other direction: "story" itself is free, but its English file would be "story_en", the
    // explicit name of d.xml.
    QTest::newRow("this page's English file is another page's file")
        << "pages/b.xml" << "story" << ownLangTaken.arg("story", "en", "story_en", "d") << true;
    // The suffix counts for languages of the site alone; German is not one of them, so "c_de" is
    // an ordinary name.
    QTest::newRow("a language the site does not have") << "pages/b.xml" << "c_de" << "" << true;
    // The same name is refused above while the site has several languages.
    QTest::newRow("a site of one language") << "pages/b.xml" << "c_en" << "" << false;
}

void TestCurrentPage::pagePropertiesFileName()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, warning);
    QFETCH(bool, english);
    Project *project = Project::instance();
    // The list is rebuilt, so the two languages do not depend on what a new project contains.
    project->localizationProperties()->reset();
    project->localizationProperties()->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    project->localizationProperties()->addLang(QStringLiteral("en"), QStringLiteral("en"));
    project->localizationProperties()->setMultiLangEnabled(english);
    addPage(QStringLiteral("pages/c.xml"));
    addPage(QStringLiteral("pages/d.xml"));
    addPage(QStringLiteral("pages/home.xml"));
    QVERIFY(project->setHomePage(QStringLiteral("pages/home.xml")));
    // Written to disk through separate Page objects, because the check has to find the names of
    // pages that are not open.
    for (const auto &named : {std::make_pair("pages/a.xml", "named"), std::make_pair("pages/d.xml", "story_en")}) {
        Page page;
        QVERIFY(page.openByKey(project, QLatin1String(named.first)));
        page.properties()->setHtmlFilename(QLatin1String(named.second));
        QVERIFY(page.save(project));
    }
    // The pages were changed after the project was opened, so remembered snapshots of them are
    // dropped before names are compared.
    project->clearSnapshotCache();
    // The page is named as the page panel shows it.
    QVERIFY(VFileData(QStringLiteral("a.xml"), QString(), QStringLiteral("Our team"), QString())
                .writeFile(pagePath(QStringLiteral("pages/a.xml"))));
    Page page;
    QVERIFY(page.openByKey(project, key));
    FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
    auto *edit = frame.propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_html_filename"));
    // The home page's field shows "index" but cannot be edited, and saving stores no explicit name
    // for it.
    if (key == QLatin1String("pages/home.xml")) {
        QCOMPARE(edit->text(), QStringLiteral("index"));
        QVERIFY(edit->isReadOnly());
        QVERIFY(frame.propertiesWidget()->validate());
        QVERIFY(frame.propertiesWidget()->save());
        QCOMPARE(page.properties()->htmlFilename(), QString());
        return;
    }
    // Without an explicit name the field hints at the default, which is the key's file name
    // without its extension: "b" for pages/b.xml.
    QCOMPARE(edit->placeholderText(), QFileInfo(key).completeBaseName());
    edit->setValue(name);
    QStringList warnings;
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    const QMap<QString, QString> shotNames{
        {QStringLiteral("another page's default name"), QStringLiteral("currentpage_file_name_taken.png")},
        {QStringLiteral("another page's English file"), QStringLiteral("currentpage_file_name_taken_in_english.png")},
        {QStringLiteral("this page's English file is another page's file"),
         QStringLiteral("currentpage_english_file_taken.png")}};
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            warnings << box->text();
        // Rows missing from the map give an empty name and are not photographed.
        const QString shot = shotNames.value(QString::fromLatin1(QTest::currentDataTag()));
        if (!shots.isEmpty() && !shot.isEmpty()) {
            dialog.show();
            TestSupport::grabAsShown(&dialog).save(shots + QLatin1Char('/') + shot);
        }
        return int(QMessageBox::Ok);
    });
    QCOMPARE(frame.propertiesWidget()->validate(), warning.isEmpty());
    // Compared before frame.accept(), which goes through the check once more.
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    // Save and close goes through the same check and leaves the page alone when it refuses.
    frame.accept();
    // A refused name leaves the property empty, as it was when the page was opened.
    QCOMPARE(page.properties()->htmlFilename(), warning.isEmpty() ? name : QString());
}

// "Prices" and "PRICES" count as the same published file: the new spelling is stored, but neither
// the page nor its dependants are asked to refresh.
void TestCurrentPage::pagePropertiesCaseOnlyRename()
{
    Project *project = Project::instance();
    Page page;
    QVERIFY(page.openByKey(project, QStringLiteral("pages/b.xml")));
    page.properties()->setHtmlFilename(QStringLiteral("Prices"));
    FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
    frame.propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_html_filename"))->setValue(QStringLiteral("PRICES"));
    QSignalSpy requests(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    QSignalSpy dependants(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::dependantElementsRefreshRequested);
    QVERIFY(frame.propertiesWidget()->save());
    QCOMPARE(page.properties()->htmlFilename(), QStringLiteral("PRICES"));
    QCOMPARE(requests.count(), 0);
    QCOMPARE(dependants.count(), 0);
}

void TestCurrentPage::pagePropertiesProtection_data()
{
    QTest::addColumn<QString>("key");
    // The refresh kinds expected, in the order in which they have to be requested.
    QTest::addColumn<QList<int>>("kinds");
    // The home page becomes index.php: index.html leaves the publication log first.
    QTest::newRow("home page") << "pages/a.xml" << QList<int>{10, 1};
    QTest::newRow("other page") << "pages/b.xml" << QList<int>{1};
}

// Follows one tick from the check boxes, through the modified state of the frame, to the page's
// properties and the refresh requests sent on saving.
void TestCurrentPage::pagePropertiesProtection()
{
    QFETCH(QString, key);
    QFETCH(QList<int>, kinds);
    Project *project = Project::instance();
    QVERIFY(project->setHomePage(QStringLiteral("pages/a.xml")));
    Page page;
    QVERIFY(page.openByKey(project, key));
    FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
    WidgetPageProperties *widget = frame.propertiesWidget();
    auto *protect = widget->findChild<CheckBox *>(QStringLiteral("cb_enable_PHP_page_extension"));
    auto *noIndex = widget->findChild<CheckBox *>(QStringLiteral("cb_ignore_search_engine"));
    auto *noFollow = widget->findChild<CheckBox *>(QStringLiteral("cb_no_follow"));
    protect->click();
    // One click ticks the two other boxes as well; none of the three has reached the page yet.
    QVERIFY(noIndex->isChecked() && noFollow->isChecked());
    QVERIFY(frame.modifierManager()->isModified());
    // Nothing reaches the page before saving.
    QVERIFY(!page.properties()->phpExtensionEnabled());

    // Created after the click and before saving, so the requests counted are those of the save.
    QSignalSpy requests(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    QSignalSpy dependants(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::dependantElementsRefreshRequested);
    QVERIFY(widget->save());
    QList<int> requested = refreshKinds(requests);
    // The page's dependants, marked again, ask for their search data too.
    requested.removeAll(4);
    QCOMPARE(requested, kinds);
    // The dependants are asked for once, although the home page row sends two requests for the
    // page itself.
    QCOMPARE(dependants.count(), 1);
    QVERIFY(page.properties()->phpExtensionEnabled());
    QVERIFY(page.properties()->ignoreSearchEngine());
    QVERIFY(page.properties()->noFollow());

    // Removing the protection unticks both boxes again in the form; this state is not saved.
    protect->click();
    QVERIFY(!noIndex->isChecked() && !noFollow->isChecked());
}

// The page background has only the constant display mode and opaque colours.
void TestCurrentPage::pageBackgroundIsConstantAndOpaque()
{
    Project *project = Project::instance();
    QVERIFY(project->setHomePage(QStringLiteral("pages/a.xml")));
    Page page;
    QVERIFY(page.openByKey(project, QStringLiteral("pages/a.xml")));
    FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
    auto *background = frame.propertiesWidget()->findChild<BackgroundWidget *>();
    QVERIFY(background);
    ComboBox *modes = background->displayModeList();
    // With a single mode there is nothing to choose, so the list is hidden from the user although
    // it still holds the value.
    QCOMPARE(modes->count(), 1);
    QCOMPARE(modes->itemData(0).toInt(), 2);
    QVERIFY(modes->isHidden());
    QVERIFY(!background->colorButton()->hasTransparencyChoice());
    background->setMode(2);
    const QString pictures = qEnvironmentVariable("SL_PICTURES");
    if (!pictures.isEmpty())
        frame.propertiesWidget()->grab().save(pictures + QStringLiteral("/page_background.png"));
}

// Goes through the password button three times: accepted, cancelled, and with a project file that
// cannot be written.
void TestCurrentPage::pagePropertiesPassword()
{
    Project *project = Project::instance();
    Page page;
    QVERIFY(page.openByKey(project, QStringLiteral("pages/b.xml")));
    FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
    const QString password = QStringLiteral("Bl4ck-Sw4n-Pass");
    ModalAnswerer answers;
    // Queued before the click, because the click does not return until the modal dialog has been
    // closed.
    answers.enqueue([&](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input);
        QCOMPARE(input->textEchoMode(), QLineEdit::Password);
        input->setTextValue(password);
        input->accept();
    });
    QSignalSpy requests(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    frame.propertiesWidget()->findChild<ButtonSlrc *>(QStringLiteral("bt_change_password"))->click();
    QCOMPARE(answers.answered(), 1);
    // A changed password requests one refresh, of kind 3, on its own.
    QCOMPARE(refreshKinds(requests), QList<int>{3});
    QCOMPARE(project->globalPassword(), password);
    const QByteArray stored = readFile(Project::instance()->folder() + Project::projectFileName());
    QVERIFY(!stored.isEmpty());
    // The file must not contain the password as plain UTF-8 text.
    QVERIFY(!stored.contains(password.toUtf8()));

    // A cancelled dialog changes nothing.
    answers.enqueue([](QDialog *dialog) { dialog->reject(); });
    frame.propertiesWidget()->findChild<ButtonSlrc *>(QStringLiteral("bt_change_password"))->click();
    QCOMPARE(project->globalPassword(), password);
    QCOMPARE(requests.count(), 1);

    // A project file that cannot be written: the user is told which and why.
    const QString file = project->folder() + Project::projectFileName();
    QStringList boxes;
    // Two helpers work together here: this one answers the program's message boxes, while the
    // queue above takes the password input dialogs.
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    {
        // The block limits the protection to the one attempt.
        ReadOnlyFile readOnly(file);
        QVERIFY2(readOnly.holds(), "the project file could not be made read-only");
        answers.enqueue([](QDialog *dialog) {
            qobject_cast<QInputDialog *>(dialog)->setTextValue(QStringLiteral("An0ther-Pass"));
            dialog->accept();
        });
        frame.propertiesWidget()->findChild<ButtonSlrc *>(QStringLiteral("bt_change_password"))->click();
    }
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QLatin1String("The new password could not be saved.\nThe file "))
                 && boxes.first().contains(QDir::toNativeSeparators(file)),
             qPrintable(boxes.first()));
    // The failed attempt left the file as the first password change had stored it.
    QCOMPARE(readFile(file), stored);
}

// Ticking protection also ticks noindex and nofollow, and the password window opens with the
// site's password, a new project's own until the user changes it: the page says both.
void TestCurrentPage::pageProtectionSaysWhatItDoes()
{
    QTranslator english;
    const QString file = TestSupport::programDataDir() + QStringLiteral("languages/sitelune_en.qm");
    // The labels are searched by their English words below, so the translation has to be installed
    // before the frame is built.
    QVERIFY2(english.load(file), qPrintable(file));
    QVERIFY(QCoreApplication::installTranslator(&english));
    // Removes the translator on each way out; it is declared after the translator and so runs
    // before that is destroyed.
    const auto removed = qScopeGuard([&english] { QCoreApplication::removeTranslator(&english); });
    Project *project = Project::instance();
    // A temporary Project tells the password a new one starts with, so the value is not repeated
    // in the test.
    const QString newProjectPassword = Project().globalPassword();
    QVERIFY(!newProjectPassword.isEmpty());
    QCOMPARE(project->globalPassword(), newProjectPassword);
    Page page;
    QVERIFY(page.openByKey(project, QStringLiteral("pages/b.xml")));
    FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
    WidgetPageProperties *widget = frame.propertiesWidget();
    QLabel *note = nullptr;
    // The note is recognised by the start of its text, and its absence fails the test just below.
    for (QLabel *label : widget->findChildren<QLabel *>()) {
        if (label->text().startsWith(QStringLiteral("A protected page")))
            note = label;
    }
    QVERIFY(note);
    for (const QString &told : {QStringLiteral("\"noindex\""), QStringLiteral("\"nofollow\""),
                                QStringLiteral("\"%1\"").arg(newProjectPassword),
                                QStringLiteral("\"Change Password\"")})
        QVERIFY2(note->text().contains(told), qPrintable(told + QStringLiteral(" not in: ") + note->text()));

    // Shown at a real size, since the height check further down needs a finished layout.
    frame.resize(1000, 1400);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QScrollArea *scroller = nullptr;
    // Walks up from the widget to the nearest scroll area, or to the top if there is none, so the
    // note can be scrolled into view.
    for (QWidget *parent = widget->parentWidget(); parent && !scroller; parent = parent->parentWidget())
        scroller = qobject_cast<QScrollArea *>(parent);
    if (scroller)
        scroller->ensureWidgetVisible(note);
    QVERIFY(note->isVisible());
    // The label must be at least as high as its text needs at its current width; less would cut
    // off lines. At 300 wide and needing 80, a height of 60 fails.
    QVERIFY2(note->height() >= note->heightForWidth(note->width()),
             qPrintable(QStringLiteral("%1 < %2").arg(note->height()).arg(note->heightForWidth(note->width()))));
    const QString grabs = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!grabs.isEmpty())
        frame.grab().save(grabs + QStringLiteral("/currentpage_page_protection.png"));

    auto *protect = widget->findChild<CheckBox *>(QStringLiteral("cb_enable_PHP_page_extension"));
    protect->click();
    QVERIFY(widget->findChild<CheckBox *>(QStringLiteral("cb_ignore_search_engine"))->isChecked());
    QVERIFY(widget->findChild<CheckBox *>(QStringLiteral("cb_no_follow"))->isChecked());
    ModalAnswerer answers;
    QString shown;
    // Reads the value offered, then rejects, so the project keeps its password.
    answers.enqueue([&shown](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input);
        shown = input->textValue();
        dialog->reject();
    });
    widget->findChild<ButtonSlrc *>(QStringLiteral("bt_change_password"))->click();
    QCOMPARE(answers.answered(), 1);
    QCOMPARE(shown, newProjectPassword);
}

// Types a title in each of three languages on the same field; switching languages has to keep the
// text just typed.
void TestCurrentPage::pagePropertiesTextsPerLanguage()
{
    Project *project = Project::instance();
    ProjectLocalizationProperties *languages = project->localizationProperties();
    languages->reset();
    for (const char *code : {"fr", "en", "de"})
        languages->addLang(QLatin1String(code), QLatin1String(code));
    languages->setMultiLangEnabled(true);
    Page page;
    QVERIFY(page.openByKey(project, QStringLiteral("pages/b.xml")));
    FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
    WidgetPageProperties *widget = frame.propertiesWidget();
    auto *title = widget->findChild<LineEditSLRC *>(QStringLiteral("edit_title"));
    const QString grabs = qEnvironmentVariable("SL_GRAB_DIR");
    if (!grabs.isEmpty()) {
        frame.resize(1000, 1400);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.grab().save(grabs + QStringLiteral("/page_properties.png"));
    }
    for (const char *code : {"fr", "en", "de"}) {
        // Loading the next language first takes the field's text into the one shown before, or
        // "Title fr" would be missing when French is loaded again below.
        widget->loadLocalizedInfos(QLatin1String(code));
        QTest::keyClicks(title, QStringLiteral("Title ") + QLatin1String(code));
    }
    widget->loadLocalizedInfos(QStringLiteral("fr"));
    QCOMPARE(title->text(), QStringLiteral("Title fr"));
    // Until now the texts lived in the form; saving puts the ones of all three languages into the
    // page object, which is read back below.
    QVERIFY(widget->save());
    for (const char *code : {"fr", "en", "de"}) {
        auto *infos = qobject_cast<PageLocalizedInfos *>(page.localizationProperties()->getLangData(QLatin1String(code), false));
        QVERIFY(infos);
        QCOMPARE(infos->title(), QStringLiteral("Title ") + QLatin1String(code));
    }
}

// When the page is already open, the dialog must receive that very object and not a second copy
// read from the file.
void TestCurrentPage::editPagePropertiesOfTheCurrentPage()
{
    Page *current = mManager->openPage(QStringLiteral("pages/a.xml"));
    QVERIFY(current);
    // Taken after opening, so that the comparison covers the property dialog alone.
    const QByteArray before = readFile(pagePath(QStringLiteral("pages/a.xml")));
    Page *edited = nullptr;
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *frame = qobject_cast<FramePageProperties *>(&dialog))
            edited = frame->page();
        return int(QDialog::Accepted);
    });

    CurrentPageManager::editPageProperties(nullptr, QStringLiteral("pages/a.xml"));
    QCOMPARE(edited, current);
    // The open page is written by the editor from its items, never from the page object.
    QCOMPARE(readFile(pagePath(QStringLiteral("pages/a.xml"))), before);
    QCOMPARE(mManager->currentPage(), current);
}

// A refused character is answered with the characters a file name takes.
void TestCurrentPage::pagePropertiesFileNameRefusalSaysWhy()
{
    Page page;
    QVERIFY(page.openByKey(Project::instance(), QStringLiteral("pages/b.xml")));
    FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
    // As large as in the program's window, where the tool tip lies under the field.
    frame.resize(1600, 1000);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto *edit = frame.propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_html_filename"));
    // Hides any tool tip left from before, so the one seen below was caused by the typing.
    QToolTip::hideText();
    QTest::keyClicks(edit, QStringLiteral("my page"));
    QCOMPARE(edit->text(), QStringLiteral("mypage"));
    // Polls for a while instead of checking once, as a tool tip need not be visible as soon as the
    // keys are sent.
    QTRY_VERIFY(QToolTip::isVisible());
    const QString told = QToolTip::text();
    for (const QString &named : {QStringLiteral("letters"), QStringLiteral("digits"), QStringLiteral("\"-\""),
                                 QStringLiteral("\"_\""), QStringLiteral("spaces")})
        QVERIFY2(told.contains(named), qPrintable(told));
    const QString grabs = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!grabs.isEmpty())
        TestSupport::grabAsShown(&frame).save(grabs + QStringLiteral("/currentpage_file_name_refused.png"));
    // The tool tip belongs to the whole application and would otherwise still show in the next
    // test.
    QToolTip::hideText();
}

// The title bar of the password dialog leaves room for its whole title.
void TestCurrentPage::pagePropertiesPasswordTitleWhole()
{
    Page page;
    QVERIFY(page.openByKey(Project::instance(), QStringLiteral("pages/b.xml")));
    FramePageProperties frame(nullptr, &page, QStringLiteral("Page properties"));
    ModalAnswerer answers;
    QString title;
    int width = 0;
    int needed = 0;
    answers.enqueue([&](QDialog *dialog) {
        title = dialog->windowTitle();
        width = dialog->width();
        const QString grabs = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        if (!grabs.isEmpty())
            TestSupport::grabAsShown(dialog).save(grabs + QStringLiteral("/currentpage_password_dialog.png"));
        // The title is measured in bold, which is usually wider than the dialog's own font, so the
        // estimate leans towards more room.
        QFont titleFont = dialog->font();
        titleFont.setBold(true);
        // The title, then an icon and three buttons of a usual title bar.
        needed = QFontMetrics(titleFont).horizontalAdvance(title) + 4 * 32;
        dialog->reject();
    });
    frame.propertiesWidget()->findChild<ButtonSlrc *>(QStringLiteral("bt_change_password"))->click();
    QCOMPARE(answers.answered(), 1);
    QCOMPARE(title, QCoreApplication::translate("WidgetPageProperties", "Enter your password"));
    // The message gives both numbers, so a failure shows how much room is lacking.
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

// Supplies main() with an application object, which the widgets used in these tests need before
// they can be created.
QTEST_MAIN(TestCurrentPage)
#include "tst_currentpage.moc"
