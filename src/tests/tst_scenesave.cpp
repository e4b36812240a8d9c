#include "MObject/MObjectContext.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageProperties/FramePageProperties.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "testsupport/LogCapture.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "testsupport/TestSupport.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

// Pairs with the data class below: newItem there makes this item, and newData here makes that
// data. The body of newData comes after both classes because it needs the data class complete.
class ItemCompSaveStandIn : public ItemComponent
{
    Q_OBJECT
public:
    DataComponent *newData() const override;
};

// While unwritable is set, its writer fails: it writes a member under a name no XML holds.
class DataCompSaveStandIn : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompSaveStandIn; }
    void sync(MObjectContext *context) override
    {
        DataComponent::sync(context);
        // 0xd800 is half of a surrogate pair and, standing alone, is no legal XML character. The
        // mode check keeps reading untouched, so a page still loads while the switch is on.
        if (unwritable && context->isWritingMode())
            context->writeValue(QStringLiteral("blot") + QChar(0xd800), QString());
    }

    // Static, so the switch also reaches instances that the page loader or the editor creates and
    // the test never holds.
    static bool unwritable;
};
MOBJECT_REGISTER(DataCompSaveStandIn)

bool DataCompSaveStandIn::unwritable = false;

DataComponent *ItemCompSaveStandIn::newData() const
{
    return new DataCompSaveStandIn;
}

namespace {

// The weight index that the tests change. kPage holds 6 at every index and the tests set 4 or 3,
// so a value read back cannot be mistaken for the old one.
const int Md = 2;

// Where a component that cannot be written, or not copied, meets a save.
enum ComponentRoad { EditorSave, SaveOfAPageNotOpen, PasteNotCopied };

// Version 3 is the base of the version checks: one good save gives 4, a refused one leaves 3. The
// declaration ends without a space before its question mark, while a saved page has one there, so
// even a save that changes no value shows up in a byte comparison.
const QByteArray kPage = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<PAGE class=\"Page\">\n"
                         "    <version val=\"3\"/>\n"
                         "    <layout class=\"DataPageLayout\">\n"
                         "        <containers>\n"
                         "            <OBJECT class=\"DataContainer\">\n"
                         "                <data_nr><sl_id val=\"cont-a\"/></data_nr>\n"
                         "                <rows>\n"
                         "                    <OBJECT class=\"DataRow\">\n"
                         "                        <data_nr><sl_id val=\"row-a\"/></data_nr>\n"
                         "                        <blocs>\n"
                         "                            <OBJECT class=\"DataCompSaveStandIn\">\n"
                         "                                <weight val=\"6 6 6 6\"/>\n"
                         "                                <sl_id val=\"comp-a\"/>\n"
                         "                            </OBJECT>\n"
                         "                        </blocs>\n"
                         "                    </OBJECT>\n"
                         "                </rows>\n"
                         "            </OBJECT>\n"
                         "        </containers>\n"
                         "    </layout>\n"
                         "</PAGE>\n";

using TestSupport::readFile;
using TestSupport::writeFile;

// A file name one character short of the longest the file system takes: the page reads and
// writes in place, but no save file can be made beside it.
QString longPageKey()
{
    // 251 letters and the 4 characters of .xml make a name of 255; the folder part does not count
    // towards it. Any name made by adding to this one is longer still.
    return QStringLiteral("pages/") + QString(251, QLatin1Char('p')) + QStringLiteral(".xml");
}

// Reads the file into a fresh Page, so the answer comes from disk and not from the open page. It
// gives -1 both when the file does not open and when the page does not hold exactly one component,
// which no expected weight equals.
int mdWeightInFile(const QString &path)
{
    Page page;
    if (!page.open(path) || page.components().size() != 1)
        return -1;
    return page.components().first()->blocBootstrapProperties()->weight(Md);
}

} // namespace

// Qt Test runs init and cleanup around each test function and around each row of its data, so
// every row gets its own folder, project and editor.
class TestSceneSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savingWritesTheItems();
    void nothingShownSavesNothing();
    void pagePropertiesSaveThroughTheScene_data();
    void pagePropertiesSaveThroughTheScene();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void componentNotWrittenKeepsTheOldFile_data();
    void componentNotWrittenKeepsTheOldFile();
    void writerOfNothingKeepsTheOldFile();

private:
    QString pagePath(const QString &key) const
    {
        return Project::instance()->keyPath(Project::ElementsFolder, key);
    }
    PageLayoutScene *scene() const { return mEditor->scene(); }
    // Returns the properties of the first component item found, which suffices because kPage holds
    // one component. Null means the scene built no component item, so callers check it before use.
    BlocBootstrapProperties *componentProperties() const
    {
        const QList<QGraphicsItem *> all = scene()->items();
        for (QGraphicsItem *item : all) {
            // toGraphicsObject gives null for plain graphics items, and qobject_cast passes null
            // through, so these are skipped without a separate test.
            if (auto *component = qobject_cast<ItemComponent *>(item->toGraphicsObject()))
                return component->blocProperties();
        }
        return nullptr;
    }
    // Opens the page through the manager; the editor's scene builds its items.
    Page *openPage(const QString &key)
    {
        if (!writeFile(pagePath(key), kPage))
            return nullptr;
        return mManager->openPage(key);
    }

    std::unique_ptr<QTemporaryDir> mScratch;
    // The shared instance, not owned here. It outlives each test, which is why cleanup has to
    // close its page.
    CurrentPageManager *mManager = nullptr;
    std::unique_ptr<PageLayoutEditor> mEditor;
};

void TestSceneSave::initTestCase()
{
    // Sends the standard locations to test folders, so a run does not touch the user's own
    // settings and data.
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<Page *>();
}

void TestSceneSave::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    // The trailing slash matters: the project file name and the elements path are appended
    // directly to this string.
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // A separate local Project only writes the project file; the shared instance then opens that
    // file from disk.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    mManager = CurrentPageManager::instance();
    QVERIFY(Project::instance()->openProject(folder, false));

    mEditor = std::make_unique<PageLayoutEditor>();
    // The handler receives a plain pointer while mEditor keeps ownership, so each test must
    // register its own new editor.
    GuiObjectHandler::instance()->setLayoutEditor(mEditor.get());
}

void TestSceneSave::cleanup()
{
    // The switch and the dialog answerer are static and outlive a test. They are reset here
    // because a failed QVERIFY returns at once, and an answerer left behind would hold references
    // to locals that are gone.
    DataCompSaveStandIn::unwritable = false;
    DialogBase::setTestAnswerer({});
    // Takes things down in the reverse order of init: editor, page, project, then the folder,
    // which QTemporaryDir deletes from disk.
    mEditor.reset();
    // Several tests end with unsaved changes on purpose, so the page is closed without saving
    // them.
    mManager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    Project::instance()->closeProject();
    mScratch.reset();
}

void TestSceneSave::savingWritesTheItems()
{
    const QString key = QStringLiteral("pages/home.xml");
    Page *page = openPage(key);
    QVERIFY(page);
    BlocBootstrapProperties *properties = componentProperties();
    QVERIFY(properties);
    // The change is made on the item's properties and not in the file or through the Page, so
    // finding 4 on disk later shows that the save took it from the scene.
    properties->setWeight(4, Md);
    scene()->setModified(true);
    QSignalSpy saved(mManager, &CurrentPageManager::pageSavedInEditor);
    // Puts the published marker in place first; otherwise the check after the save would pass even
    // if the save never removed it.
    QVERIFY(WebPublisher::writePublishedMarker(Project::instance()));

    QVERIFY(scene()->onSave());
    // A saved page is a publication pending.
    QVERIFY(!WebPublisher::isWebsitePublished(Project::instance()));
    const QString path = pagePath(key);
    QVERIFY(readFile(path).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<PAGE class=\"Page\">"));
    QCOMPARE(mdWeightInFile(path), 4);
    Page reread;
    QVERIFY(reread.open(path));
    QCOMPARE(reread.version(), quint64(4));
    // The open page must move from 3 to 4 together with the file, or the next save would count
    // from a stale version.
    QCOMPARE(page->version(), quint64(4));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().first().toString(), key);
    QVERIFY(!scene()->isModified());

    SnapshotElement *snapshot = Project::instance()->getPageSnapshot(key);
    QVERIFY(snapshot);
    QCOMPARE(snapshot->pageVersion(), 4);
    QCOMPARE(snapshot->usedComponentClassNames(), QStringList{QStringLiteral("DataCompSaveStandIn")});

    // Each save is one version further.
    properties->setWeight(3, Md);
    QVERIFY(scene()->onSave());
    QVERIFY(reread.open(path));
    QCOMPARE(reread.version(), quint64(5));
    QCOMPARE(mdWeightInFile(path), 3);
    // The snapshot is asked for again, so the check does not depend on the pointer obtained before
    // the second save.
    QCOMPARE(Project::instance()->getPageSnapshot(key)->pageVersion(), 5);
}

void TestSceneSave::nothingShownSavesNothing()
{
    const QString key = QStringLiteral("pages/home.xml");
    QVERIFY(writeFile(pagePath(key), kPage));
    QSignalSpy saved(mManager, &CurrentPageManager::pageSavedInEditor);
    // The file exists but was not opened through the manager, so the scene has no page to save.
    QVERIFY(!scene()->onSave());

    // A page open, but no items built for it: the file is not emptied.
    QVERIFY(mManager->openPage(key));
    // Removes the items while the page stays open; writing the scene now would drop the component
    // from the file.
    scene()->clear();
    QVERIFY(!scene()->onSave());
    QCOMPARE(readFile(pagePath(key)), kPage);
    QCOMPARE(saved.count(), 0);
}

void TestSceneSave::pagePropertiesSaveThroughTheScene_data()
{
    QTest::addColumn<int>("frameAnswer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("accepted: the scene saves") << int(QDialog::Accepted) << true;
    QTest::newRow("rejected: nothing written") << int(QDialog::Rejected) << false;
}

void TestSceneSave::pagePropertiesSaveThroughTheScene()
{
    QFETCH(int, frameAnswer);
    QFETCH(bool, saved);

    const QString key = QStringLiteral("pages/home.xml");
    QVERIFY(openPage(key));
    BlocBootstrapProperties *properties = componentProperties();
    QVERIFY(properties);
    // This edit lives only in the editor. If accepting the dialog saved the page without going
    // through the scene, the file would still read 6.
    properties->setWeight(4, Md);
    int frames = 0;
    // Answers each dialog the call raises, but counts only the page properties frame; others get
    // the row's answer unchanged.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        auto *frame = qobject_cast<FramePageProperties *>(&dialog);
        if (!frame)
            return frameAnswer;
        ++frames;
        // A description typed, then accepted as Save and close accepts it: the frame saves first.
        if (frameAnswer == QDialog::Accepted) {
            if (auto *description = frame->findChild<QLineEdit *>(QStringLiteral("edit_description")))
                QTest::keyClicks(description, QStringLiteral("Fresh bread"));
            // Calls the frame's own accept so that its saving code runs, then passes on the result
            // the frame settled on.
            frame->accept();
            return frame->result();
        }
        return frameAnswer;
    });
    QSignalSpy savedInEditor(mManager, &CurrentPageManager::pageSavedInEditor);

    CurrentPageManager::editPageProperties(nullptr, key);
    QCOMPARE(frames, 1);
    QCOMPARE(savedInEditor.count(), saved ? 1 : 0);
    if (!saved) {
        QCOMPARE(readFile(pagePath(key)), kPage);
        return;
    }
    QCOMPARE(mdWeightInFile(pagePath(key)), 4);
    Page reread;
    QVERIFY(reread.open(pagePath(key)));
    // Version 4 also shows that the page was saved once: a second save would have made it 5.
    QCOMPARE(reread.version(), quint64(4));
}

void TestSceneSave::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("folderTurnsIntoFile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("page folder replaced by a file") << QStringLiteral("pages/home.xml") << true
                                                    << QStringLiteral("Not a directory");
    QTest::newRow("no room for a save file beside it") << longPageKey() << false
                                                       << QStringLiteral("Unknown error");
}

void TestSceneSave::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, key);
    QFETCH(bool, folderTurnsIntoFile);
    QFETCH(QString, reason);

    Page *page = openPage(key);
    QVERIFY(page);
    BlocBootstrapProperties *properties = componentProperties();
    QVERIFY(properties);
    properties->setWeight(4, Md);
    scene()->setModified(true);

    // Tests run as root: permissions would not stop the write, a file in the folder's place does.
    const QString folder = Project::instance()->path(Project::ElementsFolder) + QStringLiteral("pages");
    const QString kept = folder + QStringLiteral("_kept");
    if (folderTurnsIntoFile) {
        // Renaming keeps the page intact under another name, so its bytes can be compared once the
        // folder is back.
        QVERIFY(QDir().rename(folder, kept));
        QVERIFY(writeFile(folder, "not a folder"));
    }
    QSignalSpy saved(mManager, &CurrentPageManager::pageSavedInEditor);
    QVERIFY(WebPublisher::writePublishedMarker(Project::instance()));
    LogCapture log;

    QVERIFY(!scene()->onSave());
    // Logged as a failed page save, with the system's reason.
    const QStringList failures = log.texts(LogProjectFailure).filter(QStringLiteral("Page not saved:"));
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(reason), qPrintable(failures.first()));
    // The published state goes before the page is written, so that no page written can read as
    // published: a refused write leaves a publication pending, which finds nothing to send.
    QVERIFY(!WebPublisher::isWebsitePublished(Project::instance()));
    QCOMPARE(saved.count(), 0);
    // The scene stays modified and the page stays at version 3, so the edit still counts as
    // unsaved and a later good save would give 4.
    QVERIFY(scene()->isModified());
    QCOMPARE(page->version(), quint64(3));

    if (folderTurnsIntoFile) {
        // The blocking file has to go first, since QDir::rename does not replace an existing
        // entry.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(kept, folder));
    }
    QCOMPARE(readFile(pagePath(key)), kPage);
    // The page must be the only file in the folder. Hidden files are listed too, so a leftover
    // temporary file with a leading dot would be caught.
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).size() == 1);
}

void TestSceneSave::componentNotWrittenKeepsTheOldFile_data()
{
    // The column is an int, so the enum needs no meta-type declaration to be used as test data.
    QTest::addColumn<int>("road");
    QTest::newRow("writer fails: the editor's save") << int(EditorSave);
    QTest::newRow("writer fails: a page not open") << int(SaveOfAPageNotOpen);
    QTest::newRow("the editor's copy of a pasted component fails") << int(PasteNotCopied);
}

// A component that cannot be written, or that the editor could not copy, refuses the save that
// would leave it out: the file stays as it was, and the failure is said.
void TestSceneSave::componentNotWrittenKeepsTheOldFile()
{
    QFETCH(int, road);

    const QString key = QStringLiteral("pages/home.xml");
    QSignalSpy saved(mManager, &CurrentPageManager::pageSavedInEditor);
    LogCapture log;
    Page notOpen;
    if (road == SaveOfAPageNotOpen) {
        QVERIFY(writeFile(pagePath(key), kPage));
        QVERIFY(notOpen.openByKey(Project::instance(), key));
    } else {
        QVERIFY(openPage(key));
        scene()->setModified(true);
    }
    if (road == PasteNotCopied) {
        DataCompSaveStandIn pasted;
        bool written = false;
        // Written while the switch is still off, so the pasted text itself is sound and only the
        // editor's copying of it can fail.
        const QString xml = pasted.toString(QStringLiteral("dump"), true, true, &written);
        QVERIFY(written);
        DataCompSaveStandIn::unwritable = true;
        scene()->addXmlComponent(xml);
        // Switched off again before the save, so the refusal below comes from the copy that failed
        // earlier and not from a writer failing now.
        DataCompSaveStandIn::unwritable = false;
        QVERIFY2(log.contains(QStringLiteral("The editor could not copy the data of DataCompSaveStandIn"),
                              LogProjectFailure),
                 qPrintable(log.texts().join(QLatin1Char('\n'))));
    } else {
        // Stays on through the save, so the component's own writer fails; cleanup switches it off.
        DataCompSaveStandIn::unwritable = true;
    }

    QString error;
    // Only the save belonging to the row runs, and both fill the same error text for the checks
    // that follow.
    QVERIFY(road == SaveOfAPageNotOpen ? !notOpen.save(Project::instance(), &error) : !scene()->save(&error));
    QVERIFY2(error.contains(QStringLiteral("the page could not be written whole")), qPrintable(error));
    // The filter leaves out the copy failure that the paste row has already logged, so one entry
    // is expected on each road.
    QCOMPARE(log.texts(LogProjectFailure).filter(QStringLiteral("Page not saved:")).size(), 1);
    QCOMPARE(readFile(pagePath(key)), kPage);
    QCOMPARE(saved.count(), 0);
    if (road != SaveOfAPageNotOpen)
        QVERIFY(scene()->isModified());
}

// A writer that says it wrote the page but gave no byte is refused: no page is empty.
void TestSceneSave::writerOfNothingKeepsTheOldFile()
{
    const QString key = QStringLiteral("pages/home.xml");
    QVERIFY(writeFile(pagePath(key), kPage));
    Page page;
    QVERIFY(page.openByKey(Project::instance(), key));

    QString error;
    // The writer reports success without touching the device, so the refusal must come from
    // looking at what was written, not from the returned value.
    QVERIFY(!page.save(Project::instance(), [](QIODevice *) { return true; }, {}, &error));
    QVERIFY2(error.contains(QStringLiteral("the page could not be written whole")), qPrintable(error));
    QCOMPARE(readFile(pagePath(key)), kPage);
    QCOMPARE(page.version(), quint64(3));
}

// The editor and dialogs are widgets and need the application object that this main creates. The
// moc include after it is required because the Q_OBJECT classes are defined in a source file.
QTEST_MAIN(TestSceneSave)
#include "tst_scenesave.moc"
