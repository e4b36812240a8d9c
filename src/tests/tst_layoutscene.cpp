/*
 * Drives the page layout scene through a real editor, page manager and project: opening and
 * saving, undo, clipboard, drops and removal. Before each test a new project is made in a
 * temporary folder and opened; a test then writes a page file, opens it through the manager and
 * acts on the scene, its selection or the clipboard. Results are read back from the scene, from
 * the files on disk and from the texts of the message boxes, which are answered without a user.
 * Probe components with just a text and a list of references stand in for real ones. Teardown
 * closes the page before the editor and project that it depends on.
 */
#include "MObject/MObjectContext.h"
#include "ProjectTestHelpers.h"
#include "RefsProbe.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Core/Entities/EntityPageInclusion.h"
#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/MimeDragDrop/MimeDragDropManager.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/SceneInputController.h"
#include "src/FramePageEditor/BSLayoutDesigner/SceneFilterState.h"
#include "src/FramePageEditor/BSLayoutDesigner/UndoStackScene.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Files/FileUtils.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

#include <unistd.h>

class ItemCompSceneProbe : public ItemComponent
{
    Q_OBJECT
public:
    // Defined further down because it creates the data class, which is declared after this one and
    // in turn creates this item.
    DataComponent *newData() const override;
};

// A component reduced to a text and the references it uses.
class DataCompSceneProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompSceneProbe; }
    // The base class syncs its own fields first. The names given here are the tags under which the
    // members appear in a dump, so the hand-written XML in the tests must use the same "text" and
    // "refs".
    void sync(MObjectContext *context) override
    {
        DataComponent::sync(context);
        context->sync(QStringLiteral("text"), text);
        context->sync(QStringLiteral("refs"), refs);
    }
    // A recognisable text, so that a test can tell a component filled as new from one that kept
    // the content it was read with.
    void initDefaultContent() override { text = QStringLiteral("default content"); }
    QString text;
    MObjectContainer<EntityRef> refs;
};
MOBJECT_REGISTER(DataCompSceneProbe)
MOBJECT_REGISTER(DataCompRefsProbe)

DataComponent *ItemCompSceneProbe::newData() const
{
    return new DataCompSceneProbe;
}

namespace {

const int Lg = BScreenDefinition::Lg;
const int Md = BScreenDefinition::Md;

// The width is returned through a pointer. It starts at -1 so that a call that writes nothing
// cannot match the width of a scene.
int editorWidth(int screen)
{
    int width = -1;
    BScreenDefinition::editorWidth(qobject_cast<QApplication *>(QCoreApplication::instance()), screen, &width, nullptr);
    return width;
}

// The page that most tests rely on. Their numbers follow from it: version 3, three containers
// cont-a to cont-c, and four components, with comp-a and comp-b together in row-a and comp-d alone
// in cont-c. Changing the file means changing the expected counts throughout.
QByteArray fixturePage()
{
    return TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                 + QStringLiteral("layoutscene/page_three_containers.xml"));
}

// The page's dump without what every save changes.
QString dumpWithoutSaveMarks(Page &page)
{
    // Removes the self-closing version and modification_time tags together with the white space
    // before them. Any other difference between two dumps still shows up in the comparison.
    QString text = page.toString();
    text.remove(QRegularExpression(QStringLiteral("\\s*<(version|modification_time)[^>]*/>")));
    return text;
}

// Serialises a probe under the root tag "dump", the same root that the hand-written element XML
// uses. An empty text gives a component without content of its own.
QString componentXml(const QString &text)
{
    DataCompSceneProbe data;
    data.text = text;
    return data.toString(QStringLiteral("dump"));
}

QString containerXml()
{
    return QStringLiteral("<dump class=\"DataContainer\"><data_nr><sl_id val=\"new-cont\"/></data_nr><rows/></dump>");
}

// The messages the message boxes showed; each is answered with the button given.
// With a shot name and SITELUNE_SCREENSHOTS set, each box is shown and saved there first.
struct BoxAnswers
{
    explicit BoxAnswers(int answer = QMessageBox::Ok, const QString &shotName = QString())
    {
        // The callback holds a pointer to this object, so the object must stay where it is while
        // installed. There is one answerer for the whole process: a second instance would replace
        // the first, and whichever is destroyed first removes it for both.
        DialogBase::setTestAnswerer([this, answer, shotName](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            // Every dialog adds an entry, even one that is not a message box, which adds an empty
            // text. The size of this list is therefore the number of dialogs that came up; the
            // list of buttons grows for message boxes only.
            texts << (box ? box->text() : QString());
            if (box)
                buttons << box->standardButtons();
            const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
            if (!shotName.isEmpty() && !shots.isEmpty()) {
                dialog.show();
                // The text was added above, so numbering starts at 1: the first box of a test is
                // saved as name_1.png.
                TestSupport::grabAsShown(&dialog).save(
                    QStringLiteral("%1/%2_%3.png").arg(shots, shotName).arg(texts.size()));
                dialog.hide();
            }
            return answer;
        });
    }
    // Removes the callback before the object it points to goes away.
    ~BoxAnswers() { DialogBase::setTestAnswerer({}); }

    QStringList texts;
    QList<QMessageBox::StandardButtons> buttons;
};

// Element XML on the clipboard for the scene's screen, as any program may put it there, with
// the resources folder it names.
void putOnClipboard(PageLayoutScene *scene, const QString &xml, const QString &resources = QString())
{
    auto *data = new QMimeData;
    // The type contains the screen that the scene shows now, so switching screens after this call
    // leaves the data under a type that the scene no longer looks for.
    data->setData(MimeDragDropManager::mimeType(scene), xml.toUtf8());
    if (!resources.isEmpty())
        data->setData(MimeDragDropManager::resourcesMimeType(), resources.toUtf8());
    // The clipboard takes ownership of the object, so it is neither deleted here nor created on
    // the stack.
    QApplication::clipboard()->setMimeData(data);
}

} // namespace

class TestLayoutScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void projectOpensOnLg();
    void pageFileThroughTheScene();
    void subPageSaveResavesIncludingPages();
    void pressesIgnoredRightAfterOpening();
    void closingModifiedPage_data();
    void closingModifiedPage();
    void languageAndScreenGuards();

    void undoTable();
    void undoStackKeepsStatesInOrder();
    void filterFlags_data();
    void filterFlags();
    void undoBackToOpeningKeepsFirstSelectionAndScreen();

    void copiedOnOneScreenPastesOnThatScreenOnly();
    void copyRefusals_data();
    void copyRefusals();
    void pastedBlocWithoutSelection_data();
    void pastedBlocWithoutSelection();
    void pastedComponentGetsNewIdentifiers();
    void newComponentFillsDefaultContent();
    void oneContainerInASubPage();
    void hostileClipboardPastesNothing_data();
    void hostileClipboardPastesNothing();
    void pasteIntoAnotherProjectBringsItsResources();
    void pasteFollowsNoLinkOutOfTheSourceResources_data();
    void pasteFollowsNoLinkOutOfTheSourceResources();
    void pasteOntoAFullDiskSaysWhyAFileWasNotBrought();
    void imageDroppedOnAFullDiskIsSaidAndLeavesNoComponent_data();
    void imageDroppedOnAFullDiskIsSaidAndLeavesNoComponent();
    void pasteBringsFilesOnlyFromAProjectsResources_data();
    void pasteBringsFilesOnlyFromAProjectsResources();
    void pasteGoesThroughNoLinkStandingForAFolder_data();
    void pasteGoesThroughNoLinkStandingForAFolder();
    void deeplyNestedClipboardIsRefused_data();
    void deeplyNestedClipboardIsRefused();

    void selectAllSelectsTopContainers();
    void removalAsksForMoreThanOneElement_data();
    void removalAsksForMoreThanOneElement();
    void rowAndItsBlocRemovedOnce();
    void shopIsNeverRemoved();

private:
    // Keys are paths relative to the project's elements folder, such as "pages/home.xml" or
    // "sub_pages/footer.xml"; the prefix decides whether the page is a sub page.
    QString pagePath(const QString &key) const
    {
        return Project::instance()->keyPath(Project::ElementsFolder, key);
    }
    PageLayoutScene *scene() const { return mEditor->scene(); }
    // Writes the file before opening it, replacing any page already there under that key. Null
    // means that the file could not be written or that the manager did not open the page.
    Page *openPage(const QString &key, const QByteArray &content = fixturePage())
    {
        if (!TestSupport::writeFile(pagePath(key), content))
            return nullptr;
        return mManager->openPage(key);
    }
    ItemComponent *component(const QString &id) const
    {
        const QList<ItemComponent *> all = scene()->componentItems();
        for (ItemComponent *item : all) {
            if (item->elementId() == id)
                return item;
        }
        return nullptr;
    }
    // Looks through elements of every kind, but skips those that cannot be selected, so an id
    // resolves to the item a user could pick. Null if there is none.
    ItemGeneric *element(const QString &id) const
    {
        const QList<ItemGeneric *> all = scene()->elementItems();
        for (ItemGeneric *item : all) {
            if (item->elementId() == id && item->flags().testFlag(QGraphicsItem::ItemIsSelectable))
                return item;
        }
        return nullptr;
    }
    // Selects through the same selection object that the editor uses, not by setting flags on
    // items. An empty list is how the tests clear the selection.
    void select(const QStringList &ids)
    {
        scene()->selection()->selectByIds(ids);
    }

    // Declared before the editor and so destroyed after it, which keeps the project's folder on
    // disk for as long as the editor exists.
    std::unique_ptr<QTemporaryDir> mScratch;
    // The process-wide instance, borrowed and not deleted here; it lives on from one test to the
    // next, which is why cleanup has to close its page.
    CurrentPageManager *mManager = nullptr;
    std::unique_ptr<PageLayoutEditor> mEditor;
};

void TestLayoutScene::initTestCase()
{
    // Sends the standard locations for settings and data to Qt's test folders, so that a run
    // leaves the user's own files alone.
    QStandardPaths::setTestModeEnabled(true);
    // A signal spy stores arguments by their registered type, so the page pointer has to be known
    // before any spy records it.
    qRegisterMetaType<Page *>();
}

void TestLayoutScene::init()
{
    // A new folder for each test, so files written by one test cannot change what another one
    // finds.
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/sub_pages")));
    // This object only writes the project file. The shared instance, on which the tests work, is
    // opened from that file below.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    mManager = CurrentPageManager::instance();
    // The editor exists before the project opens, as in the program.
    mEditor = std::make_unique<PageLayoutEditor>();
    mEditor->resize(1300, 800);
    GuiObjectHandler::instance()->setLayoutEditor(mEditor.get());
    // Set to the screen that opening a project must not keep: without this, projectOpensOnLg could
    // pass merely because Lg was the starting value.
    scene()->setBScreen(Md);
    QVERIFY(Project::instance()->openProject(folder, false));
}

// The order matters: the page is closed while its editor and project still exist, then the editor
// goes, then the project, and the folder is deleted last. Closing without saving means that a test
// may leave its page modified without a question coming up here.
void TestLayoutScene::cleanup()
{
    DialogBase::setTestAnswerer({});
    mManager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    mEditor.reset();
    Project::instance()->closeProject();
    mScratch.reset();
}

void TestLayoutScene::projectOpensOnLg()
{
    // Opening the project has moved the scene from Md, set in init, to Lg.
    QCOMPARE(scene()->bScreen(), Lg);
    QVERIFY(scene()->isUndoEnabled());
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    QCOMPARE(scene()->rootItem()->containerCount(), 3);
    QCOMPARE(scene()->sceneRect().width(), double(editorWidth(Lg)));
}

void TestLayoutScene::pageFileThroughTheScene()
{
    const QString key = QStringLiteral("pages/home.xml");
    QVERIFY(openPage(key));
    // Read from disk before anything is saved, so it keeps the version and content to compare with
    // afterwards.
    Page source;
    QVERIFY(source.open(pagePath(key)));
    QSignalSpy saved(mManager, &CurrentPageManager::pageSavedInEditor);
    // The editor's save writes only a modified page.
    (void)mEditor->onSave();
    QCOMPARE(saved.count(), 0);
    // The unmodified page must be the same byte for byte: not even its version or time may have
    // been rewritten.
    QCOMPARE(TestSupport::readFile(pagePath(key)), fixturePage());
    scene()->setModified(true);

    QVERIFY(scene()->onSave());
    QCOMPARE(saved.count(), 1);
    QVERIFY(!scene()->isModified());
    Page reread;
    QVERIFY(reread.open(pagePath(key)));
    // One save raises the version by exactly one; apart from the marks that a save changes,
    // reading the page into the scene and writing it back must lose nothing.
    QCOMPARE(reread.version(), source.version() + 1);
    QCOMPARE(dumpWithoutSaveMarks(reread), dumpWithoutSaveMarks(source));
}

void TestLayoutScene::subPageSaveResavesIncludingPages()
{
    Project *project = Project::instance();
    const QString subKey = QStringLiteral("sub_pages/menu.xml");
    const QString includingKey = QStringLiteral("pages/with_menu.xml");
    const QString otherKey = QStringLiteral("pages/other.xml");
    auto including = createPage(project, includingKey);
    auto other = createPage(project, otherKey);
    QVERIFY(including && other);
    // The reference to the sub page is what makes this page an including one. The other page has
    // no such reference and is there to show that unrelated pages stay as they are.
    addRef<EntityPageInclusion>(addProbe(including.get()), subKey);
    QVERIFY(including->save(project));
    QVERIFY(other->save(project));
    // Taken after the pages' own first save, so a later difference can only come from saving the
    // sub page.
    const quint64 includingVersion = including->version();
    const quint64 otherVersion = other->version();

    QVERIFY(openPage(subKey));
    scene()->setModified(true);
    QVERIFY(scene()->onSave());

    Page reread;
    QVERIFY(reread.open(pagePath(includingKey)));
    // Saving the sub page saved this page once more, which raised its version by one.
    QCOMPARE(reread.version(), includingVersion + 1);
    QVERIFY(reread.open(pagePath(otherKey)));
    QCOMPARE(reread.version(), otherVersion);
}

void TestLayoutScene::pressesIgnoredRightAfterOpening()
{
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    ItemComponent *target = component(QStringLiteral("comp-d"));
    QVERIFY(target);
    const QPointF point = target->mapToScene(target->localRect().center());
    // Sends a press and its release straight to the scene, without a view. The release belongs to
    // it, so that the scene is not left believing that the button is still down.
    auto press = [&] {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setScenePos(point);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        QApplication::sendEvent(scene(), &event);
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setScenePos(point);
        release.setButton(Qt::LeftButton);
        QApplication::sendEvent(scene(), &release);
    };

    // This has to be checked before the event loop runs again, since clicks are enabled some time
    // after opening; QTRY_VERIFY below lets events through until that happens.
    QVERIFY(!scene()->areClicksEnabled());
    press();
    QVERIFY(scene()->selectedElementItems().isEmpty());
    QTRY_VERIFY(scene()->areClicksEnabled());
    press();
    QCOMPARE(scene()->selectedElementItems(), QList<ItemGeneric *>{target});
    // The clicked selection is the one a screen switch brings back.
    scene()->setBScreen(Md);
    QCOMPARE(scene()->selectedElementItems(), QList<ItemGeneric *>{target});
}

void TestLayoutScene::closingModifiedPage_data()
{
    QTest::addColumn<bool>("elementsRemoved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("saved");
    // The answer would be Yes, but it is not asked for: only a page from which elements were
    // removed raises the question. Otherwise a modified page is saved on the way out.
    QTest::newRow("nothing removed: saved silently") << false << int(QMessageBox::Yes) << 0 << false << true;
    QTest::newRow("removed, Yes: saved") << true << int(QMessageBox::Yes) << 1 << false << true;
    QTest::newRow("removed, No: left unsaved") << true << int(QMessageBox::No) << 1 << false << false;
    // Cancel both keeps the page open and leaves the file alone, whereas No gives up the page
    // along with its changes.
    QTest::newRow("removed, Cancel: kept open") << true << int(QMessageBox::Cancel) << 1 << true << false;
}

void TestLayoutScene::closingModifiedPage()
{
    QFETCH(bool, elementsRemoved);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(bool, stays);
    QFETCH(bool, saved);

    const QString key = QStringLiteral("pages/home.xml");
    QVERIFY(TestSupport::writeFile(pagePath(key), fixturePage()));
    // The side file gives the page its title. The question below is expected to show that title
    // and not the file name.
    QVERIFY(VFileData(QStringLiteral("home.xml"), QString(), QStringLiteral("Harbour walks"), QString())
                .writeFile(pagePath(key)));
    QVERIFY(mManager->openPage(key));
    // The next page is written beforehand because the manager's openPage is called directly here:
    // opening another page is what closes the current one.
    QVERIFY(TestSupport::writeFile(pagePath(QStringLiteral("pages/next.xml")), fixturePage()));
    BoxAnswers boxes(answer, elementsRemoved ? QStringLiteral("closing_modified_page") : QString());
    if (elementsRemoved)
        scene()->selection()->removeItems({component(QStringLiteral("comp-d"))});
    else
        scene()->setModified(true);
    // Removing a single component asks nothing, so any question counted further down comes from
    // closing.
    QCOMPARE(boxes.texts.size(), 0);

    Page *next = mManager->openPage(QStringLiteral("pages/next.xml"));
    QCOMPARE(boxes.texts.size(), questions);
    if (questions) {
        // The question names the page it is about, as the other save questions do.
        QCOMPARE(boxes.texts.first(), QStringLiteral("Do you want to save your changes to \"Harbour walks\"?\n"
                                                     "If you click on \"No\", your work will be lost"));
        QCOMPARE(boxes.buttons.first(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    // When the user cancels, the manager returns null for the page asked for and the old one
    // remains current.
    QCOMPARE(next == nullptr, stays);
    QCOMPARE(mManager->currentPageKey(), stays ? key : QStringLiteral("pages/next.xml"));
    Page reread;
    QVERIFY(reread.open(pagePath(key)));
    // The fixture has version 3, so 4 proves one save and 3 proves none.
    QCOMPARE(reread.version(), quint64(saved ? 4 : 3));
}

void TestLayoutScene::languageAndScreenGuards()
{
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    QSignalSpy lang(scene(), &PageLayoutScene::langChanged);
    QSignalSpy screen(scene(), qOverload<int>(&PageLayoutScene::bscrenChanged));
    // Setting the language that is already set must not send the change signal.
    scene()->setSceneLang(scene()->lang());
    QCOMPARE(lang.count(), 0);
    const QRectF before = scene()->sceneRect();
    // -1 is no screen: the call must change nothing at all, neither the screen nor the scene's
    // size, and send no signal.
    scene()->setBScreen(-1);
    QCOMPARE(screen.count(), 0);
    QCOMPARE(scene()->bScreen(), Lg);
    QCOMPARE(scene()->sceneRect(), before);
    scene()->setBScreen(Md);
    QCOMPARE(screen.count(), 1);
    QCOMPARE(scene()->sceneRect().width(), double(editorWidth(Md)));
}

void TestLayoutScene::undoTable()
{
    UndoStackScene *stack = scene()->undoStack();
    // The spies are set up before the page opens, so they also catch the signals with which
    // opening resets the two buttons.
    QSignalSpy canUndo(stack, &UndoLayoutStack::canUndoChanged);
    QSignalSpy canRedo(stack, &UndoLayoutStack::canRedoChanged);
    Page *page = openPage(QStringLiteral("pages/home.xml"));
    QVERIFY(page);
    // Opening stores the state to which undo can return at the earliest; a count of 1 therefore
    // means that there is nothing to undo.
    QCOMPARE(stack->count(), 1);
    QVERIFY(!canUndo.isEmpty() && !canRedo.isEmpty());
    QCOMPARE(canUndo.last().first().toBool(), false);
    QCOMPARE(canRedo.last().first().toBool(), false);
    QVERIFY(!mEditor->canUndo() && !mEditor->canRedo());

    // Each addition stores one state: 1 + 2 = 3 states, and 4 + 2 = 6 components.
    scene()->addXmlComponent(componentXml(QStringLiteral("one")));
    scene()->addXmlComponent(componentXml(QStringLiteral("two")));
    QCOMPARE(stack->count(), 3);
    QCOMPARE(scene()->componentItems().size(), 6);
    // Cleared so that the check below shows that undoing by itself marks the page as modified.
    scene()->setModified(false);

    mEditor->action_Undo();
    QCOMPARE(scene()->componentItems().size(), 5);
    QVERIFY(mEditor->canRedo());
    // A state brings back the layout but not the page's version, which stays at the one that was
    // read.
    QCOMPARE(page->version(), quint64(3));
    QVERIFY(scene()->isModified());

    scene()->addXmlComponent(componentXml(QStringLiteral("three")));
    // The new state replaces the undone one: opening, "one" and "three" remain, so the count is 3
    // again and the redo that follows has nothing to do.
    QCOMPARE(stack->count(), 3);
    QVERIFY(!stack->canRedo());
    QCOMPARE(canRedo.last().first().toBool(), false);
    mEditor->action_Redo();
    QCOMPARE(scene()->componentItems().size(), 6);

    // Nothing is undone while a display filter is on.
    scene()->filterState().hasHiddenElements = true;
    // The filter is set up by hand, as no element of this page has been hidden. Together these
    // settings make undo unavailable, and the undo below must leave all 6 components.
    scene()->filterState().hiddenFilterOn = true;
    scene()->filterState().setFlag(SceneFilterState::HiddenElements, true);
    QVERIFY(!mEditor->canUndo());
    mEditor->action_Undo();
    QCOMPARE(scene()->componentItems().size(), 6);
    scene()->filterState().reset();

    // Undo to the opening state, redo to the last one.
    mEditor->action_Undo();
    mEditor->action_Undo();
    QCOMPARE(scene()->componentItems().size(), 4);
    QVERIFY(!mEditor->canUndo());
    // A further undo at the first state is ignored; the index stays at 0 rather than going below
    // it.
    mEditor->action_Undo();
    QCOMPARE(stack->index(), 0);
    mEditor->action_Redo();
    mEditor->action_Redo();
    QCOMPARE(scene()->componentItems().size(), 6);
    QCOMPARE(page->version(), quint64(3));
}

void TestLayoutScene::undoBackToOpeningKeepsFirstSelectionAndScreen()
{
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    scene()->setBScreen(Md);
    select({QStringLiteral("comp-b")});
    // The second state. At this moment Md is the screen and comp-b the selection, while the
    // opening state was stored on Lg with nothing selected.
    scene()->pushUndoState();
    scene()->setModified(true);
    scene()->setBScreen(Lg);
    select({});

    // Going back to the opening state does not bring back Lg with an empty selection, but the
    // screen and selection that were current when the first edit was stored. The user so lands
    // where that edit was made.
    mEditor->action_Undo();
    QCOMPARE(scene()->undoStack()->index(), 0);
    QCOMPARE(scene()->bScreen(), Md);
    QCOMPARE(scene()->selection()->selectedIds(), QStringList{QStringLiteral("comp-b")});
    QVERIFY(scene()->isModified());
}

namespace {

// A stack over a plain string.
class StringUndoStack : public UndoLayoutStack
{
public:
    // The state is the string itself, so the test can read the order of the states directly
    // without a scene.
    QString snapshot(bool *ok) override
    {
        *ok = true;
        return shown;
    }
    void restore(const QString &state) override { shown = state; }
    // Plays the part of the document: snapshot() reads it, and undo and redo write it through
    // restore().
    QString shown;
};

} // namespace

void TestLayoutScene::undoStackKeepsStatesInOrder()
{
    StringUndoStack stack;
    QSignalSpy canUndo(&stack, &UndoLayoutStack::canUndoChanged);
    stack.shown = QStringLiteral("a");
    // Reset takes the current string as the only state, so "a" becomes index 0 with nothing before
    // or after it.
    stack.reset();
    QCOMPARE(stack.count(), 1);
    QVERIFY(!stack.canUndo() && !stack.canRedo());
    stack.undo();
    stack.redo();
    QCOMPARE(stack.index(), 0);
    for (const char *state : {"b", "c"}) {
        stack.shown = QLatin1String(state);
        stack.pushSnapshot();
    }
    QCOMPARE(canUndo.last().first().toBool(), true);
    stack.undo();
    stack.undo();
    QCOMPARE(stack.shown, QStringLiteral("a"));
    QVERIFY(stack.canRedo());
    // Pushed while at index 0 of a, b, c: both states after the current one are dropped, which
    // leaves a, d and a count of 2.
    stack.push(QStringLiteral("d"));
    QCOMPARE(stack.count(), 2);
    QCOMPARE(*stack.stateAt(0), QStringLiteral("a"));
    QCOMPARE(*stack.current(), QStringLiteral("d"));
    QVERIFY(!stack.canRedo());
    // With two states, index 2 is past the end and gives null instead of a state.
    QVERIFY(!stack.stateAt(2));
}

void TestLayoutScene::filterFlags_data()
{
    QTest::addColumn<QList<int>>("setOn");
    QTest::addColumn<QList<int>>("setOff");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("testedTrue");
    QTest::addColumn<QList<int>>("testedFalse");
    // Bit 1 is the filter for hidden elements, bit 2 the cascading one. Testing 0 is true only
    // when no flag is set, and testing 3 needs both bits, so 3 is false when the flags are just 2.
    QTest::newRow("nothing set") << QList<int>() << QList<int>{2} << 0 << QList<int>{0} << QList<int>{1, 2, 3};
    // Switching on a flag twice is the same as once: 2 stays 2 and does not add up to 4.
    QTest::newRow("cascading twice") << QList<int>{2, 2} << QList<int>() << 2 << QList<int>{2} << QList<int>{0, 1, 3};
    QTest::newRow("both") << QList<int>{1, 2} << QList<int>() << 3 << QList<int>{1, 2, 3} << QList<int>{0};
    // 1 and 2 give 3; taking 1 away leaves 2.
    QTest::newRow("both, hidden off") << QList<int>{1, 2} << QList<int>{1} << 2 << QList<int>{2} << QList<int>{0, 1, 3};
}

void TestLayoutScene::filterFlags()
{
    QFETCH(QList<int>, setOn);
    QFETCH(QList<int>, setOff);
    QFETCH(int, flags);
    QFETCH(QList<int>, testedTrue);
    QFETCH(QList<int>, testedFalse);

    SceneFilterState state;
    for (int bit : setOn)
        state.setFlag(bit, true);
    for (int bit : setOff)
        state.setFlag(bit, false);
    // The value is checked first, then the single tests; their messages name the bit that failed,
    // since one row tests several.
    QCOMPARE(state.flags(), flags);
    for (int bit : testedTrue)
        QVERIFY2(state.testFlag(bit), qPrintable(QString::number(bit)));
    for (int bit : testedFalse)
        QVERIFY2(!state.testFlag(bit), qPrintable(QString::number(bit)));

    // Counting switches nothing on: no filtering right after an update, even on Lg with a
    // hidden element that Lg does not show.
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    component(QStringLiteral("comp-d"))->setHiddenOnScreen(Lg, true);
    // The update counts the hidden elements of the page; it finds one here, which makes the filter
    // available without turning it on.
    state.update(scene());
    QVERIFY(state.hasHiddenElements);
    QVERIFY(state.hiddenFilterAvailable);
    QCOMPARE(state.hiddenCounts, QList<int>{1});
    QVERIFY(!state.isFiltering());
}

void TestLayoutScene::copiedOnOneScreenPastesOnThatScreenOnly()
{
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    select({QStringLiteral("comp-a")});
    scene()->copyClipboard();
    // The screen's name is part of the type: sl5Lg/xml on Lg and sl5Md/xml on Md. Content copied
    // on one screen is thus simply not found when pasting on another.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasFormat(QStringLiteral("sl5Lg/xml")));

    scene()->setBScreen(Md);
    QCOMPARE(MimeDragDropManager::mimeType(scene()), QStringLiteral("sl5Md/xml"));
    QVERIFY(!QApplication::clipboard()->mimeData()->hasFormat(MimeDragDropManager::mimeType(scene())));
    scene()->pasteClipboard();
    // Still the four components of the page, and the page is not marked as modified by a paste
    // that found nothing.
    QCOMPARE(scene()->componentItems().size(), 4);
    QVERIFY(!scene()->isModified());

    // Back on Lg, the platform's paste keys paste before any shortcut sees them.
    scene()->setBScreen(Lg);
    select({QStringLiteral("comp-a")});
    const QKeySequence paste = QKeySequence::keyBindings(QKeySequence::Paste).first();
    // The binding holds the key and its modifiers in one number. The masks split them, so that
    // Ctrl+V becomes the key V with the Ctrl modifier.
    QKeyEvent override(QEvent::ShortcutOverride, paste[0] & ~Qt::KeyboardModifierMask,
                       Qt::KeyboardModifiers(paste[0] & Qt::KeyboardModifierMask));
    QApplication::sendEvent(mEditor.get(), &override);
    QVERIFY(override.isAccepted());
    // The paste has already happened during the override event; no key press follows it in this
    // test.
    QCOMPARE(scene()->componentItems().size(), 5);
    QVERIFY(scene()->isModified());
}

void TestLayoutScene::copyRefusals_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("withShop");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList() << false << QStringLiteral("No item to copy in clipboard!");
    QTest::newRow("component and row")
        << QStringList{QStringLiteral("comp-d"), QStringLiteral("row-a")} << false
        << QStringLiteral("You can copy only one kind of item in clipboard");
    QTest::newRow("container holding a shop")
        << QStringList{QStringLiteral("cont-c")} << true << QStringLiteral("Can't copy shop item !");
}

void TestLayoutScene::copyRefusals()
{
    QFETCH(QStringList, ids);
    QFETCH(bool, withShop);
    QFETCH(QString, message);

    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    // The shop is added while comp-d is selected and so ends up in cont-c, the container that the
    // third row copies.
    if (withShop) {
        select({QStringLiteral("comp-d")});
        scene()->addXmlComponent(DataCompShop().toString(QStringLiteral("dump")));
    }
    // Emptied first, so data left by an earlier copy cannot be mistaken for something that the
    // refused copy wrote.
    QApplication::clipboard()->clear();
    BoxAnswers boxes;
    QList<ItemGeneric *> items;
    for (const QString &id : ids)
        items << element(id);
    MimeDragDropManager::copyItems(scene(), items);
    QCOMPARE(boxes.texts, QStringList{message});
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(!data || !data->hasFormat(MimeDragDropManager::mimeType(scene())));

    // Two components of one kind go together, in scene order.
    boxes.texts.clear();
    // The components are handed over in reverse, comp-b before comp-a, yet comp-a must come first
    // in the XML.
    MimeDragDropManager::copyItems(scene(), {component(QStringLiteral("comp-b")), component(QStringLiteral("comp-a"))});
    QVERIFY(boxes.texts.isEmpty());
    const QString xml = QString::fromUtf8(QApplication::clipboard()->mimeData()->data(MimeDragDropManager::mimeType(scene())));
    QVERIFY(xml.indexOf(QStringLiteral("comp-a")) < xml.indexOf(QStringLiteral("comp-b")));
}

void TestLayoutScene::pastedBlocWithoutSelection_data()
{
    QTest::addColumn<QString>("pageKind");
    QTest::addColumn<int>("containers");
    QTest::addColumn<int>("rowsOfLast");
    // The numbers are the containers on the page after pasting and the rows of the last one. With
    // room, neither changes; with a full row, a second row is added; on an empty page, both a
    // container and its row are created.
    QTest::newRow("last row with room") << QStringLiteral("room") << 3 << 1;
    QTest::newRow("full row: a new row") << QStringLiteral("full") << 3 << 2;
    QTest::newRow("no container: a new one") << QStringLiteral("empty") << 1 << 1;
}

void TestLayoutScene::pastedBlocWithoutSelection()
{
    QFETCH(QString, pageKind);
    QFETCH(int, containers);
    QFETCH(int, rowsOfLast);

    QByteArray content = fixturePage();
    if (pageKind == QLatin1String("empty")) {
        // A page with a layout but not a single container, written out because the fixture always
        // has three.
        content = "<?xml version=\"1.0\"?><PAGE class=\"Page\"><version val=\"1\"/><layout class=\"DataPageLayout\">"
                  "<containers/></layout></PAGE>";
    }
    QVERIFY(openPage(QStringLiteral("pages/home.xml"), content));
    ItemPageLayout *root = scene()->rootItem();
    if (pageKind == QLatin1String("full")) {
        auto *row = qobject_cast<ItemRow *>(root->containerAt(2)->rowAt(0));
        // The row holds comp-d already; eleven more make twelve, which is a full row.
        for (int i = 0; i < 11; ++i) {
            DataCompSceneProbe data;
            QVERIFY(row->insertElement(0, qobject_cast<ItemRowElement *>(scene()->createItemForData(&data, true))));
        }
        QVERIFY(row->isFull());
    }
    // Inserting straight into the row selects nothing, so the paste below has to find its place
    // without a selection.
    QVERIFY(scene()->selectedElementItems().isEmpty());

    auto *data = new QMimeData;
    data->setData(MimeDragDropManager::mimeType(scene()), componentXml(QStringLiteral("pasted")).toUtf8());
    QApplication::clipboard()->setMimeData(data);
    scene()->pasteClipboard();

    QCOMPARE(root->containerCount(), containers);
    ItemContainer *last = root->containerAt(containers - 1);
    QCOMPARE(last->rows().size(), rowsOfLast);
    auto *row = qobject_cast<ItemRow *>(last->rows().last());
    QVERIFY(row);
    // The pasted component is expected at the start of its row; in the row with room it therefore
    // stands before the one that was there.
    auto *pasted = qobject_cast<ItemComponent *>(row->elementAt(0));
    QVERIFY(pasted);
    QCOMPARE(qobject_cast<DataCompSceneProbe *>(pasted->dataComponent())->text, QStringLiteral("pasted"));
    QVERIFY(pasted->isSelected());
}

void TestLayoutScene::pastedComponentGetsNewIdentifiers()
{
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    select({QStringLiteral("comp-d")});
    scene()->copyClipboard();
    scene()->pasteClipboard();
    QCOMPARE(scene()->componentItems().size(), 5);
    const QList<ItemComponent *> selected = scene()->selection()->selectedComponents();
    QCOMPARE(selected.size(), 1);
    DataComponent *copy = selected.first()->dataComponent();
    // The content is copied as it was; only the two identifiers are new. Both are checked to be
    // set as well as different, since an empty one would also differ.
    QCOMPARE(qobject_cast<DataCompSceneProbe *>(copy)->text, QStringLiteral("last"));
    QVERIFY(!copy->elementId().isEmpty());
    QVERIFY(copy->elementId() != QStringLiteral("comp-d"));
    QVERIFY(!copy->unidComp().isEmpty());
    QVERIFY(copy->unidComp() != QStringLiteral("u-d"));
    // The copy sits right after the original.
    ItemRow *row = component(QStringLiteral("comp-d"))->parentRow();
    // The original is at index 0 of its row, so the copy has index 1.
    QCOMPARE(row->indexOfElement(selected.first()), 1);
}

void TestLayoutScene::newComponentFillsDefaultContent()
{
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    select({QStringLiteral("comp-a")});
    // The dump carries an empty text, so a text found afterwards can only have been filled in
    // while adding.
    scene()->addXmlComponent(componentXml(QString()));
    const QList<ItemComponent *> selected = scene()->selection()->selectedComponents();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(qobject_cast<DataCompSceneProbe *>(selected.first()->dataComponent())->text,
             QStringLiteral("default content"));
    // The opening state and one more: adding the component and filling its default content form a
    // single undo step.
    QCOMPARE(scene()->undoStack()->count(), 2);
}

void TestLayoutScene::oneContainerInASubPage()
{
    // The fixture already has three containers, so the sub page is past its limit of one from the
    // start and adding another must be refused.
    QVERIFY(openPage(QStringLiteral("sub_pages/footer.xml")));
    QVERIFY(scene()->isSubPage());
    BoxAnswers boxes;
    scene()->addXmlComponent(containerXml());
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Only one BOX in a sub page")});
    QCOMPARE(scene()->rootItem()->containerCount(), 3);
    QVERIFY(!scene()->isModified());
    mEditor->openFramePageProperties();
    QCOMPARE(boxes.texts.last(), QStringLiteral("No page properties on Sub pages !"));
    // Cleared because the next check wants to see that an ordinary page raises no message.
    boxes.texts.clear();

    // An ordinary page takes it, two places after the selection's container.
    mManager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    select({QStringLiteral("comp-a")});
    scene()->addXmlComponent(containerXml());
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(scene()->rootItem()->containerCount(), 4);
    // comp-a is in container 0, and the new container is found at index 2: cont-b keeps its place
    // at 1, and cont-c moves to 3.
    QVERIFY(scene()->rootItem()->containerAt(2)->isSelected());
}

void TestLayoutScene::hostileClipboardPastesNothing_data()
{
    QTest::addColumn<QString>("xml");
    // The number of message boxes expected. Well-formed XML with a class that does not belong
    // there is dropped without a word; only text that cannot be parsed is reported.
    QTest::addColumn<int>("boxes");
    QTest::newRow("a project") << QStringLiteral("<dump class=\"Project\"><name val=\"x\"/></dump>") << 0;
    // The first entry alone would be fine, but the page in the second one rejects the whole list;
    // nothing is pasted in part.
    QTest::newRow("a list holding a page")
        << QStringLiteral("<dump class=\"MObjectListSerializer\"><list>"
                          "<OBJECT class=\"DataCompSceneProbe\"><text val=\"ok\"/></OBJECT>"
                          "<OBJECT class=\"Page\"><version val=\"1\"/></OBJECT></list></dump>")
        << 0;
    // The outer element is a proper row here. The class that does not belong sits one level
    // further in, so checking the root alone would not be enough; the next two rows do the same
    // for rows and for a bloc's container.
    QTest::newRow("a row whose blocs hold a project")
        << QStringLiteral("<dump class=\"DataRow\"><data_nr/><blocs>"
                          "<OBJECT class=\"Project\"/></blocs></dump>")
        << 0;
    QTest::newRow("a container whose rows hold a component")
        << QStringLiteral("<dump class=\"DataContainer\"><data_nr/><rows>"
                          "<OBJECT class=\"DataCompSceneProbe\"/></rows></dump>")
        << 0;
    QTest::newRow("a bloc container holding a row as its container")
        << QStringLiteral("<dump class=\"DataBlocContainer\"><cont class=\"DataRow\"/></dump>") << 0;
    QTest::newRow("an unknown class") << QStringLiteral("<dump class=\"DataCompNoSuchThing\"/>") << 0;
    // Text that cannot be read at all is said.
    QTest::newRow("not XML") << QStringLiteral("<dump class=\"DataRow\"") << 1;
}

void TestLayoutScene::hostileClipboardPastesNothing()
{
    QFETCH(QString, xml);
    QFETCH(int, boxes);
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    const int elements = scene()->elementItems().size();
    select({QStringLiteral("comp-a")});
    putOnClipboard(scene(), xml);
    LogCapture log;
    BoxAnswers told;

    scene()->pasteClipboard();
    QCOMPARE(told.texts.size(), boxes);
    QCOMPARE(scene()->elementItems().size(), elements);
    QVERIFY(!scene()->isModified());
    // Just the opening state: a rejected paste leaves no undo step behind.
    QCOMPARE(scene()->undoStack()->count(), 1);
    // The reader refuses the text by itself, so the result does not depend on the way through the
    // scene.
    QVERIFY(!MimeDragDropManager::readElementData(xml));
}

namespace {

// A 40 by 20 PNG in one colour. The same colour gives the same bytes and another colour different
// ones, which is what the tests need in order to compare files by content.
QByteArray pictureBytes(const QColor &color)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// A resource as the resources importer leaves it: the file and the side file of its SHA-1.
bool writeResource(const QString &resources, const QString &key, const QByteArray &content)
{
    const QString path = resources + key;
    const QString name = QFileInfo(path).fileName();
    // The file has to be written first, because its SHA-1 is read back from the disk for the side
    // file; if writing fails, no side file is made.
    return TestSupport::writeFile(path, content) && VFileData(name, QString(), name, FileUtils::sha1(path)).writeFile(path);
}

// Returns a new container with an image background. The caller appends it to a page's list; the
// key is only set, and no file needs to exist for it.
DataContainer *containerWithBackground(const QString &id, const QString &imageKey)
{
    auto *container = new DataContainer;
    container->containerData()->setElementId(id);
    ComponentBackground *background = container->containerData()->background();
    background->setType(ComponentBackground::ImageBackground);
    background->image()->setKey(imageKey);
    return container;
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Includes the side files in their $vdatas folders, but leaves out hidden files, as the filter
    // does not ask for them.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The order in which a folder is listed is not fixed; sorting makes two lists comparable.
    files.sort();
    return files;
}

} // namespace

// Boxes copied in one project and pasted into another bring the pictures and files they use,
// named and deduplicated as the resources importer does; a source that is gone is named, and
// its box writes no empty url().
void TestLayoutScene::pasteIntoAnotherProjectBringsItsResources()
{
    // Remembered now because the shared project is about to be closed and later has to be opened
    // again from this folder.
    const QString siteFolder = Project::instance()->folder();
    const QString siteResources = Project::instance()->path(Project::ResourcesFolder);
    const QByteArray sky = pictureBytes(Qt::blue);
    const QByteArray sea = pictureBytes(Qt::darkCyan);
    const QByteArray brochure = "%PDF-1.4 the brochure\n";
    // The site holds another picture under the name of the first, and the second one already.
    QVERIFY(writeResource(siteResources, QStringLiteral("sl_images/sky.png"), pictureBytes(Qt::red)));
    QVERIFY(writeResource(siteResources, QStringLiteral("sl_images/sea_already_here.png"), sea));
    // Taken before the paste; the list expected at the end is this one plus the files that the
    // paste has to add.
    const QStringList siteFilesBefore = filesBelow(siteResources);

    // The other project: three boxes, the first with a text that links a file.
    mManager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    Project::instance()->closeProject();
    const QString otherFolder = mScratch->path() + QStringLiteral("/other/");
    QVERIFY(QDir().mkpath(otherFolder + QStringLiteral("elements/pages")));
    QVERIFY(Project().saveNewProject(otherFolder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(otherFolder, false));
    const QString otherResources = Project::instance()->path(Project::ResourcesFolder);
    QVERIFY(writeResource(otherResources, QStringLiteral("sl_images/sky.png"), sky));
    QVERIFY(writeResource(otherResources, QStringLiteral("sl_images/sea.png"), sea));
    QVERIFY(writeResource(otherResources, QStringLiteral("sl_files/brochure.pdf"), brochure));
    {
        auto page = createPage(Project::instance(), QStringLiteral("pages/boxes.xml"));
        QVERIFY(page);
        DataContainer *first = containerWithBackground(QStringLiteral("box-sky"), QStringLiteral("sl_images/sky.png"));
        auto *probe = new DataCompSceneProbe;
        auto *file = new EntityRefFile;
        file->setKey(QStringLiteral("sl_files/brochure.pdf"));
        probe->refs.append(file);
        first->addRow()->elementList().append(probe);
        page->layout()->containerList().append(first);
        page->layout()->containerList().append(
            containerWithBackground(QStringLiteral("box-sea"), QStringLiteral("sl_images/sea.png")));
        // No file is written for gone.png, so this box already refers to a missing picture when it
        // is copied.
        page->layout()->containerList().append(
            containerWithBackground(QStringLiteral("box-gone"), QStringLiteral("sl_images/gone.png")));
        QVERIFY(page->save(Project::instance()));
    }
    QVERIFY(mManager->openPage(QStringLiteral("pages/boxes.xml")));
    select({QStringLiteral("box-sky"), QStringLiteral("box-sea"), QStringLiteral("box-gone")});
    QCOMPARE(scene()->selectedElementItems().size(), 3);
    scene()->copyClipboard();
    mManager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    // The source project is closed before pasting, so all that the paste knows of it is what the
    // clipboard holds and what lies on disk.
    Project::instance()->closeProject();

    // Pasted into the site.
    QVERIFY(Project::instance()->openProject(siteFolder, false));
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    select({QStringLiteral("cont-c")});
    BoxAnswers boxes;
    scene()->pasteClipboard();
    // One box for the whole paste, naming only the missing picture. sky.png arrived under another
    // name, which is no reason for a message.
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(QDir::toNativeSeparators(otherResources + QStringLiteral("sl_images/gone.png"))),
             qPrintable(boxes.texts.first()));
    QVERIFY2(!boxes.texts.first().contains(QStringLiteral("sky.png")), qPrintable(boxes.texts.first()));
    QCOMPARE(scene()->rootItem()->containerCount(), 6);
    QVERIFY(scene()->onSave());

    QStringList expected = siteFilesBefore;
    // sky.png is taken by a picture with other content, so the new one becomes sky_(1).png; the
    // brochure keeps its free name. The sea picture adds no file, because the same content is
    // already there as sea_already_here.png.
    expected << QStringLiteral("sl_images/sky_(1).png") << QStringLiteral("sl_files/brochure.pdf");
    // Each file that was brought gets a side file of its own.
    expected << QStringLiteral("sl_images/$vdatas/sky_(1).png.vdata") << QStringLiteral("sl_files/$vdatas/brochure.pdf.vdata");
    expected.sort();
    QCOMPARE(filesBelow(siteResources), expected);
    QCOMPARE(TestSupport::readFile(siteResources + QStringLiteral("sl_images/sky_(1).png")), sky);
    QCOMPARE(TestSupport::readFile(siteResources + QStringLiteral("sl_files/brochure.pdf")), brochure);

    // The pasted boxes are the last three; their CSS names the pictures they have here.
    SynchronizationContext run(Project::instance());
    run.setMode(SynchronizationContext::PublicationMode);
    const QStringList expectedKeys = {QStringLiteral("sl_images/sky_(1).png"), QStringLiteral("sl_images/sea_already_here.png"),
                                      QStringLiteral("sl_images/gone.png")};
    for (int n = 0; n < 3; ++n) {
        // The page had three containers, so the pasted ones are at 3, 4 and 5, in the order in
        // which they were copied.
        const ComponentBackground *background = scene()->rootItem()->containerAt(3 + n)->containerData()->background();
        QCOMPARE(background->image()->key(), expectedKeys.at(n));
        const QString css = background->css(&run, false);
        QVERIFY2(!css.contains(QStringLiteral("url('')")), qPrintable(css));
        // The first two must name their picture in the CSS, followed by a version mark. The box
        // with the missing picture keeps its key but gives no CSS at all.
        if (n < 2)
            QVERIFY2(css.contains(QStringLiteral("url('") + expectedKeys.at(n) + QStringLiteral("?v=")), qPrintable(css));
        else
            QCOMPARE(css, QString());
    }
    QStringList fileKeys;
    for (ItemComponent *item : scene()->componentItems()) {
        if (auto *probe = qobject_cast<DataCompSceneProbe *>(item->dataComponent())) {
            for (EntityRef *reference : probe->refs.list())
                fileKeys << reference->key();
        }
    }
    // The fixture's own components have no references, so the one key found here belongs to the
    // pasted component.
    QCOMPARE(fileKeys, QStringList{QStringLiteral("sl_files/brochure.pdf")});

    // Within one project nothing is copied, nothing is said.
    const QStringList siteFilesAfter = filesBelow(siteResources);
    boxes.texts.clear();
    select({QStringLiteral("cont-a")});
    scene()->copyClipboard();
    scene()->pasteClipboard();
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(filesBelow(siteResources), siteFilesAfter);
}

namespace {

// A component that uses the picture of that key.
QString probeUsing(const QString &imageKey)
{
    DataCompSceneProbe probe;
    auto *image = new EntityRefImage;
    image->setKey(imageKey);
    probe.refs.append(image);
    return probe.toString(QStringLiteral("dump"));
}

bool makeLink(const QString &target, const QString &link)
{
    // The target is stored in the link as given, so a relative one is resolved from the link's own
    // folder. The call fails if something already exists at the link's path.
    return QDir().mkpath(QFileInfo(link).path()) && ::symlink(QFile::encodeName(target), QFile::encodeName(link)) == 0;
}

// A project folder that is not open: its record and its resources folder.
QString writeOtherProject(const QString &folder)
{
    // The path returned ends with a slash, so a resource key can be appended directly; an empty
    // string means that the folder or the project file could not be written.
    if (!QDir().mkpath(folder + QStringLiteral("resources")) || !Project().saveNewProject(folder + Project::projectFileName()))
        return QString();
    return folder + QStringLiteral("resources/");
}

// The components of the scene that the probe of that key became.
int probesUsing(PageLayoutScene *scene, const QString &key)
{
    // Counts matching references rather than components; the result equals the number of
    // components as long as each has a single reference, as probeUsing makes them.
    int count = 0;
    for (ItemComponent *item : scene->componentItems()) {
        if (auto *probe = qobject_cast<DataCompSceneProbe *>(item->dataComponent())) {
            for (EntityRef *reference : probe->refs.list())
                count += reference->key() == key ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// The source project's resources hold links: one that stays inside is followed, none that
// leads out, whether the link names a file or a folder, by a relative or an absolute path.
void TestLayoutScene::pasteFollowsNoLinkOutOfTheSourceResources_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("brought");

    // From other/resources/sl_images, three steps up lead to the scratch folder, and from there
    // into outside. In the absolute targets the @ takes the place of the scratch folder, which is
    // not known yet when this table is built.
    QTest::newRow("relative link to a file outside")
        << "sl_images/sky.png" << "sl_images/sky.png" << "../../../outside/secret.png" << false;
    QTest::newRow("absolute link to a file outside")
        << "sl_images/sky.png" << "sl_images/sky.png" << "@/outside/secret.png" << false;
    // Here the file itself is no link: the key passes through a linked folder on its way, so
    // looking at the last part of the path would not be enough.
    QTest::newRow("link to a folder outside")
        << "sl_images/dir/secret.png" << "sl_images/dir" << "@/outside" << false;
    QTest::newRow("link to a file inside") << "sl_images/sky.png" << "sl_images/sky.png" << "real.png" << true;
}

void TestLayoutScene::pasteFollowsNoLinkOutOfTheSourceResources()
{
    QFETCH(QString, key);
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(bool, brought);
    const QString scratch = mScratch->path();
    const QByteArray secret = pictureBytes(Qt::magenta);
    const QByteArray real = pictureBytes(Qt::green);
    QVERIFY(TestSupport::writeFile(scratch + QStringLiteral("/outside/secret.png"), secret));
    const QString otherResources = writeOtherProject(scratch + QStringLiteral("/other/"));
    QVERIFY(!otherResources.isEmpty());
    QVERIFY(writeResource(otherResources, QStringLiteral("sl_images/real.png"), real));
    QVERIFY(makeLink(target.replace(QLatin1Char('@'), scratch), otherResources + link));
    // isFile() follows links, so this confirms that the picture can be reached through the link. A
    // paste that leaves it out has then done so because of where it leads, not because it is
    // missing.
    QVERIFY(QFileInfo(otherResources + key).isFile());

    const QString siteResources = Project::instance()->path(Project::ResourcesFolder);
    const QStringList siteFilesBefore = filesBelow(siteResources);
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    select({QStringLiteral("comp-a")});
    putOnClipboard(scene(), probeUsing(key), otherResources);
    BoxAnswers boxes(QMessageBox::Ok, brought ? QString() : QStringLiteral("layoutscene_paste_outside"));
    QVERIFY(MimeDragDropManager::pasteClipboard(scene()));

    // The element is pasted either way; only the picture may come with it.
    if (brought) {
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('\n')));
        // Side files end in .png.vdata, so the anchored pattern counts only the pictures
        // themselves.
        const QStringList added = filesBelow(siteResources).filter(QRegularExpression(QStringLiteral("\\.png$")));
        QCOMPARE(added.size(), 1);
        QCOMPARE(TestSupport::readFile(siteResources + added.first()), real);
        // The pasted component must refer to the file under the name it received here.
        QCOMPARE(probesUsing(scene(), added.first()), 1);
        return;
    }
    // The component still arrives, with the key it had in the other project, although no file came
    // with it.
    QCOMPARE(probesUsing(scene(), key), 1);
    QCOMPARE(filesBelow(siteResources), siteFilesBefore);
    QCOMPARE(boxes.texts.size(), 1);
    const QString told = boxes.texts.first();
    QVERIFY2(told.contains(QStringLiteral("lead outside the resources folder")), qPrintable(told));
    QVERIFY2(told.contains(QDir::toNativeSeparators(otherResources + key)), qPrintable(told));
}

// The project's images on a full disk: the element is pasted, and the box names the picture it
// could not bring and the system's reason; no part of a copy is left.
void TestLayoutScene::pasteOntoAFullDiskSaysWhyAFileWasNotBrought()
{
    const QString otherResources = writeOtherProject(mScratch->path() + QStringLiteral("/other/"));
    QVERIFY(!otherResources.isEmpty());
    QVERIFY(writeResource(otherResources, QStringLiteral("sl_images/real.png"), pictureBytes(Qt::green)));
    const QString images = Project::instance()->path(Project::ResourcesFolder) + QStringLiteral("sl_images");
    QVERIFY(QDir().mkpath(images));
    // Mounted over the images folder alone, so only pictures run out of room while the page and
    // the rest of the project can still be written.
    SmallDisk disk(images, "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    // The disk is filled before the page is opened and the paste is made, so the very first copy
    // meets it full.
    QVERIFY(disk.fill(0));

    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    select({QStringLiteral("comp-a")});
    putOnClipboard(scene(), probeUsing(QStringLiteral("sl_images/real.png")), otherResources);
    BoxAnswers boxes(QMessageBox::Ok);
    QVERIFY(MimeDragDropManager::pasteClipboard(scene()));

    QCOMPARE(boxes.texts.size(), 1);
    const QString told = boxes.texts.first();
    QVERIFY2(told.contains(QDir::toNativeSeparators(otherResources + QStringLiteral("sl_images/real.png"))), qPrintable(told));
    // The expected text is built from the error number, so the check holds in whatever language
    // the system gives its messages.
    QVERIFY2(told.contains(qt_error_string(ENOSPC)), qPrintable(told));
    // Hidden entries are listed too, since an unfinished copy might be a hidden file. Only the
    // file that fills the disk may be there.
    QCOMPARE(QDir(images).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral(".filler.bin")});
}

void TestLayoutScene::imageDroppedOnAFullDiskIsSaidAndLeavesNoComponent_data()
{
    // An id drops onto that component; an empty string drops below the last container.
    QTest::addColumn<QString>("onto");
    QTest::newRow("onto a component") << "comp-a";
    QTest::newRow("below the last box: a box of its own") << "";
}

// Pictures dragged from the desktop onto the page while the project's images have no room: the
// importer's box names each picture and the system's reason, and no image component without
// image stays on the page.
void TestLayoutScene::imageDroppedOnAFullDiskIsSaidAndLeavesNoComponent()
{
    QFETCH(QString, onto);
    const QString images = Project::instance()->path(Project::ResourcesFolder) + QStringLiteral("sl_images");
    QVERIFY(QDir().mkpath(images));
    SmallDisk disk(images, "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString camera = mScratch->path() + QStringLiteral("/camera/");
    const QStringList sources = {camera + QStringLiteral("Beach.png"), camera + QStringLiteral("dune.png")};
    for (const QString &source : sources)
        QVERIFY(TestSupport::writeFile(source, pictureBytes(Qt::darkYellow)));
    QVERIFY(disk.fill(0));

    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    // Waits out the short time after opening in which the scene ignores presses.
    QTRY_VERIFY(scene()->areClicksEnabled());
    const int elements = scene()->elementItems().size();
    QPointF at;
    if (onto.isEmpty()) {
        ItemContainer *last = scene()->rootItem()->lastContainer();
        QVERIFY(last);
        const QRectF rect = last->mapRectToScene(last->localRect());
        // Ten units below the bottom edge of the last container, so the drop lands on none of the
        // boxes.
        at = QPointF(rect.center().x(), rect.bottom() + 10);
    } else {
        ItemComponent *target = component(onto);
        QVERIFY(target);
        at = target->mapRectToScene(target->localRect()).center();
    }
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(sources.at(0)), QUrl::fromLocalFile(sources.at(1))});
    // Passes each event straight to the scene's input controller and returns whether it was
    // accepted. Enter, move and drop are sent in that order, as in a real drag, and the same data
    // object serves all three.
    const auto send = [&](QEvent::Type type) {
        QGraphicsSceneDragDropEvent event(type);
        event.setScenePos(at);
        event.setMimeData(&mime);
        event.setButtons(Qt::LeftButton);
        event.setPossibleActions(Qt::CopyAction);
        event.setProposedAction(Qt::CopyAction);
        if (type == QEvent::GraphicsSceneDragEnter)
            scene()->input()->dragEnterEvent(&event);
        else if (type == QEvent::GraphicsSceneDragMove)
            scene()->input()->dragMoveEvent(&event);
        else
            scene()->input()->dropEvent(&event);
        return event.isAccepted();
    };
    BoxAnswers boxes(QMessageBox::Ok, onto.isEmpty() ? QString() : QStringLiteral("image_dropped_on_a_full_disk"));
    QVERIFY(send(QEvent::GraphicsSceneDragEnter));
    QVERIFY(send(QEvent::GraphicsSceneDragMove));
    QVERIFY(send(QEvent::GraphicsSceneDrop));
    // The drop puts an image component on the page at once; its picture follows the import.
    const auto imageComponents = [this] {
        int count = 0;
        for (ItemComponent *item : scene()->componentItems())
            count += item->dataComponent()->inherits("DataCompImage") ? 1 : 0;
        return count;
    };
    // One component for two pictures, and it is there before the import has ended; the checks
    // below are about its disappearance.
    QCOMPARE(imageComponents(), 1);
    QVERIFY(scene()->elementItems().size() > elements);

    // The import ends later, so this runs the event loop for up to 30 seconds until its one box
    // has come up.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 30000);
    const QString told = boxes.texts.first();
    for (const QString &source : sources)
        QVERIFY2(told.contains(QDir::toNativeSeparators(source)), qPrintable(told));
    // The reason appears once for each picture, so twice here, and not once for the whole drop.
    QCOMPARE(told.count(qt_error_string(ENOSPC)), sources.size());
    QCOMPARE(imageComponents(), 0);
    // Comparing all elements and not just image components also covers the container and row made
    // for a drop below the last box.
    QCOMPARE(scene()->elementItems().size(), elements);
    QCOMPARE(QDir(images).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral(".filler.bin")});
}

// Only a project's own resources folder lends its files: the clipboard may name any folder.
void TestLayoutScene::pasteBringsFilesOnlyFromAProjectsResources_data()
{
    QTest::addColumn<QString>("named");
    // An empty record keeps the valid project file written by the test; any other content replaces
    // it.
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("the elements folder of a project") << "other/elements" << QByteArray();
    QTest::newRow("resources beside a file that is no project record")
        << "other/resources" << QByteArray("<html><body>project</body></html>");
    // The step back resolves to other/resources, a real resources folder, so this is the one row
    // in which the picture must come along.
    QTest::newRow("resources of a project, named through a step back")
        << "other/elements/../resources" << QByteArray();
}

void TestLayoutScene::pasteBringsFilesOnlyFromAProjectsResources()
{
    QFETCH(QString, named);
    QFETCH(QByteArray, record);
    const QString scratch = mScratch->path() + QLatin1Char('/');
    QVERIFY(!writeOtherProject(scratch + QStringLiteral("other/")).isEmpty());
    if (!record.isEmpty())
        QVERIFY(TestSupport::writeFile(scratch + QStringLiteral("other/") + Project::projectFileName(), record));
    // The picture is written to the resolved path, while the clipboard below gets the path as the
    // row spells it.
    const QString folder = QDir::cleanPath(scratch + named) + QLatin1Char('/');
    const QByteArray picture = pictureBytes(Qt::yellow);
    QVERIFY(writeResource(folder, QStringLiteral("sl_images/picture.png"), picture));
    // The system resolves "elements/.." only if elements exists, so the folder is made for that
    // row.
    QVERIFY(QDir().mkpath(scratch + QStringLiteral("other/elements")));
    // True only for the last row: the first one ends in elements, and the second replaces the
    // project's record.
    const bool isResources = record.isEmpty() && named.endsWith(QLatin1String("/resources"));

    const QString siteResources = Project::instance()->path(Project::ResourcesFolder);
    const QStringList siteFilesBefore = filesBelow(siteResources);
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    putOnClipboard(scene(), probeUsing(QStringLiteral("sl_images/picture.png")), scratch + named);
    BoxAnswers boxes(QMessageBox::Ok, isResources ? QString() : QStringLiteral("layoutscene_paste_not_resources"));
    QVERIFY(MimeDragDropManager::pasteClipboard(scene()));
    if (isResources) {
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('\n')));
        QCOMPARE(TestSupport::readFile(siteResources + QStringLiteral("sl_images/picture.png")), picture);
        return;
    }
    // The picture does exist in the folder named, so an unchanged list of files shows that it was
    // refused and not just missing.
    QCOMPARE(filesBelow(siteResources), siteFilesBefore);
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(QStringLiteral("is not the resources folder of a project")),
             qPrintable(boxes.texts.first()));
}

// A paste reads only from the source's own resources folder, not a link standing for it, and
// writes only inside the target project: a link standing for a folder it would write into
// leaves the picture out, and the user is told.
void TestLayoutScene::pasteGoesThroughNoLinkStandingForAFolder_data()
{
    QTest::addColumn<QString>("linked");
    QTest::addColumn<QString>("told");

    // There are two different messages: one when the folder to read from is not accepted, the
    // other when writing would leave the project.
    const QString notResources = QStringLiteral("is not the resources folder of a project");
    const QString outside = QStringLiteral("outside the project");
    QTest::newRow("the source's resources folder") << "other/resources" << notResources;
    QTest::newRow("the target's resources folder") << "site resources" << outside;
    QTest::newRow("a folder in the target's resources") << "site resources/sl_images" << outside;
    QTest::newRow("the side files' folder in the target's resources") << "site resources/sl_images/$vdatas" << outside;
    QTest::newRow("a side file in the target's resources")
        << "site resources/sl_images/$vdatas/picture.png.vdata" << outside;
}

void TestLayoutScene::pasteGoesThroughNoLinkStandingForAFolder()
{
    QFETCH(QString, linked);
    QFETCH(QString, told);
    const QString scratch = mScratch->path() + QLatin1Char('/');
    const QString outside = scratch + QStringLiteral("outside/");
    QVERIFY(QDir().mkpath(outside));
    const QString otherResources = writeOtherProject(scratch + QStringLiteral("other/"));
    QVERIFY(!otherResources.isEmpty());
    const QByteArray picture = pictureBytes(Qt::cyan);
    const QString siteResources = Project::instance()->path(Project::ResourcesFolder);
    QVERIFY(QDir().mkpath(siteResources));
    if (linked == QLatin1String("other/resources")) {
        // The picture lies behind the link, so a paste that followed it would find the file and
        // bring it.
        QVERIFY(writeResource(outside, QStringLiteral("sl_images/picture.png"), picture));
        QVERIFY(QDir(otherResources).removeRecursively());
        // The last character is the closing slash; it has to go, because the link is made under
        // the folder's own name.
        QVERIFY(makeLink(outside, otherResources.chopped(1)));
    } else {
        QVERIFY(writeResource(otherResources, QStringLiteral("sl_images/picture.png"), picture));
        // What follows "site resources" is appended to the real folder: nothing, "/sl_images" or a
        // longer path. Cleaning the path removes the doubled and the closing slash.
        const QString link = QDir::cleanPath(siteResources + linked.mid(QStringLiteral("site resources").size()));
        QVERIFY(QDir().mkpath(QFileInfo(link).path()));
        // A folder already there has to be removed, since a link cannot be made over it.
        if (QFileInfo(link).isDir())
            QVERIFY(QDir(link).removeRecursively());
        // A side file stands for a file, a folder for a folder.
        QVERIFY(makeLink(link.endsWith(QLatin1String(".vdata")) ? outside + QStringLiteral("side.txt") : outside, link));
    }
    // Taken after the links are made. When the side file is the link, side.txt does not exist yet,
    // so writing through the link would create it and change this list.
    const QStringList outsideBefore = filesBelow(outside);

    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    putOnClipboard(scene(), probeUsing(QStringLiteral("sl_images/picture.png")), otherResources);
    BoxAnswers boxes(QMessageBox::Ok, QStringLiteral("layoutscene_paste_link"));
    QVERIFY(MimeDragDropManager::pasteClipboard(scene()));
    // The component is pasted in every row with its key unchanged; what the link prevents is only
    // the picture.
    QCOMPARE(probesUsing(scene(), QStringLiteral("sl_images/picture.png")), 1);
    QCOMPARE(filesBelow(outside), outsideBefore);
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(told), qPrintable(boxes.texts.first()));
}

namespace {

// A container whose row holds a sub-container bloc, whose container's row holds one, and so
// on: each level nests two lists.
QString nestedContainers(int depth)
{
    // Each level adds five nested elements (rows, OBJECT, blocs, OBJECT, cont), two of which are
    // lists. A depth of 150 gives 300 nested lists but only some 750 elements; a depth of 20000
    // gives 100000 elements.
    QString text = QStringLiteral("<dump class=\"DataContainer\"><data_nr/>");
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("<rows><OBJECT class=\"DataRow\"><blocs><OBJECT class=\"DataBlocContainer\">"
                               "<cont class=\"DataContainer\">");
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("</cont></OBJECT></blocs></OBJECT></rows>");
    return text + QStringLiteral("</dump>");
}

} // namespace

// Any program may put text of the clipboard's type there: nested past what a page file may
// hold, it is refused with a message, read by no other reader first.
void TestLayoutScene::deeplyNestedClipboardIsRefused_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("reason");

    const QString tooDeep = QStringLiteral("The elements nest deeper than 1024 levels");
    QTest::newRow("twenty thousand sub-containers") << nestedContainers(20000) << tooDeep;
    // No lists here, just one unknown tag inside itself, so the bound on elements has to work
    // without the one on lists.
    QTest::newRow("twenty thousand levels of one element")
        << QStringLiteral("<dump class=\"DataRow\">") + QStringLiteral("<x>").repeated(20000)
               + QStringLiteral("</x>").repeated(20000) + QStringLiteral("</dump>")
        << tooDeep;
    // 300 lists exceed the bound of 256 while about 750 elements stay below 1024, so it is the
    // message about lists that must appear.
    QTest::newRow("lists nested past their bound")
        << nestedContainers(150) << QStringLiteral("The lists of the document nest deeper than 256 levels");
    QTest::newRow("a list dump holding them")
        << QStringLiteral("<dump class=\"MObjectListSerializer\"><list>")
               + nestedContainers(20000).replace(QLatin1String("dump"), QLatin1String("OBJECT"))
               + QStringLiteral("</list></dump>")
        << tooDeep;
}

void TestLayoutScene::deeplyNestedClipboardIsRefused()
{
    QFETCH(QString, xml);
    QFETCH(QString, reason);
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    const int elements = scene()->elementItems().size();
    select({QStringLiteral("comp-a")});
    putOnClipboard(scene(), xml);
    BoxAnswers boxes(QMessageBox::Ok, QStringLiteral("layoutscene_paste_too_deep"));

    // Unlike a paste that merely leaves out a picture, this one reports failure, and the user sees
    // one box with the reason.
    QVERIFY(!MimeDragDropManager::pasteClipboard(scene()));
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(QStringLiteral("cannot be pasted")), qPrintable(boxes.texts.first()));
    QVERIFY2(boxes.texts.first().contains(reason), qPrintable(boxes.texts.first()));
    QCOMPARE(scene()->elementItems().size(), elements);
    QVERIFY(!scene()->isModified());
    // The roads that only look at such text (the clipboard button, a drag entering the page)
    // refuse it the same way.
    QString unreadable;
    QVERIFY(!MimeDragDropManager::readElementData(xml, &unreadable));
    // The reason returned is the bare text; the box above wraps it in a longer message, which is
    // why that check only looks for it inside.
    QCOMPARE(unreadable, reason);
}

void TestLayoutScene::selectAllSelectsTopContainers()
{
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    select({QStringLiteral("comp-a")});
    // Created after the first selection, so it counts only what selecting all sends: one signal
    // for three containers, not one for each.
    QSignalSpy changed(scene()->selection(), &BSEditorSelection::selectionChanged);
    scene()->selection()->action_SelectAll();
    QCOMPARE(changed.count(), 1);
    QStringList ids = scene()->selection()->selectedIds();
    // The order of the ids is not what is tested, so they are sorted before comparing.
    ids.sort();
    QCOMPARE(ids, (QStringList{QStringLiteral("cont-a"), QStringLiteral("cont-b"), QStringLiteral("cont-c")}));
    QCOMPARE(scene()->selectedElementItems().size(), 3);
    scene()->selection()->action_UnselectAll();
    QVERIFY(!scene()->selection()->hasSelection());
}

void TestLayoutScene::removalAsksForMoreThanOneElement_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("componentsLeft");
    // The answer is set to No and the component goes all the same, which shows that nothing was
    // asked.
    QTest::newRow("one component: no question") << QStringList{QStringLiteral("comp-d")} << int(QMessageBox::No) << 0 << 3;
    QTest::newRow("two components, No") << QStringList{QStringLiteral("comp-a"), QStringLiteral("comp-b")}
                                        << int(QMessageBox::No) << 1 << 4;
    QTest::newRow("two components, Yes") << QStringList{QStringLiteral("comp-a"), QStringLiteral("comp-b")}
                                         << int(QMessageBox::Yes) << 1 << 2;
    // What counts is the number of components affected and not the number of items selected: one
    // row with two components asks, while in the next row a container with a single one does not.
    QTest::newRow("a row of two, No") << QStringList{QStringLiteral("row-a")} << int(QMessageBox::No) << 1 << 4;
    QTest::newRow("a container of one bloc") << QStringList{QStringLiteral("cont-c")} << int(QMessageBox::No) << 0 << 3;
}

void TestLayoutScene::removalAsksForMoreThanOneElement()
{
    QFETCH(QStringList, ids);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(int, componentsLeft);

    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    select(ids);
    QSignalSpy removed(scene()->selection(), &BSEditorSelection::elementsRemoved);
    BoxAnswers boxes(answer);
    scene()->selection()->action_DeleteSelectedItems();
    QCOMPARE(boxes.texts.size(), questions);
    if (questions)
        QCOMPARE(boxes.texts.first(), QStringLiteral("Are you sure you want remove more than one elements ?"));
    QCOMPARE(scene()->componentItems().size(), componentsLeft);
    // The page starts with four components, so fewer than four left means that the removal went
    // through. The signal, the modified mark, the mark for removed elements and the undo step must
    // all agree with that.
    const bool done = componentsLeft < 4;
    QCOMPARE(removed.count(), done ? 1 : 0);
    QCOMPARE(scene()->isModified(), done);
    QCOMPARE(scene()->hasElementsRemoved(), done);
    // Nothing was edited before: the removal is the one step after the opening state.
    QCOMPARE(scene()->undoStack()->count(), done ? 2 : 1);
}

void TestLayoutScene::rowAndItsBlocRemovedOnce()
{
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    ItemGeneric *row = element(QStringLiteral("row-a"));
    ItemGeneric *bloc = component(QStringLiteral("comp-a"));
    QVERIFY(row && bloc);
    BoxAnswers boxes(QMessageBox::Yes);
    // The row contains the component, so removing the row already takes it away; the component's
    // own entry in the list must then cause neither a second question nor a second removal.
    scene()->selection()->removeItems({row, bloc});
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(scene()->rootItem()->containerAt(0)->rows().size(), 0);
    // row-a held two of the four components, and both are gone with it.
    QCOMPARE(scene()->componentItems().size(), 2);

    // And the other way round: the bloc first, then its row.
    QVERIFY(openPage(QStringLiteral("pages/second.xml")));
    // The result must not depend on the order of the list. The boxes object is still installed
    // here and answers Yes to this question as well.
    scene()->selection()->removeItems({component(QStringLiteral("comp-b")), element(QStringLiteral("row-a"))});
    QCOMPARE(scene()->componentItems().size(), 2);
}

void TestLayoutScene::shopIsNeverRemoved()
{
    QVERIFY(openPage(QStringLiteral("pages/home.xml")));
    select({QStringLiteral("comp-d")});
    scene()->addXmlComponent(DataCompShop().toString(QStringLiteral("dump")));
    QCOMPARE(scene()->componentItems().size(), 5);
    // Counted after the shop was added, so the comparison below concerns the refused removal only.
    const int states = scene()->undoStack()->count();
    BoxAnswers boxes(QMessageBox::Yes);

    scene()->selection()->removeItems({element(QStringLiteral("cont-c"))});
    // The container now holds two components, which would normally raise the question, but the
    // refusal is the only message: the shop is checked before the user is asked. The container
    // stays whole, including comp-d.
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Can't remove shop item !")});
    QCOMPARE(scene()->componentItems().size(), 5);
    QCOMPARE(scene()->undoStack()->count(), states);
    QVERIFY(!scene()->hasElementsRemoved());
}

QTEST_MAIN(TestLayoutScene)
#include "tst_layoutscene.moc"
