/*
 * Drives the page editor frame through its real widgets, mostly on a project built in a temporary
 * folder, and checks three things: widget state, the text of message boxes, and the bytes left on
 * disk. The main window and a bottom frame are made once; the project, its page file and two
 * controllable synchronizers are made for each test and taken down in a fixed order. A test
 * normally opens the frame through a helper first, because the accessors for the scene and the
 * panel go through that frame. Dialogs are answered by a callback that records what they said, so
 * a test can count and read them. Frames that run their own event loop are driven by a zero-delay
 * timer queued before the call that opens them.
 */
#include "LocalFolderMarks.h"
#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/Exploration/DialogEntityFinder.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/EditorUserSettings.h"
#include "src/Core/Settings/ProjectUserSettings.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataGeneric.h"
#include "src/FramePageEditor/ActionPanelWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/UndoStackScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/MimeDragDrop/MimeDragDropManager.h"
#include "src/FramePageEditor/ComponentPanel/ComponentPanelWidget.h"
#include "src/FramePageEditor/FlatButtonProgressWidget.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FramePageEditor/Inspector/DockInspector.h"
#include "src/FramePageEditor/PageEditorMainWindow.h"
#include "src/FramePageEditor/PagePanel/DockPagePanel.h"
#include "src/FramePageEditor/ScreenSwitcher/ScreenWidget.h"
#include "src/FramePageEditor/ToolbarPrincipalWidget.h"
#include "src/FramePageEditor/TopToolbarWidget.h"
#include "src/Shell/Frames/ToolBarFrame.h"
#include "src/FramePageProperties/FramePageProperties.h"
#include "src/FramePageProperties/WidgetPageProperties.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "src/ComponentHtmlGeneration/PageEditorStartContext.h"
#include "src/FramePageEditor/PagePanel/DockPagePanel.h"
#include "src/FramePageEditor/PagePanel/PagePanel.h"
#include "src/FramePageEditor/PagePanel/PageTreeView.h"
#include "src/FramePageEditor/SearchManager/ResultWidget.h"
#include "src/FramePageEditor/SearchManager/SearchEdit.h"
#include "src/FramePageEditor/SearchManager/SearchPanel.h"
#include "widgetry/MainWindowTitleManager.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"

#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "zarncommon/Text/StringUtils.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QRegularExpression>
#include <QListWidget>
#include <QMessageBox>
#include <QSemaphore>
#include <QShortcut>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QScopeGuard>
#include <QtTest>

#include <cerrno>
#include <memory>

using SiteSearch::SearchPanel;

// Item side of the component pair that the page fixtures use. The two classes create each other:
// the data class builds this item inline, so the body of newData has to wait until the data class
// is complete, further down.
class ItemCompFrameStandIn : public ItemComponent
{
    Q_OBJECT
public:
    DataComponent *newData() const override;
};

// Data side of the pair. The fixtures name this class in their OBJECT elements, so renaming it
// means changing the page text too. It adds to its base only a list of entity references, which
// lets a test page use an image without one of the program's own components.
class DataCompFrameStandIn : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompFrameStandIn; }
    void sync(MObjectContext *context) override
    {
        // The base part is synchronized as well, so the fields of DataComponent are not lost. The
        // key "refs" has to match the refs element that twoColumnPage writes, or the image
        // reference would not reach the container.
        DataComponent::sync(context);
        context->sync(QStringLiteral("refs"), refs);
    }

    MObjectContainer<EntityRef> refs;
};
// Registration lets a class name read from a page's XML be turned into an object. Without it the
// components of the fixtures could not be created when a page is opened.
MOBJECT_REGISTER(DataCompFrameStandIn)

DataComponent *ItemCompFrameStandIn::newData() const
{
    // Defined here and not in the class because it needs the complete data class. The caller
    // receives a fresh object each time.
    return new DataCompFrameStandIn;
}

// A synchronizer whose thread runs until the test lets it end, so that "a task is running"
// holds as long as the test needs.
class HeldSynchronizer : public Synchronizer
{
    Q_OBJECT
public:
    // Ends the run before the members go: the worker may still be blocked on mGate, and a thread
    // object must not be destroyed while its thread runs.
    ~HeldSynchronizer() override { finish(); }
    // Once start returns, isRunning is already true, so a test can rely on a task being in
    // progress from the next statement on.
    void hold() { start(); }
    void finish()
    {
        // Makes a second call harmless, which matters because cleanup and the destructor both call
        // this. Releasing the gate with no thread waiting would leave a permit behind, and the
        // next hold would then end at once.
        if (!isRunning())
            return;
        // One permit lets the one waiting run go on, and wait returns only when the thread has
        // ended. A signal that the run emitted for an object of the test's thread is then still
        // queued, and is delivered when the event loop next turns.
        mGate.release();
        wait();
    }
    // The run's end, as the worker sends it when let go: queued to whatever is bound to it then.
    void endWith(void (Synchronizer::*end)()) { mEnd = end; }

protected:
    void run() override
    {
        // Blocks until finish releases the gate. The signal below is therefore emitted from the
        // worker thread, after the test has let go, and reaches objects of the main thread through
        // their event queue.
        mGate.acquire();
        if (mEnd)
            emit(this->*mEnd)();
    }

private:
    QSemaphore mGate;
    // Null means that the thread just ends without one of the Synchronizer's own end signals. A
    // test that wants such a signal sets it through endWith before letting the run go.
    void (Synchronizer::*mEnd)() = nullptr;
};

namespace {

// The smallest page the tests need: one container, one row, one component. Several tests compare
// the file on disk with this text byte for byte to show that nothing was written, and others look
// for "comp-a" to tell whether the deletion of the component reached the file.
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
                         "                            <OBJECT class=\"DataCompFrameStandIn\">\n"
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

// Rows of two columns; the bottom right component uses the image "images/sun.png".
QByteArray twoColumnPage(int rowCount = 6)
{
    // The rows are built as text with the ids row-0, row-1 and so on, and comp-<row>-<column> for
    // the components. With the default of six rows the last component is comp-5-1.
    QByteArray rows;
    for (int row = 0; row < rowCount; ++row) {
        QByteArray blocs;
        for (int column = 0; column < 2; ++column) {
            // Just one component refers to the image, so a search for its uses has one right
            // answer. With 20 rows it is row 19, column 1, hence the comp-19-1 that
            // goToPlaceShowsTheElementThatUsesTheEntity expects.
            const bool holdsImage = row == rowCount - 1 && column == 1;
            blocs += "                            <OBJECT class=\"DataCompFrameStandIn\">\n"
                     "                                <weight val=\"6 6 6 6\"/>\n"
                     "                                <sl_id val=\"comp-"
                + QByteArray::number(row) + '-' + QByteArray::number(column) + "\"/>\n"
                + (holdsImage ? "                                <refs><OBJECT class=\"EntityRefImage\">"
                                "<key val=\"images/sun.png\"/></OBJECT></refs>\n"
                              : "")
                + "                            </OBJECT>\n";
        }
        rows += "                    <OBJECT class=\"DataRow\">\n"
                "                        <data_nr><sl_id val=\"row-"
            + QByteArray::number(row)
            + "\"/></data_nr>\n"
              "                        <blocs>\n"
            + blocs
            + "                        </blocs>\n"
              "                    </OBJECT>\n";
    }
    // Everything between the opening and the closing rows tag of kPage is exchanged for the new
    // rows. start lies just after the opening line and end just before the indentation of the
    // closing one. Both search strings contain the 16 spaces of indentation, so the layout of
    // kPage and these strings must be changed together.
    QByteArray page = kPage;
    const int start = page.indexOf("                <rows>\n") + int(qstrlen("                <rows>\n"));
    const int end = page.indexOf("                </rows>");
    return page.replace(start, end - start, rows);
}

// Two rows of the program's own components, left to right and top to bottom.
QByteArray realComponentsPage()
{
    QByteArray page = twoColumnPage(2);
    const QByteArray standIn = "DataCompFrameStandIn";
    for (const QByteArray &name : {QByteArray("DataCompImage"), QByteArray("DataCompCarousel"),
                                   QByteArray("DataCompColor"), QByteArray("DataCompVerticalSpacer")})
        page.replace(page.indexOf(standIn), standIn.size(), name);
    return page;
}

// Key of the page that the tests open, relative to the elements folder. init creates the "pages"
// folder for it, and pagePath turns it into a file path.
const QString kKey = QStringLiteral("pages/home.xml");
// What the system says of a file that may not be written: root meets the immutable attribute.
const QString ReadOnlyCause = QStringLiteral("Permission denied|Operation not permitted");
// The title holds characters that mean something in HTML, so a label that does not escape it would
// show a different text. Its part "B & C" also serves as the search text that finds this page.
const QString kTitle = QStringLiteral("A<B & C");

using TestSupport::readFile;
using TestSupport::writeFile;

} // namespace

// Qt Test calls the private slots in the order of their declaration, and runs init and cleanup
// around each row of a data table, not just around each function. A slot whose name ends in _data
// fills the table for the test of the same name. State that must survive from one row to the next
// can thus live only in what initTestCase builds.
class TestPageEditorFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runFreezesTheEditorUntilItsEnd_data();
    void runFreezesTheEditorUntilItsEnd();
    void deleteOnlyOnLgWithSelectionAndNoFilter_data();
    void deleteOnlyOnLgWithSelectionAndNoFilter();
    void undoRedoOffDuringFilterOrTextEditing();
    void previewDuringARunWarnsAndSavesNothing();
    void publishIconFollowsThePublishedMarker();
    void editorCardTakesTheEndOfADashboardRunOnItsWay_data();
    void editorCardTakesTheEndOfADashboardRunOnItsWay();
    void forcedPreviewOnlyInDeveloperMode();

    void secondOpeningRestoresTheDockLayout();
    void leavingAsAnswered_data();
    void leavingAsAnswered();
    void failedSaveOnLeavingKeepsTheFrameOpen();
    void failedSaveKeepsTheEditsOfTheOpenPage_data();
    void failedSaveKeepsTheEditsOfTheOpenPage();
    void failedSaveNamesTheFileAndTheCause_data();
    void failedSaveNamesTheFileAndTheCause();
    void publishedMarkerThatStaysIsSaid();
    void ctrlSWhoseNoteIsRefusedWritesNothing_data();
    void ctrlSWhoseNoteIsRefusedWritesNothing();
    void saveCutByANearlyFullDiskFailsAndKeepsTheFile_data();
    void saveCutByANearlyFullDiskFailsAndKeepsTheFile();
    void pageSavedByAnotherRoadIsRefusedAsCtrlSSays_data();
    void pageSavedByAnotherRoadIsRefusedAsCtrlSSays();
    void propertiesOfAPageNotOpenKeepWhatWasTypedWhenRefused();
    void propertiesOfTheOpenPageAsLeft_data();
    void propertiesOfTheOpenPageAsLeft();
    void refusedYesOnThePropertiesOfTheOpenPageKeepsTheFrame();
    void pagePropertiesKeepEveryFieldWithACharacterXmlCannotHold_data();
    void pagePropertiesKeepEveryFieldWithACharacterXmlCannotHold();
    void titleShowsThePageNameLiterally();
    void backClosesTheEditor();
    void startContextSearchesInTheOpenEditor();
    void selectionScrollKeepsTheStartInView_data();
    void selectionScrollKeepsTheStartInView();
    void resizingKeepsThePageStartInView();
    void dropAndClickKeepThePageStartInView_data();
    void dropAndClickKeepThePageStartInView();
    void renamedPageShownInTheTitle();
    void wheelNotchScrollsLinesOfFixedHeight();
    void scrollBarHandleIsDarkerThanItsGroove();
    void goToPlaceShowsTheElementThatUsesTheEntity();
    void screenshot();

private:
    // Resolved through the shared project, so it is meaningful only while a project is open, that
    // is between init and cleanup.
    QString pagePath() const { return Project::instance()->keyPath(Project::ElementsFolder, kKey); }
    // Goes through mFrame without a check, so a frame must have been opened. The result belongs to
    // that frame: a test that resets the frame and opens another has to ask again and must not
    // keep the old pointer.
    PageLayoutScene *scene() const { return mFrame->editorWindow()->layoutScene(); }
    ActionPanelWidget *panel() const { return mFrame->toolbarPrincipal()->actionPanel(); }
    void openFrame();
    // The editor shown in a window too narrow for the Lg page.
    void openNarrowFrame(const QByteArray &page, const QSize &size);
    QRectF shownSceneRect() const;
    ItemGeneric *itemWithId(const QString &id) const;
    // The left edge of the page in the scene.
    qreal pageLeft() const;
    void selectComponent();
    int componentCount() const;
    // Opens the properties of the open page from the editor's panel and runs then inside the
    // frame's loop, with its description field; a frame left open is closed after it.
    void editOpenPagePropertiesThen(const std::function<void(FramePageProperties &, LineEditSLRC &)> &then);
    // The open page's description in the editing language, as the page object holds it.
    QString openPageDescription() const;
    // The hidden-elements filter as the cascading indicator switches it.
    void setHiddenFilter(bool on)
    {
        // The state is a reference into the scene, changed in place. The panel's slot is then
        // called by hand, so its buttons take the new filter state before this helper returns and
        // the caller can read them at once.
        SceneFilterState &state = scene()->filterState();
        state.hasHiddenElements = on;
        state.hiddenFilterOn = on;
        state.setFlag(SceneFilterState::HiddenElements, on);
        QCOMPARE(scene()->hasActiveFilter(), on);
        panel()->onFilterDisplayActivated(on);
    }
    // Every ButtonSlrc of the panel but Preview has the state, as do the rest of the editor.
    void checkFrozen(bool frozen);
    // The box of a failed save names the page's file once and the cause, which matches the pattern.
    void verifyNotSavedBox(const QString &shown, const QString &cause) const
    {
        // The cause is used as a regular expression, which allows alternatives such as those in
        // ReadOnlyCause; a literal text with special characters has to be escaped by the caller.
        // Counting the path, where a plain search would do, also catches a message that names the
        // file twice. A failure here leaves only this helper, and the calling test runs on, marked
        // as failed.
        QVERIFY2(shown.startsWith(QLatin1String("The page could not be saved.\n")), qPrintable(shown));
        QVERIFY2(shown.count(QDir::toNativeSeparators(pagePath())) == 1, qPrintable(shown));
        QVERIFY2(shown.contains(QRegularExpression(cause)), qPrintable(shown));
    }

    // Made once and shared by all tests, so a test that resizes it affects the next one unless
    // cleanup puts the size back.
    std::unique_ptr<QMainWindow> mMainWindow;
    // Owned by the main window through its Qt parent, so it is only watched here. The frames
    // opened by openFrame take it as their first argument.
    QPointer<FrameDialogBaseSL> mBottom;
    std::unique_ptr<QTemporaryDir> mScratch;
    // The frame receives these two as plain pointers and does not own them through these fields.
    // They are declared before mFrame so that, members being destroyed in reverse order, the frame
    // would go first.
    std::unique_ptr<HeldSynchronizer> mPreview;
    std::unique_ptr<HeldSynchronizer> mPublication;
    std::unique_ptr<FramePageEditor> mFrame;
    // Texts of the message boxes, or the window titles of other dialogs, in the order in which
    // they were answered. Tests clear it just before the step whose boxes they count, so that
    // earlier ones do not spoil the number.
    QList<QString> mBoxes;
};

// Runs once, before the first init, and sets up what all the tests share.
void TestPageEditorFrame::initTestCase()
{
    // Sends the standard locations to test folders, so that the run does not touch the settings of
    // the person who starts it. It has to come before anything that asks for such a location.
    QStandardPaths::setTestModeEnabled(true);
    // Makes the pointer type known by name to Qt's meta-type system, which queued connections and
    // signal spies need in order to carry an argument of this type.
    qRegisterMetaType<Page *>();
    // The frames of the editor stack up in a main window, above a bottom frame, as in the program.
    mMainWindow = std::make_unique<QMainWindow>();
    mMainWindow->resize(1400, 900);
    QVERIFY(FrameDialogMgr::installMainWindowCentralWidget(mMainWindow.get()));
    // No smart pointer is needed here: the main window is the parent and deletes the frame with
    // itself.
    mBottom = new FrameDialogBaseSL(mMainWindow.get());
}

// Builds a fresh project for each test and each data row, so that one row can change or break
// files without the next one seeing it.
void TestPageEditorFrame::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // A throwaway object writes the project file, and the shared instance then opens the project
    // from its folder. The folder path ends with a slash because the file name is appended to it
    // directly.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    // Each test starts from Qt's default dock layout.
    EditorUserSettings *editor = Project::instance()->userSettings()->editor();
    editor->setWinGeometry(QByteArray());
    editor->setWinState(QByteArray());
    // The page file is written before any frame exists, so the later opening finds it. The line
    // after it gives the page its title and leaves the bytes of the file equal to kPage, which the
    // tests that compare them rely on.
    QVERIFY(writeFile(pagePath(), kPage));
    QVERIFY(VFileData(QStringLiteral("home.xml"), QString(), kTitle, QString()).writeFile(pagePath()));
    mPreview = std::make_unique<HeldSynchronizer>();
    mPublication = std::make_unique<HeldSynchronizer>();
    mBoxes.clear();
    // The default answer: each dialog is noted and gets Ok, so none waits for a user. Tests that
    // need Yes, No, Cancel or a picture of the box install their own callback over this one, and
    // the next init brings the default back.
    DialogBase::setTestAnswerer([this](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        mBoxes << (box ? box->text() : dialog.windowTitle());
        return int(QMessageBox::Ok);
    });
}

// The order matters. The held runs are let go first, then the frame is destroyed while the
// synchronizers it was given still exist, and only then do these go. The page is closed without
// saving so that a test which left it modified neither writes nor asks. The project is closed
// before its folder is deleted under it.
void TestPageEditorFrame::cleanup()
{
    mMainWindow->resize(1400, 900);
    mPreview->finish();
    mPublication->finish();
    mFrame.reset();
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    mPreview.reset();
    mPublication.reset();
    DialogBase::setTestAnswerer({});
    Project::instance()->closeProject();
    mScratch.reset();
}

// Creates the frame first and opens the page second, so that the frame is there to take the page
// when it arrives. The last check matters to the whole suite: if opening alone marked the page as
// modified, a modified page would no longer prove that a test had edited it.
void TestPageEditorFrame::openFrame()
{
    mFrame = std::make_unique<FramePageEditor>(mBottom.data(), nullptr, mPreview.get(), mPublication.get());
    QVERIFY(CurrentPageManager::instance()->openPage(kKey));
    QVERIFY(!scene()->isModified());
}

// The page is written before it is opened, and the window is shown before the frame is built,
// because the canvas only gets its real size in a window that is on screen. The last wait asks for
// a page at least 100 px wider than the canvas, so that horizontal scrolling has a real range. A
// check that fails here leaves only this helper, which is why callers look at currentTestFailed
// before they go on.
void TestPageEditorFrame::openNarrowFrame(const QByteArray &page, const QSize &size)
{
    QVERIFY(writeFile(pagePath(), page));
    mMainWindow->resize(size);
    mMainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mMainWindow.get()));
    openFrame();
    PageLayoutEditor *editor = mFrame->editorWindow()->layoutEditor();
    QTRY_VERIFY(editor->isVisible());
    QTRY_VERIFY(scene()->sceneRect().width() > editor->viewport()->width() + 100);
}

// The part of the scene that the canvas shows, in scene coordinates. Mapping a rectangle gives a
// polygon, and its bounding rectangle can be compared directly with the rectangles of items.
QRectF TestPageEditorFrame::shownSceneRect() const
{
    PageLayoutEditor *editor = mFrame->editorWindow()->layoutEditor();
    return editor->mapToScene(editor->viewport()->rect()).boundingRect();
}

ItemGeneric *TestPageEditorFrame::itemWithId(const QString &id) const
{
    // "comp-<row>-<column>" or "row-<row>", found by their places on the page.
    const QStringList parts = id.split(QLatin1Char('-'));
    // The id is not looked up in the page. It is read as a position, and the items of the wanted
    // kind are gathered, sorted and indexed. This holds only for pages with two components in each
    // row: after a third one is dropped into row 0, the component ids of the later rows no longer
    // point where they did.
    QList<ItemGeneric *> found;
    const QList<ItemGeneric *> all = scene()->elementItems();
    for (ItemGeneric *item : all) {
        const bool component = qobject_cast<ItemComponent *>(item) != nullptr;
        if ((parts.first() == QLatin1String("comp") && component)
            || (parts.first() == QLatin1String("row") && qobject_cast<ItemRow *>(item)))
            found << item;
    }
    // Puts the items in reading order. Heights that differ only by rounding count as the same row,
    // and within a row the left one comes first.
    std::sort(found.begin(), found.end(), [](ItemGeneric *a, ItemGeneric *b) {
        const QPointF pa = a->scenePos();
        const QPointF pb = b->scenePos();
        return qFuzzyCompare(pa.y(), pb.y()) ? pa.x() < pb.x() : pa.y() < pb.y();
    });
    // A component is at row * 2 + column, so comp-1-0 is number 2 and comp-19-1 is number 39; for
    // a row its number is the index itself.
    const int index = parts.first() == QLatin1String("comp") ? parts.value(1).toInt() * 2 + parts.value(2).toInt()
                                                              : parts.value(1).toInt();
    // Gives null when the index is beyond the end, where operator[] would assert or read past the
    // list. Callers therefore check the result.
    return found.value(index);
}

// Measured on the page item and not on the scene, whose rectangle may begin further left. Without
// a root item the edge of the scene stands in for it.
qreal TestPageEditorFrame::pageLeft() const
{
    ItemPageLayout *page = scene()->rootItem();
    return page ? page->mapRectToScene(page->localRect()).left() : scene()->sceneRect().left();
}

// Selects the first component in the scene's own order, which on kPage is the only one. Most tests
// that need a real edit call this and then delete the selection.
void TestPageEditorFrame::selectComponent()
{
    const QList<ItemGeneric *> all = scene()->elementItems();
    for (ItemGeneric *item : all) {
        if (qobject_cast<ItemComponent *>(item)) {
            BSEditorSelection::setItemSelected(item, true);
            return;
        }
    }
    QFAIL("no component in the page");
}

// Counts the items on the canvas, not the elements in the file. On kPage it goes from 1 to 0 when
// the component is deleted, which shows whether an edit is still there after a refused save.
int TestPageEditorFrame::componentCount() const
{
    const QList<ItemGeneric *> all = scene()->elementItems();
    return int(std::count_if(all.cbegin(), all.cend(),
                             [](ItemGeneric *item) { return qobject_cast<ItemComponent *>(item) != nullptr; }));
}

// Preview and the buttons inside the two progress cards have to stay usable in both states. In the
// frozen state each other button must be off. In the other state those buttons are not checked,
// since a button may be off by its own rule, so the caller tests the ones it knows should be on.
void TestPageEditorFrame::checkFrozen(bool frozen)
{
    const QList<ButtonSlrc *> buttons = panel()->findChildren<ButtonSlrc *>();
    // Guards against an empty loop: if the buttons were no longer found as children of the panel,
    // the checks below would pass without testing anything.
    QVERIFY(buttons.size() > 8);
    for (ButtonSlrc *button : buttons) {
        const bool overlay = panel()->previewProgress()->isAncestorOf(button)
            || panel()->publishProgress()->isAncestorOf(button);
        if (button == panel()->previewButton() || overlay)
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        else if (frozen)
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName() + button->text()));
    }
    PageEditorMainWindow *window = mFrame->editorWindow();
    // Unlike the buttons, these parts have no rule of their own here and must be the exact
    // opposite of frozen.
    QCOMPARE(panel()->componentPanel()->isEnabled(), !frozen);
    QCOMPARE(window->layoutEditor()->isEnabled(), !frozen);
    QCOMPARE(window->dockInspector()->isEnabled(), !frozen);
    QCOMPARE(window->dockPagePanel()->isEnabled(), !frozen);
}

// The middle row differs from the last in when the editor comes back: already once the files are
// generated, while the thread still runs, instead of at the end of the run.
void TestPageEditorFrame::runFreezesTheEditorUntilItsEnd_data()
{
    QTest::addColumn<bool>("publication");
    QTest::addColumn<bool>("endsAtGeneration");
    QTest::newRow("preview, to its end") << false << false;
    QTest::newRow("publication, once its files are generated") << true << true;
    QTest::newRow("publication, to its end") << true << false;
}

void TestPageEditorFrame::runFreezesTheEditorUntilItsEnd()
{
    QFETCH(bool, publication);
    QFETCH(bool, endsAtGeneration);
    openFrame();
    // Both kinds of run go through the same steps below, so the freeze may not depend on which of
    // the two synchronizers started.
    HeldSynchronizer *run = publication ? mPublication.get() : mPreview.get();
    // A modified page keeps Save usable after the run.
    scene()->setModified(true);

    // The held thread emits nothing when it starts, so the test sends the start signal itself. The
    // freeze happens within the emit, as checkFrozen looks right after it with no turn of the
    // event loop between.
    run->hold();
    emit run->synchroStarted();
    checkFrozen(true);
    // Pictures are an extra: without this environment variable, which names a folder, nothing is
    // saved and the test checks the same things.
    const QString shot = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (publication && !shot.isEmpty()) {
        emit run->progressMessage(QStringLiteral("Uploading index.html"));
        panel()->grab().save(shot + QStringLiteral("/publishrunning.png"));
    }
    // Only the hub's end signal unfreezes: a second start changes nothing.
    emit run->synchroStarted();
    checkFrozen(true);

    if (endsAtGeneration) {
        // The thread is still blocked at its gate here, as the next check confirms. The editor
        // must therefore come back because of this signal and not because the run is over.
        emit run->generationFileFinished();
        QVERIFY(run->isRunning());
    } else {
        // No end signal was chosen with endWith, so the run ends silently, and the end of the
        // thread alone has to be enough to free the editor.
        run->finish();
    }
    // The news of the end comes through the event loop, so this waits for it while processing
    // events. A plain check would read the state too early.
    QTRY_VERIFY(mFrame->editorWindow()->layoutEditor()->isEnabled());
    checkFrozen(false);
    QVERIFY(panel()->saveButton()->isEnabled());
    QVERIFY(panel()->explodedViewButton()->isEnabled());
    // Buttons whose own rule says off stay off.
    QVERIFY(!panel()->deleteButton()->isEnabled());
}

// The table carries the kind of end as text; the test turns it into the signal that the held run
// emits.
void TestPageEditorFrame::editorCardTakesTheEndOfADashboardRunOnItsWay_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("stopped") << QStringLiteral("stopped");
    QTest::newRow("finished") << QStringLiteral("finished");
    QTest::newRow("failed") << QStringLiteral("failed");
}

// A publication of the dashboard ends while the editor is being built: its end is queued to the
// dashboard's card alone, the editor's being bound to the run after. The editor's card copies
// the dashboard's, and takes the end too: it is not left running, with a Stop that stops
// nothing, over the Publish button.
void TestPageEditorFrame::editorCardTakesTheEndOfADashboardRunOnItsWay()
{
    QFETCH(QString, end);
    // The dashboard gets the same two synchronizers as the editor will get later. It is built
    // before the run starts, so its card follows the run from the beginning.
    WidgetProjectDesktop desktop(nullptr, mPreview.get(), mPublication.get());
    GuiObjectHandler::instance()->setProjectDesktop(&desktop);
    // Clears the registration on each way out, a failed check included. As locals are destroyed in
    // reverse order, this happens before the desktop itself goes, so no pointer to a dead object
    // stays registered.
    const auto unregistered = qScopeGuard([] { GuiObjectHandler::instance()->setProjectDesktop(nullptr); });
    FlatButtonProgressWidget *dashboard = desktop.publicationProgress();
    // Chosen before the thread starts, so the worker finds it set when the gate opens.
    mPublication->endWith(end == QLatin1String("stopped")    ? &Synchronizer::synchroStopped
                          : end == QLatin1String("finished") ? &Synchronizer::successfullyFinished
                                                             : &Synchronizer::errorOccured);
    mPublication->hold();
    emit mPublication->synchroStarted();
    emit mPublication->progressMessage(QStringLiteral("Send files..."));
    QVERIFY(dashboard->isActive());
    // Ended on the worker, its signals still queued.
    mPublication->finish();
    // finish has waited for the thread, so the run is truly over, yet the dashboard still shows it
    // as active: the end signal is in the queue, and no event has been processed since. This is
    // the very moment in which the editor is now opened.
    QVERIFY(dashboard->isActive());

    openFrame();
    FlatButtonProgressWidget *card = panel()->publishProgress();
    // A failed run may leave its card active with an error on it, so either state counts as the
    // end having arrived.
    QTRY_VERIFY(!dashboard->isActive() || dashboard->hasError());
    // One more round of events, so that whatever the editor's card still has to receive is in
    // before the two cards are compared.
    QCoreApplication::processEvents();
    QCOMPARE(card->isActive(), dashboard->isActive());
    QCOMPARE(card->hasError(), dashboard->hasError());
    QCOMPARE(card->hasOutcome(), dashboard->hasOutcome());
    QCOMPARE(card->message(), dashboard->message());
    // The main window need not be on screen in this test, so isVisible would say nothing.
    // isVisibleTo tells whether the card itself was hidden, whatever its ancestors are.
    QCOMPARE(card->isVisibleTo(card->parentWidget()), dashboard->isVisibleTo(&desktop));
    // Either the Stop button is not offered, or the whole card is hidden; a visible card with a
    // Stop button for a run that has ended would fail here.
    QVERIFY(!card->stopButton()->isVisibleTo(card) || !card->isVisibleTo(card->parentWidget()));
    if (end == QLatin1String("stopped"))
        QVERIFY(card->showsStopped());
}

// Only one combination enables the button. Each of the other rows changes one condition of the
// first: no selection, a filter, or a smaller screen. A failing row thus names the condition that
// is not respected.
void TestPageEditorFrame::deleteOnlyOnLgWithSelectionAndNoFilter_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Lg with a selection") << int(BScreenDefinition::Lg) << true << false << true;
    QTest::newRow("Lg without selection") << int(BScreenDefinition::Lg) << false << false << false;
    QTest::newRow("Lg with a display filter") << int(BScreenDefinition::Lg) << true << true << false;
    QTest::newRow("Md") << int(BScreenDefinition::Md) << true << false << false;
    QTest::newRow("Sm") << int(BScreenDefinition::Sm) << true << false << false;
    QTest::newRow("Xs") << int(BScreenDefinition::Xs) << true << false << false;
}

void TestPageEditorFrame::deleteOnlyOnLgWithSelectionAndNoFilter()
{
    QFETCH(int, screen);
    QFETCH(bool, select);
    QFETCH(bool, filter);
    QFETCH(bool, enabled);
    openFrame();
    scene()->setBScreen(screen);
    if (select)
        selectComponent();
    if (filter)
        setHiddenFilter(true);
    // Read last, after the screen, the selection and the filter are in place, so it is the result
    // of all three together.
    QCOMPARE(panel()->deleteButton()->isEnabled(), enabled);
}

// The undo stack does not change while the filter and the text editor go on and off. That the
// buttons go dark and come back must therefore come from those two states alone.
void TestPageEditorFrame::undoRedoOffDuringFilterOrTextEditing()
{
    openFrame();
    PageLayoutEditor *editor = mFrame->editorWindow()->layoutEditor();
    // Two states and one step back: both ways are open.
    scene()->undoStack()->reset();
    scene()->undoStack()->pushSnapshot();
    scene()->undoStack()->undo();
    // Undo is compared with what the stack itself says, since that depends on how many states
    // reset and pushSnapshot leave. Redo is certain after one step back, which makes it the button
    // to watch below.
    QVERIFY(panel()->undoButton()->isEnabled() == scene()->undoStack()->canUndo());
    QVERIFY(panel()->redoButton()->isEnabled());

    setHiddenFilter(true);
    QVERIFY(!panel()->undoButton()->isEnabled());
    QVERIFY(!panel()->redoButton()->isEnabled());
    setHiddenFilter(false);
    QVERIFY(panel()->redoButton()->isEnabled());

    // The signal is sent by hand in place of a real text editing session; the panel only has to
    // hear that editing begins and ends.
    emit editor->textEditor()->activated(true);
    QVERIFY(!panel()->undoButton()->isEnabled());
    QVERIFY(!panel()->redoButton()->isEnabled());
    emit editor->textEditor()->activated(false);
    QVERIFY(panel()->redoButton()->isEnabled());
}

// The publication is held without sending its start signal, so the panel is not frozen by it. The
// Preview button can be clicked, and the check for a running task is what has to stop the preview.
void TestPageEditorFrame::previewDuringARunWarnsAndSavesNothing()
{
    openFrame();
    scene()->setModified(true);
    // The version serves as a second witness beside the file's bytes: a save that wrote the same
    // content would still show in it.
    const quint64 version = CurrentPageManager::instance()->currentPage()->version();
    mPublication->hold();
    QSignalSpy started(mPreview.get(), &Synchronizer::synchroStarted);

    panel()->previewButton()->click();
    QCOMPARE(mBoxes, QList<QString>{QStringLiteral("There is a task in progress-edition-pages")});
    // The publication is asked for by a direct call and must meet the same warning, which makes
    // the second box.
    panel()->publishSite();
    QCOMPARE(mBoxes.size(), 2);
    QVERIFY(scene()->isModified());
    QCOMPARE(CurrentPageManager::instance()->currentPage()->version(), version);
    QCOMPARE(readFile(pagePath()), kPage);
    QVERIFY(!mPreview->isRunning());
    // Together with the check before it this shows that the preview was refused outright, not
    // begun and then cut short.
    QCOMPARE(started.count(), 0);
}

// The icon is read right after each change of the marker, with no turn of the event loop between,
// so the new icon must be in effect when the call returns. Going back to the modified icon at the
// end shows that the change works in both directions.
void TestPageEditorFrame::publishIconFollowsThePublishedMarker()
{
    openFrame();
    Project *project = Project::instance();
    (void)WebPublisher::removePublishedMarker(project);
    QCOMPARE(panel()->publishButton()->iconPath(), QStringLiteral(":/toolbar_icons/publish_modified.png"));
    QVERIFY(WebPublisher::writePublishedMarker(project));
    QCOMPARE(panel()->publishButton()->iconPath(), QStringLiteral(":/toolbar_icons/publish.png"));
    (void)WebPublisher::removePublishedMarker(project);
    QCOMPARE(panel()->publishButton()->iconPath(), QStringLiteral(":/toolbar_icons/publish_modified.png"));
    // Every icon the panel names is drawn.
    for (const QString &name : {QStringLiteral("rec"), QStringLiteral("delete"), QStringLiteral("undo"),
                                QStringLiteral("redo"), QStringLiteral("settings"), QStringLiteral("preview"),
                                QStringLiteral("publish"), QStringLiteral("publish_modified"),
                                QStringLiteral("secondary_toolbar/exploded_view_expand"),
                                QStringLiteral("secondary_toolbar/exploded_view_collapse")})
        QVERIFY2(!QImage(QStringLiteral(":/toolbar_icons/") + name + QStringLiteral(".png")).isNull(), qPrintable(name));
}

// First the key combinations themselves are checked, which do not depend on the mode, then the
// shortcuts that the panel really created. The second combination is compared with the detected
// mode, so the test holds on a developer's machine and on any other.
void TestPageEditorFrame::forcedPreviewOnlyInDeveloperMode()
{
    openFrame();
    QCOMPARE(ActionPanelWidget::previewShortcutKeys(false), QKeySequence(QStringLiteral("Ctrl+T")));
    QCOMPARE(ActionPanelWidget::previewShortcutKeys(true), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    QStringList keys;
    const QList<QShortcut *> shortcuts = panel()->findChildren<QShortcut *>();
    for (const QShortcut *shortcut : shortcuts) {
        // With the application-wide context the keys work whichever window or widget of the
        // program has the focus.
        QCOMPARE(shortcut->context(), Qt::ApplicationShortcut);
        keys << shortcut->key().toString();
    }
    QVERIFY(keys.contains(QStringLiteral("Ctrl+T")));
    QCOMPARE(keys.contains(QStringLiteral("Ctrl+Shift+T")), ApplicationUtils::detectDeveloperMode());
}

// Swaps the sides of the two docks, closes, reopens, and expects the swapped layout. Starting from
// a check of the default side matters: if the inspector were on the left from the start, the
// restored layout would prove nothing.
void TestPageEditorFrame::secondOpeningRestoresTheDockLayout()
{
    openFrame();
    PageEditorMainWindow *window = mFrame->editorWindow();
    QCOMPARE(window->dockWidgetArea(window->dockInspector()), Qt::RightDockWidgetArea);
    window->addDockWidget(Qt::LeftDockWidgetArea, window->dockInspector());
    window->addDockWidget(Qt::RightDockWidgetArea, window->dockPagePanel());
    QSignalSpy closing(CurrentPageManager::instance(), &CurrentPageManager::bsEditorIsAboutToClose);
    // Closing is what has to store the layout. The stored state is read from the project's user
    // settings before the frame is destroyed, so destruction cannot be what saved it.
    mFrame->reject();
    QVERIFY(closing.count() >= 1);
    QVERIFY(!Project::instance()->userSettings()->editor()->winState().isEmpty());
    mFrame.reset();

    openFrame();
    window = mFrame->editorWindow();
    QCOMPARE(window->dockWidgetArea(window->dockInspector()), Qt::LeftDockWidgetArea);
    QCOMPARE(window->dockWidgetArea(window->dockPagePanel()), Qt::RightDockWidgetArea);

    // Another project opened under the open editor restores nothing again.
    window->addDockWidget(Qt::RightDockWidgetArea, window->dockInspector());
    // The signal is sent again by hand while the inspector is on the other side than in the stored
    // layout. If the layout were restored a second time, the dock would jump back to the left.
    emit CurrentPageManager::instance()->bsEditorDatasReady();
    QCOMPARE(window->dockWidgetArea(window->dockInspector()), Qt::RightDockWidgetArea);
}

void TestPageEditorFrame::leavingAsAnswered_data()
{
    QTest::addColumn<int>("leaving");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saves");
    // The way of leaving the box is kept apart from the answer. With Escape and the close button
    // no button is chosen, so the answer column holds 0 in those rows and only the way counts.
    const int click = int(TestSupport::BoxLeaving::Click);
    QTest::newRow("No closes and keeps the file") << click << int(QMessageBox::No) << true << false;
    QTest::newRow("Yes saves and closes") << click << int(QMessageBox::Yes) << true << true;
    QTest::newRow("Cancel stays") << click << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("Escape stays") << int(TestSupport::BoxLeaving::Escape) << 0 << false << false;
    QTest::newRow("close button stays") << int(TestSupport::BoxLeaving::CloseButton) << 0 << false << false;
}

// Leaving the editor with an edit asks whether to save it. Cancel, Escape and the box's close
// button leave the editor as it was: the edit shown, the page modified, its file untouched.
void TestPageEditorFrame::leavingAsAnswered()
{
    QFETCH(int, leaving);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saves);
    openFrame();
    // Counted before the deletion, so that after a cancelled closing the canvas can be expected to
    // hold one component less, meaning that the edit is still shown.
    const int components = componentCount();
    selectComponent();
    scene()->selection()->action_DeleteSelectedItems();
    QVERIFY(scene()->isModified());
    QSignalSpy closing(mFrame.get(), &FrameDialogBaseCommon::isAboutToClose);
    // Leaves the question in the way the row asks for and notes its text. Any other dialog is
    // rejected and not noted, so the comparison of mBoxes below is about message boxes only.
    DialogBase::setTestAnswerer([this, leaving, answer](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (!box)
            return int(QDialog::Rejected);
        mBoxes << box->text();
        return TestSupport::leaveBox(*box, TestSupport::BoxLeaving(leaving), answer);
    });
    mFrame->reject();
    QCOMPARE(mBoxes, QList<QString>{QStringLiteral("Do you want to save modifications?")});
    QCOMPARE(closing.count() >= 1, closes);
    if (!closes)
        QCOMPARE(FrameDialogBaseCommon::frameDialogManager()->currentFrame(), mFrame.get());
    // No and Yes both end with an unmodified page, one by dropping the edit and one by writing it.
    // Only the file, compared two lines further down, tells them apart.
    QCOMPARE(scene()->isModified(), !closes);
    QCOMPARE(mFrame->editorWindow()->modifierManager().isModified(), !closes);
    QCOMPARE(readFile(pagePath()) == kPage, !saves);
    if (!closes)
        QCOMPARE(componentCount(), components - 1);
}

void TestPageEditorFrame::failedSaveOnLeavingKeepsTheFrameOpen()
{
    openFrame();
    scene()->setModified(true);
    // Tests run as root: permissions would not stop the write, a file in the folder's place does.
    const QString folder = Project::instance()->path(Project::ElementsFolder) + QStringLiteral("pages");
    const QString kept = folder + QStringLiteral("_kept");
    // The folder is moved away whole and a plain file takes its name, so the path of the page
    // leads through something that is not a folder. This is the cause that the box is expected to
    // give.
    QVERIFY(QDir().rename(folder, kept));
    QVERIFY(writeFile(folder, "not a folder"));
    QSignalSpy closing(mFrame.get(), &FrameDialogBaseCommon::isAboutToClose);
    // Two boxes come up in one closing: the question, which has a Yes button, and the report of
    // the failure, which has none. Looking at the buttons lets one callback answer both properly.
    DialogBase::setTestAnswerer([this](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        mBoxes << box->text();
        return int(box->standardButtons().testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    });

    mFrame->reject();
    // The question and the refusal, in this order; the last one is the refusal.
    QCOMPARE(mBoxes.size(), 2);
    verifyNotSavedBox(mBoxes.last(), QStringLiteral("Not a directory"));
    QCOMPARE(closing.count(), 0);
    QCOMPARE(FrameDialogBaseCommon::frameDialogManager()->currentFrame(), mFrame.get());
    QVERIFY(scene()->isModified());
    QVERIFY(mFrame->editorWindow()->modifierManager().isModified());

    // With the folder back, Yes saves and the editor closes.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().rename(kept, folder));
    // The question comes again and is again answered Yes, as the page was still modified. This
    // time the save succeeds and the frame may close.
    mFrame->reject();
    QVERIFY(closing.count() >= 1);
    QVERIFY(!scene()->isModified());
    QVERIFY(readFile(pagePath()) != kPage);
}

void TestPageEditorFrame::failedSaveKeepsTheEditsOfTheOpenPage_data()
{
    QTest::addColumn<bool>("switching");
    QTest::newRow("another page opened") << true;
    QTest::newRow("screen settings accepted") << false;
}

// Both roads save the page, then read another page or the same one again: after a failed save
// they keep the edited page, as the editor's own closing does.
void TestPageEditorFrame::failedSaveKeepsTheEditsOfTheOpenPage()
{
    // A second page is written in either case, but only the switching road opens it. It has to
    // exist so that the repeated attempt at the end can succeed.
    QFETCH(bool, switching);
    const QString otherKey = QStringLiteral("pages/other.xml");
    QVERIFY(writeFile(Project::instance()->keyPath(Project::ElementsFolder, otherKey), kPage));
    openFrame();
    const QByteArray before = readFile(pagePath());
    selectComponent();
    scene()->selection()->action_DeleteSelectedItems();
    QVERIFY(scene()->isModified());
    QCOMPARE(componentCount(), 0);
    ReadOnlyFile readOnly(pagePath());
    // A plain removal of the write permission does not stop root, so the helper is asked whether
    // the file really refuses writing. Otherwise the save would succeed and the failure be blamed
    // on the editor.
    QVERIFY2(readOnly.holds(), "the page file could not be made read-only");
    DialogBase::setTestAnswerer([this](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (!box) {
            // The screen settings, another configuration chosen: OK unchanged writes nothing.
            auto *list = dialog.findChild<QListWidget *>(QStringLiteral("cb_choose_screen_config"));
            // Moves to a different row than the current one: row 0 becomes 1, and any other
            // becomes 0. Without a change the dialog would have nothing to save.
            if (list)
                list->setCurrentRow(list->currentRow() == 0 ? 1 : 0);
            dialog.accept();
            return dialog.result();
        }
        mBoxes << box->text();
        return int(box->standardButtons().testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    });
    // The road is kept in a lambda because it is taken twice, once against the read-only file and
    // once after it is writable, and both times must be the same.
    const auto leave = [&] {
        if (switching)
            CurrentPageManager::instance()->openPage(otherKey);
        else
            mFrame->toolbarPrincipal()->actionPanel()->screenWidget()->onEditScreenProperties();
    };

    leave();
    QVERIFY(!mBoxes.isEmpty());
    // Only the last box is looked at, as a question may have come before the refusal.
    verifyNotSavedBox(mBoxes.last(), ReadOnlyCause);
    // After the refusal the page stays open, with its edit and its old file: nothing was read over
    // it.
    QCOMPARE(CurrentPageManager::instance()->currentPageKey(), kKey);
    QVERIFY(scene()->isModified());
    QCOMPARE(componentCount(), 0);
    QCOMPARE(readFile(pagePath()), before);

    // Writable again, the same road writes the edits.
    readOnly.release();
    mBoxes.clear();
    leave();
    for (const QString &box : qAsConst(mBoxes))
        QVERIFY2(!box.startsWith(QLatin1String("The page could not be saved.")), qPrintable(box));
    QCOMPARE(CurrentPageManager::instance()->currentPageKey(), switching ? otherKey : kKey);
    // The deleted component is gone from the file, so the edit made before the refusal is what was
    // written, not a page read afresh.
    QVERIFY(!readFile(pagePath()).contains("comp-a"));
}

void TestPageEditorFrame::failedSaveNamesTheFileAndTheCause_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("cause");
    QTest::newRow("read-only file") << false << ReadOnlyCause;
    QTest::newRow("full disk") << true << QStringLiteral("No space left on device");
}

// The save button on a page that cannot be written says so, with the file and the cause; the
// page stays modified and its file as it was.
void TestPageEditorFrame::failedSaveNamesTheFileAndTheCause()
{
    // The two causes are produced by different means. The disk is declared first and outside the
    // condition so that it stays mounted until the test ends.
    QFETCH(bool, fullDisk);
    QFETCH(QString, cause);
    std::unique_ptr<SmallDisk> disk;
    if (fullDisk) {
        // Covers the page's folder with a file system of one megabyte. What init wrote there is
        // hidden by it, so the page and its title have to be written again.
        disk = std::make_unique<SmallDisk>(QFileInfo(pagePath()).path(), "1m");
        if (!disk->isMounted())
            QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
        // The page lies on the small disk.
        QVERIFY(writeFile(pagePath(), kPage));
        QVERIFY(VFileData(QStringLiteral("home.xml"), QString(), kTitle, QString()).writeFile(pagePath()));
    }
    openFrame();
    selectComponent();
    scene()->selection()->action_DeleteSelectedItems();
    QVERIFY(scene()->isModified());
    const QByteArray before = readFile(pagePath());
    std::unique_ptr<ReadOnlyFile> readOnly;
    if (fullDisk) {
        // Leaves no room at all, so the write fails at its start. A disk with some room left is
        // the subject of saveCutByANearlyFullDiskFailsAndKeepsTheFile.
        QVERIFY(disk->fill(0));
    } else {
        readOnly = std::make_unique<ReadOnlyFile>(pagePath());
        QVERIFY2(readOnly->holds(), "the page file could not be made read-only");
    }
    // Drops whatever came up while the page was opened and edited, so that the next count is about
    // the save alone.
    mBoxes.clear();

    panel()->saveButton()->click();
    QCOMPARE(mBoxes.size(), 1);
    verifyNotSavedBox(mBoxes.first(), cause);
    QVERIFY(scene()->isModified());
    QCOMPARE(readFile(pagePath()), before);
}

// The published marker goes before a page is written: one that cannot be removed refuses the
// save, said once with the marker and the system's reason, the page file as it was and the page
// still modified; written, the changed site would still read as published.
void TestPageEditorFrame::publishedMarkerThatStaysIsSaid()
{
    openFrame();
    Project *project = Project::instance();
    // Puts the project into the published state, as the marker must exist for its removal to be
    // refused. Its path is taken now, because the test later checks that the file is gone.
    QVERIFY(WebPublisher::writePublishedMarker(project));
    const QString marker = WebPublisher::publishedMarkerPath(project);
    selectComponent();
    scene()->selection()->action_DeleteSelectedItems();
    QVERIFY(scene()->isModified());
    const QByteArray before = readFile(pagePath());
    ReadOnlyFile readOnly(marker);
    QVERIFY2(readOnly.holds(), "the marker could not be made read-only");
    mBoxes.clear();

    panel()->saveButton()->click();
    readOnly.release();
    QCOMPARE(mBoxes.size(), 1);
    const QString said = mBoxes.first();
    // The message as it would be without a reason. The box has to contain this text and go on
    // after it, which shows that a reason follows without fixing its wording.
    const QString removal = FileUtils::unremovedFileText(marker, QString());
    QVERIFY2(said.startsWith(QLatin1String("The page could not be saved.\n")), qPrintable(said));
    QVERIFY2(said.contains(removal) && !said.endsWith(removal), qPrintable(said));
    QCOMPARE(readFile(pagePath()), before);
    QVERIFY(scene()->isModified());

    // The marker removable again, the same button writes the page.
    mBoxes.clear();
    panel()->saveButton()->click();
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    // The successful save has taken the marker away, so the project no longer counts as published
    // once the page has changed.
    QVERIFY(!QFileInfo::exists(marker));
    QVERIFY(!readFile(pagePath()).contains("comp-a"));
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty()) {
        MessageBoxZarn box(QMessageBox::Warning, QString(), said, QMessageBox::Ok);
        // Plain text keeps the path and the reason from being read as markup.
        box.setTextFormat(Qt::PlainText);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.grab().save(shots + QStringLiteral("/published_marker_not_removed.png"));
    }
}

void TestPageEditorFrame::ctrlSWhoseNoteIsRefusedWritesNothing_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("a folder in the stream's place") << true;
    QTest::newRow("the stream read-only") << false;
}

// Ctrl+S notes the change in the project's stream of changes before the page file is written:
// a stream that refuses the note leaves the file as it was, byte for byte, and the page
// modified, the window's title marked too, and the box names the stream's file; once the stream
// takes marks again, Ctrl+S writes the page and the stream holds its note.
void TestPageEditorFrame::ctrlSWhoseNoteIsRefusedWritesNothing()
{
    QFETCH(bool, folderInItsPlace);
    mMainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mMainWindow.get()));
    // The title manager has to know this window before the frame opens, or the window's own
    // modified mark, checked several times below, would not follow the page.
    MainWindowTitleManager::instance()->setMainWindow(mMainWindow.get());
    openFrame();
    // The frame shows once the window's loop has laid it out; a shortcut acts only then.
    QTRY_VERIFY(panel()->saveButton()->isVisible());
    Project *project = Project::instance();
    const QString stream = GlobalWebSiteRefresher::localFolderChangesPath(project);
    // Remembers where the stream of changes ends now, so that later only the notes added by this
    // test are looked at. A null position would make that comparison meaningless.
    const LocalFolderChanges::Position start = streamEnd(project);
    QVERIFY(!start.isNull());
    selectComponent();
    scene()->selection()->action_DeleteSelectedItems();
    QVERIFY(scene()->isModified());
    QVERIFY(mMainWindow->isWindowModified());
    const QByteArray before = readFile(pagePath());
    const quint64 version = CurrentPageManager::instance()->currentPage()->version();
    // The shortcut clicks the save button as a hand does, the release coming from the event loop.
    const auto pressCtrlS = [this] {
        // Shortcuts go only to an active window, so it is activated anew for each press, a box
        // having possibly taken the focus. The spy is created before the key is sent and then
        // waited on, since the click completes later, in the event loop.
        mMainWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mMainWindow.get()));
        QSignalSpy clicked(panel()->saveButton(), &QAbstractButton::clicked);
        QTest::keyClick(mFrame->editorWindow()->layoutEditor(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(clicked.wait());
    };
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    DialogBase::setTestAnswerer([this, shots, folderInItsPlace](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        mBoxes << (box ? box->text() : dialog.windowTitle());
        if (box && !shots.isEmpty() && folderInItsPlace) {
            // Shown, the box takes the size it has for the user.
            box->show();
            box->grab().save(shots + QStringLiteral("/pageeditorframe_ctrl_s_note_refused.png"));
            box->hide();
        }
        return int(QMessageBox::Ok);
    });

    mBoxes.clear();
    {
        // The block sets how long the stream refuses: at its end whichever of the two helpers was
        // made is destroyed, which lets the stream take notes again. The second Ctrl+S further
        // down depends on this.
        std::unique_ptr<RefusingStream> refusing;
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (folderInItsPlace) {
            refusing = std::make_unique<RefusingStream>(project);
            QVERIFY(refusing->holds());
        } else {
            readOnly = std::make_unique<ReadOnlyFile>(stream);
            QVERIFY2(readOnly->holds(), "the stream could not be made read-only");
        }
        pressCtrlS();
    }
    QCOMPARE(mBoxes.size(), 1);
    const QString said = mBoxes.first();
    // The text of the stream's file must follow the first line directly, so the box blames the
    // stream from the start.
    QVERIFY2(said.startsWith(QStringLiteral("The page could not be saved.\n")
                             + FileUtils::unwrittenFileText(stream, QString())),
             qPrintable(said));
    // The first part shows that a reason follows the text. The second shows that the page file is
    // not named, as the save never got as far as writing it.
    QVERIFY2(!said.endsWith(QLatin1String("written: ")) && !said.contains(QDir::toNativeSeparators(pagePath())),
             qPrintable(said));
    QCOMPARE(readFile(pagePath()), before);
    QVERIFY(scene()->isModified());
    QVERIFY(mFrame->editorWindow()->modifierManager().isModified());
    QVERIFY(mMainWindow->isWindowModified());
    QVERIFY(panel()->saveButton()->isEnabled());
    QCOMPARE(CurrentPageManager::instance()->currentPage()->version(), version);
    // No note was added since the start, so the refused attempt left no trace in the stream.
    QCOMPARE(markKindsSince(project, start), QList<int>());

    mBoxes.clear();
    pressCtrlS();
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    QVERIFY(!scene()->isModified());
    QVERIFY(!mMainWindow->isWindowModified());
    QVERIFY(!readFile(pagePath()).contains("comp-a"));
    Page saved;
    QVERIFY(saved.open(pagePath()));
    // Exactly one more than before both attempts: the refused save did not use up a version
    // number.
    QCOMPARE(saved.version(), version + 1);
    QVERIFY(markKindsSince(project, start).contains(RefreshByVersion));
}

void TestPageEditorFrame::saveCutByANearlyFullDiskFailsAndKeepsTheFile_data()
{
    // The values below are converted explicitly because a data row must carry the very type of its
    // column; a plain int would not be accepted for qint64.
    QTest::addColumn<qint64>("room");
    // Room for part of the page, never none: a write that finds no room at all fails on its own.
    QTest::newRow("4 KB free") << qint64(4096);
    QTest::newRow("20 KB free") << qint64(20480);
    QTest::newRow("36 KB free") << qint64(36864);
}

// A disk that takes part of the page and says nothing: the save button says that the page was
// not saved, with the file and the system's reason; the page stays modified and its file as it
// was, byte for byte. With room again the same button writes the page whole.
void TestPageEditorFrame::saveCutByANearlyFullDiskFailsAndKeepsTheFile()
{
    QFETCH(qint64, room);
    SmallDisk disk(QFileInfo(pagePath()).path(), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    // A hundred rows make the page large enough that the free space holds only a part of it. The
    // one-component page would fit into it whole.
    QVERIFY(writeFile(pagePath(), twoColumnPage(100)));
    QVERIFY(VFileData(QStringLiteral("home.xml"), QString(), kTitle, QString()).writeFile(pagePath()));
    openFrame();
    selectComponent();
    scene()->selection()->action_DeleteSelectedItems();
    QVERIFY(scene()->isModified());
    const QByteArray before = readFile(pagePath());
    // Checks the premise of the test. In the largest case the page has to be longer than 36864 +
    // 8192 = 45056 bytes. If the fixture became shorter, the save might succeed and this line says
    // why.
    QVERIFY2(before.size() > room + 8192, "the page must need more room than the disk has");
    // Fills the disk up to the given number of free bytes. It comes after the file has been read
    // and the page edited, so only the save meets the shortage.
    QVERIFY(disk.fill(room));
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    DialogBase::setTestAnswerer([this, shots](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        mBoxes << (box ? box->text() : dialog.windowTitle());
        if (box && !shots.isEmpty() && QTest::currentDataTag() == QByteArray("20 KB free")) {
            // Shown, the box takes the size it has for the user.
            box->show();
            box->grab().save(shots + QStringLiteral("/pageeditorframe_save_cut_by_a_full_disk.png"));
            box->hide();
        }
        return int(QMessageBox::Ok);
    });
    mBoxes.clear();

    panel()->saveButton()->click();
    QCOMPARE(mBoxes.size(), 1);
    // A write that stores a part of the data reports no error by itself, so the reason in the box
    // shows that the save noticed the missing rest.
    verifyNotSavedBox(mBoxes.first(), QStringLiteral("No space left on device"));
    QVERIFY(scene()->isModified());
    QVERIFY(mFrame->editorWindow()->modifierManager().isModified());
    QVERIFY(panel()->saveButton()->isEnabled());
    QCOMPARE(readFile(pagePath()), before);
    // No cut save file is left beside the page either.
    QCOMPARE(QDir(QFileInfo(pagePath()).path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral(".filler.bin"), QStringLiteral("home.xml")}));

    // Gives the space back while the disk stays mounted, so the second attempt writes to the same
    // place as the first.
    QVERIFY(disk.release());
    mBoxes.clear();
    panel()->saveButton()->click();
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    QVERIFY(!scene()->isModified());
    Page saved;
    // Opening the file as a page shows that it is complete and readable, which a comparison with
    // the old bytes alone would not.
    QVERIFY(saved.open(pagePath()));
    QVERIFY(readFile(pagePath()) != before);
}

namespace {

// The roads other than Ctrl+S that save a page, the open one or another.
enum SaveRoad {
    EditorPageProperties,
    TreePagePropertiesOfTheOpenPage,
    TreePagePropertiesOfAnotherPage,
    FrameForcedSave,
};

} // namespace

void TestPageEditorFrame::pageSavedByAnotherRoadIsRefusedAsCtrlSSays_data()
{
    // The road is stored as an int, since the enum is not registered as a type that a test table
    // can carry.
    QTest::addColumn<int>("road");
    QTest::newRow("open page, the editor's page properties") << int(EditorPageProperties);
    QTest::newRow("open page, the page tree's Edit page properties") << int(TreePagePropertiesOfTheOpenPage);
    QTest::newRow("page not open, the page tree's Edit page properties") << int(TreePagePropertiesOfAnotherPage);
    QTest::newRow("open page, the frame's forced save") << int(FrameForcedSave);
}

// A nearly full disk refuses the page on every road that saves it, as it does Ctrl+S: the
// refusal is said with the file and the system's reason, the open page stays modified, the file
// stays as it was; with room again the same road writes the page whole. A page that is not open
// is named by its title in the refusal.
void TestPageEditorFrame::pageSavedByAnotherRoadIsRefusedAsCtrlSSays()
{
    QFETCH(int, road);
    const QString description = QStringLiteral("A lighthouse walk");
    const QString contactKey = QStringLiteral("pages/contact.xml");
    const QString contactPath = Project::instance()->keyPath(Project::ElementsFolder, contactKey);
    SmallDisk disk(QFileInfo(pagePath()).path(), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    // Both pages are written after the disk is mounted, because the mount hides the folder as init
    // left it. Each gets its own title, as the refusal names the page that is not open by it.
    for (const QString &path : {pagePath(), contactPath}) {
        QVERIFY(writeFile(path, twoColumnPage(100)));
        const QString title = path == contactPath ? QStringLiteral("Contact") : kTitle;
        QVERIFY(VFileData(QFileInfo(path).fileName(), QString(), title, QString()).writeFile(path));
    }
    openFrame();
    const bool otherPage = road == TreePagePropertiesOfAnotherPage;
    // The file whose bytes are watched: the other page's for the one road that edits it, and the
    // open page's for the rest.
    const QString written = otherPage ? contactPath : pagePath();
    const QByteArray before = readFile(written);
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");

    // Runs the road once; the page properties frame, when it shows, takes the description and
    // is saved and closed with its button, as by the user.
    const auto runRoad = [&](const QString &picture) {
        // Installed anew for each run of the road, since the picture to save, if any, is different
        // each time.
        DialogBase::setTestAnswerer([this, picture](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            mBoxes << (box ? box->text() : dialog.windowTitle());
            if (box && !picture.isEmpty()) {
                box->show();
                box->grab().save(picture);
                box->hide();
            }
            return int(QMessageBox::Ok);
        });
        bool framed = false;
        // Dropped unfired with the road when no frame showed.
        QObject running;
        // Queued before the road is taken, because the properties frame runs an event loop of its
        // own and the call that opens it does not return until it closes. The timer fires inside
        // that loop and acts as the user would.
        QTimer::singleShot(0, &running, [&framed, description] {
            auto *frame = qobject_cast<FramePageProperties *>(FrameDialogMgr::instance()->currentFrame());
            if (!frame)
                return;
            // Records that the properties frame really came up. Without it a road that opened
            // nothing would look like one that had nothing to report.
            framed = true;
            auto *edit = frame->propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_description"));
            if (!edit)
                return;
            edit->selectAll();
            QTest::keyClicks(edit, description);
            frame->saveButton()->click();
            // A frame that stays would hold the test in its loop.
            if (frame->result() != QDialog::Accepted)
                frame->done(QDialog::Rejected);
        });
        // The tree's slot is reached through an action whose data holds the key of the page, so
        // the same slot can be aimed at the open page or at the other one.
        PageTreeView *tree = mFrame->editorWindow()->dockPagePanel()->pagePanel()->treeView();
        QAction treeAction;
        treeAction.setData(otherPage ? contactKey : kKey);
        connect(&treeAction, &QAction::triggered, tree, &PageTreeView::editPageProperties);
        switch (road) {
        case EditorPageProperties:
            panel()->pagePropertiesButton()->click();
            break;
        case TreePagePropertiesOfTheOpenPage:
        case TreePagePropertiesOfAnotherPage:
            treeAction.trigger();
            break;
        case FrameForcedSave:
            mFrame->tryForcedSave();
            break;
        }
        // The forced save must show no properties frame, while the other roads must show one.
        QCOMPARE(framed, road != FrameForcedSave);
        // Whatever was opened on the way has been closed again, and the editor is the current
        // frame.
        QCOMPARE(FrameDialogMgr::instance()->currentFrame(), mFrame.get());
    };
    // The forced save enters nothing by itself, so it needs an edit made beforehand. On the other
    // roads the description typed into the frame is the change.
    if (road == FrameForcedSave) {
        selectComponent();
        scene()->selection()->action_DeleteSelectedItems();
    }
    QVERIFY(disk.fill(20480));
    mBoxes.clear();
    const QString picture = shots.isEmpty() ? QString()
        : road == TreePagePropertiesOfAnotherPage ? shots + QStringLiteral("/page_properties_not_saved.png")
        : road == EditorPageProperties ? shots + QStringLiteral("/page_properties_of_the_open_page_not_saved.png")
                                       : QString();
    // The road is a lambda, and a check that fails in it only returns from there. The test has to
    // stop by itself, or the checks below would fail for reasons that follow from the first.
    runRoad(picture);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(mBoxes.size(), 1);
    const QString cause = qt_error_string(ENOSPC);
    if (otherPage) {
        QCOMPARE(mBoxes.first(), QStringLiteral("The properties of the page \"Contact\" could not be saved.\n"
                                                "The file %1 could not be written: %2")
                                     .arg(QDir::toNativeSeparators(contactPath), cause));
        // The refusal concerned a page that is not open, so the open one must not be marked as
        // modified by it.
        QVERIFY(!scene()->isModified());
    } else {
        verifyNotSavedBox(mBoxes.first(), cause);
        QVERIFY(scene()->isModified());
        QVERIFY(mFrame->editorWindow()->modifierManager().isModified());
        QVERIFY(panel()->saveButton()->isEnabled());
    }
    QCOMPARE(readFile(written), before);

    QVERIFY(disk.release());
    mBoxes.clear();
    // The same road again, now with room. No picture is asked for, as no box is expected.
    runRoad(QString());
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    QVERIFY(!scene()->isModified());
    QVERIFY(!panel()->saveButton()->isEnabled());
    Page saved;
    QVERIFY(saved.open(written));
    QVERIFY(readFile(written) != before);
    if (road != FrameForcedSave)
        QVERIFY(readFile(written).contains(description.toUtf8()));
}

// The page tree's page properties of a page that is not open, refused by a full disk: the frame
// stays open on what was typed, and once there is room its save writes it.
void TestPageEditorFrame::propertiesOfAPageNotOpenKeepWhatWasTypedWhenRefused()
{
    const QString description = QStringLiteral("A lighthouse walk");
    const QString contactKey = QStringLiteral("pages/contact.xml");
    const QString contactPath = Project::instance()->keyPath(Project::ElementsFolder, contactKey);
    SmallDisk disk(QFileInfo(pagePath()).path(), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    // Two files again after the mount: the page that the editor opens, and the contact page whose
    // properties are edited.
    for (const QString &path : {pagePath(), contactPath}) {
        QVERIFY(writeFile(path, twoColumnPage(100)));
        const QString title = path == contactPath ? QStringLiteral("Contact") : kTitle;
        QVERIFY(VFileData(QFileInfo(path).fileName(), QString(), title, QString()).writeFile(path));
    }
    openFrame();
    const QByteArray before = readFile(contactPath);
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    DialogBase::setTestAnswerer([this, shots](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        mBoxes << (box ? box->text() : dialog.windowTitle());
        if (box && !shots.isEmpty()) {
            box->show();
            box->grab().save(shots + QStringLiteral("/page_properties_not_saved_kept.png"));
            box->hide();
        }
        return int(QMessageBox::Ok);
    });
    QVERIFY(disk.fill(20480));
    mBoxes.clear();
    // Filled inside the properties frame's loop and checked after it has ended. The checks are
    // left until then because one that failed inside the callback would return before the frame
    // was closed.
    bool stayed = false;
    QString kept;
    QByteArray afterRefusal;
    QObject running;
    QTimer::singleShot(0, &running, [&] {
        auto *frame = qobject_cast<FramePageProperties *>(FrameDialogMgr::instance()->currentFrame());
        if (!frame)
            return;
        auto *edit = frame->propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_description"));
        if (edit) {
            edit->selectAll();
            QTest::keyClicks(edit, description);
            frame->saveButton()->click();
            // Read right after the refused save, while the frame would already have been left had
            // it closed. The text of the field and the bytes of the file are taken at the same
            // moment.
            stayed = FrameDialogMgr::instance()->currentFrame() == frame;
            kept = edit->text();
            if (!shots.isEmpty())
                frame->grab().save(shots + QStringLiteral("/page_properties_kept_after_refusal.png"));
            afterRefusal = readFile(contactPath);
            // The space is given back while the frame is still open, so the second click saves
            // what was typed before the refusal, without typing it again.
            disk.release();
            frame->saveButton()->click();
        }
        // A frame that stays would hold the test in its loop.
        if (frame->result() != QDialog::Accepted)
            frame->done(QDialog::Rejected);
    });
    PageTreeView *tree = mFrame->editorWindow()->dockPagePanel()->pagePanel()->treeView();
    QAction treeAction;
    treeAction.setData(contactKey);
    connect(&treeAction, &QAction::triggered, tree, &PageTreeView::editPageProperties);
    // Returns only once the properties frame has been left, so all the values set in the timer are
    // ready after it.
    treeAction.trigger();

    // Exactly one message, from the first click. The second click added none, which also shows
    // that it succeeded.
    QCOMPARE(mBoxes, QStringList{QStringLiteral("The properties of the page \"Contact\" could not be saved.\n"
                                                "The file %1 could not be written: %2")
                                     .arg(QDir::toNativeSeparators(contactPath), qt_error_string(ENOSPC))});
    QVERIFY(stayed);
    QCOMPARE(kept, description);
    QCOMPARE(afterRefusal, before);
    QCOMPARE(FrameDialogMgr::instance()->currentFrame(), mFrame.get());
    Page saved;
    QVERIFY(saved.open(contactPath));
    QVERIFY(readFile(contactPath).contains(description.toUtf8()));
    QVERIFY(!scene()->isModified());
}

namespace {

// How the user leaves the properties of the open page after typing a description.
enum PropertiesLeaving { SaveAndClose, BackAnsweredYes, EscapeAnsweredYes, CtrlSThenBack, BackAnsweredNo };

} // namespace

void TestPageEditorFrame::propertiesOfTheOpenPageAsLeft_data()
{
    // "written" tells whether the description ends up in the file, "questions" how many boxes are
    // expected, and "erased" whether the typed text is removed again before leaving.
    QTest::addColumn<int>("leaving");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("erased");
    QTest::newRow("Save and close") << int(SaveAndClose) << true << 0 << false;
    QTest::newRow("Back, Yes") << int(BackAnsweredYes) << true << 1 << false;
    QTest::newRow("Escape, Yes") << int(EscapeAnsweredYes) << true << 1 << false;
    QTest::newRow("Ctrl+S, then Back") << int(CtrlSThenBack) << true << 0 << false;
    QTest::newRow("Back, No") << int(BackAnsweredNo) << false << 1 << false;
    // The fields hold what the page holds: nothing to write.
    QTest::newRow("description erased again, Save and close") << int(SaveAndClose) << false << 0 << true;
    QTest::newRow("description erased again, Ctrl+S, then Back") << int(CtrlSThenBack) << false << 0 << true;
}

// Every road that saves the properties of the open page writes its file through the editor,
// as Save and close does: Yes to the question on leaving, and Ctrl+S before leaving.
void TestPageEditorFrame::editOpenPagePropertiesThen(const std::function<void(FramePageProperties &, LineEditSLRC &)> &then)
{
    // Tells whether the frame and its field were found at all. Without the check at the end a test
    // would pass although its callback had never run.
    bool reached = false;
    QObject running;
    QTimer::singleShot(0, &running, [&] {
        auto *frame = qobject_cast<FramePageProperties *>(FrameDialogMgr::instance()->currentFrame());
        if (!frame)
            return;
        // Watches the frame from before the callback, so that a closing caused by it is seen. If
        // the callback did not close the frame, it is closed afterwards to end its loop.
        QSignalSpy leaving(frame, &FrameDialogBaseCommon::isAboutToClose);
        if (auto *edit = frame->propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_description"))) {
            reached = true;
            then(*frame, *edit);
        }
        // A frame that stays would hold the test in its loop.
        if (leaving.isEmpty())
            frame->done(QDialog::Rejected);
    });
    panel()->pagePropertiesButton()->click();
    QVERIFY(reached);
}

QString TestPageEditorFrame::openPageDescription() const
{
    // The cast gives null when there is no data for the language or it is of another kind, and the
    // description then counts as empty.
    auto *infos = qobject_cast<PageLocalizedInfos *>(
        CurrentPageManager::instance()->currentPage()->localizationProperties()->getLangData(scene()->lang(), false));
    return infos ? infos->description() : QString();
}

void TestPageEditorFrame::propertiesOfTheOpenPageAsLeft()
{
    QFETCH(int, leaving);
    QFETCH(bool, written);
    QFETCH(int, questions);
    QFETCH(bool, erased);
    const QString description = QStringLiteral("A lighthouse walk");
    // The window has to be on screen, as this test sends real keys, Ctrl+S and Escape among them.
    mMainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mMainWindow.get()));
    openFrame();
    // The page starts without a description. This makes finding the text in the file meaningful,
    // and it makes typing and erasing lead back to the very state the page had.
    QVERIFY(openPageDescription().isEmpty());
    const QByteArray before = readFile(pagePath());
    DialogBase::setTestAnswerer([this, leaving](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        mBoxes << (box ? box->text() : dialog.windowTitle());
        // The question gets the answer of the row. In the rows that expect no question an
        // unexpected one would be answered Yes, and the count of boxes would show it.
        return int(leaving == BackAnsweredNo ? QMessageBox::No : QMessageBox::Yes);
    });
    bool left = false;
    editOpenPagePropertiesThen([&](FramePageProperties &frame, LineEditSLRC &edit) {
        QSignalSpy leavingSpy(&frame, &FrameDialogBaseCommon::isAboutToClose);
        edit.selectAll();
        QTest::keyClicks(&edit, description);
        // The field goes back to empty after having been changed, so what counts is whether its
        // content differs from the page, not whether somebody typed in it.
        if (erased) {
            edit.selectAll();
            QTest::keyClick(&edit, Qt::Key_Backspace);
        }
        switch (leaving) {
        case SaveAndClose:
            frame.saveButton()->click();
            break;
        case EscapeAnsweredYes:
            QTest::keyClick(&frame, Qt::Key_Escape);
            break;
        case CtrlSThenBack:
            // Makes the window the active one, without which the Ctrl+S sent to the field would
            // not act as a shortcut.
            QApplication::setActiveWindow(mMainWindow.get());
            QTest::keyClick(&edit, Qt::Key_S, Qt::ControlModifier);
            // After Ctrl+S the frame is left by the Back button like the rows that go back
            // directly, so this case runs on into the default one, which also serves Back with Yes
            // and Back with No.
            Q_FALLTHROUGH();
        default:
            frame.toolBar()->topToolbar()->backButton()->click();
            break;
        }
        // Must be read inside the callback: the helper closes a frame that stayed, and afterwards
        // both cases would look alike.
        left = !leavingSpy.isEmpty();
    });

    QVERIFY(left);
    QCOMPARE(mBoxes.size(), questions);
    QCOMPARE(readFile(pagePath()).contains(description.toUtf8()), written);
    // Beyond the description itself the whole file is compared, so in the rows with nothing to
    // write not one byte may change.
    QCOMPARE(readFile(pagePath()) != before, written);
    // Nothing is left to save, and the page holds what its file holds.
    QVERIFY(!scene()->isModified());
    QCOMPARE(openPageDescription() == description, written);
}

// Yes on leaving the properties of the open page, on a disk that refuses the page: the refusal
// is said, the frame stays on what was typed and the page is left modified, its properties as
// they were, so that a No then discards the description everywhere.
void TestPageEditorFrame::refusedYesOnThePropertiesOfTheOpenPageKeepsTheFrame()
{
    const QString description = QStringLiteral("A lighthouse walk");
    SmallDisk disk(QFileInfo(pagePath()).path(), "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    QVERIFY(writeFile(pagePath(), twoColumnPage(100)));
    QVERIFY(VFileData(QStringLiteral("home.xml"), QString(), kTitle, QString()).writeFile(pagePath()));
    openFrame();
    const QByteArray before = readFile(pagePath());
    // Captured by reference in the callback below, so that the answer can change from Yes to No
    // while the properties frame is open.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    DialogBase::setTestAnswerer([this, &answer](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        mBoxes << (box ? box->text() : dialog.windowTitle());
        // The question is recognised by its Cancel button and gets the current answer. The report
        // of the refusal has no such button and is closed with Ok.
        return int(box && box->standardButtons().testFlag(QMessageBox::Cancel) ? answer : QMessageBox::Ok);
    });
    QVERIFY(disk.fill(20480));
    bool stayed = false;
    QString kept;
    bool modified = false;
    QString descriptionOfThePage;
    editOpenPagePropertiesThen([&](FramePageProperties &frame, LineEditSLRC &edit) {
        QSignalSpy leaving(&frame, &FrameDialogBaseCommon::isAboutToClose);
        edit.selectAll();
        QTest::keyClicks(&edit, description);
        frame.toolBar()->topToolbar()->backButton()->click();
        stayed = leaving.isEmpty();
        kept = edit.text();
        modified = scene()->isModified();
        // The page object is read while the frame is still open after the refusal. The description
        // must not have stayed in it, or a later save of the editor would write a text that the
        // user then discards.
        descriptionOfThePage = openPageDescription();
        // The disk has room again before No is given, so the unchanged file afterwards is the work
        // of the answer and not of a disk that still refuses.
        disk.release();
        answer = QMessageBox::No;
        frame.toolBar()->topToolbar()->backButton()->click();
    });

    QVERIFY(stayed);
    QCOMPARE(kept, description);
    QVERIFY(modified);
    QVERIFY(descriptionOfThePage != description);
    // The question answered Yes, the refusal, and the question answered No. The refusal is thus
    // the one at index 1.
    QCOMPARE(mBoxes.size(), 3);
    // The system's text is used literally, so it is escaped before it serves as a pattern.
    verifyNotSavedBox(mBoxes.at(1), QRegularExpression::escape(qt_error_string(ENOSPC)));
    QCOMPARE(readFile(pagePath()), before);
    // The editor then writes the page without the description that No discarded.
    QVERIFY(mFrame->editorWindow()->layoutEditor()->onSave());
    QVERIFY(!readFile(pagePath()).contains(description.toUtf8()));
}

void TestPageEditorFrame::pagePropertiesKeepEveryFieldWithACharacterXmlCannotHold_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<QChar>("character");
    // XML 1.0 allows none of these three code points in a document, not even as character
    // references, so a file that held one could not be read back.
    const struct {
        const char *name;
        char16_t code;
    } characters[] = {{"U+0002", 0x0002}, {"U+000C", 0x000C}, {"U+FFFF", 0xFFFF}};
    // Each character is tried on both roads, which gives 3 x 2 = 6 rows.
    for (const auto &c : characters) {
        QTest::addRow("%s, open page", c.name) << int(EditorPageProperties) << QChar(c.code);
        QTest::addRow("%s, page not open", c.name) << int(TreePagePropertiesOfAnotherPage) << QChar(c.code);
    }
}

// Pasted into the title, the description and the keywords, such a character is left out of
// the file; every field is written, the clean ones too.
void TestPageEditorFrame::pagePropertiesKeepEveryFieldWithACharacterXmlCannotHold()
{
    QFETCH(int, road);
    QFETCH(QChar, character);
    const QString contactKey = QStringLiteral("pages/contact.xml");
    const QString contactPath = Project::instance()->keyPath(Project::ElementsFolder, contactKey);
    QVERIFY(writeFile(contactPath, twoColumnPage(100)));
    QVERIFY(VFileData(QStringLiteral("contact.xml"), QString(), QStringLiteral("Contact"), QString()).writeFile(contactPath));
    openFrame();
    const bool otherPage = road == TreePagePropertiesOfAnotherPage;
    const QString written = otherPage ? contactPath : pagePath();
    // The title and the keywords carry the character between two words and the description does
    // not. The order is that of the field names below, which are matched to it by index.
    const QStringList typed = {QStringLiteral("Sea") + character + QStringLiteral("walk"), QStringLiteral("Clean words"),
                               QStringLiteral("cliffs,") + character + QStringLiteral("birds")};
    const char *const fields[] = {"edit_title", "edit_description", "edit_keywords"};
    QStringList shown;
    QObject running;
    QTimer::singleShot(0, &running, [&] {
        auto *frame = qobject_cast<FramePageProperties *>(FrameDialogMgr::instance()->currentFrame());
        if (!frame)
            return;
        for (int i = 0; i < 3; ++i) {
            auto *edit = frame->propertiesWidget()->findChild<LineEditSLRC *>(QLatin1String(fields[i]));
            if (!edit)
                break;
            edit->selectAll();
            // Inserts the text in one piece, as pasting does, since such characters do not come
            // from keys. The field's own text is read back afterwards, because a line edit may
            // itself change what it is given, and the expected values are built from that.
            edit->insert(typed.at(i));
            shown << edit->text();
        }
        frame->saveButton()->click();
        if (frame->result() != QDialog::Accepted)
            frame->done(QDialog::Rejected);
    });
    // Both ways of opening the frame block until it is left, so the timer above had to be queued
    // first.
    if (otherPage) {
        PageTreeView *tree = mFrame->editorWindow()->dockPagePanel()->pagePanel()->treeView();
        QAction treeAction;
        treeAction.setData(contactKey);
        connect(&treeAction, &QAction::triggered, tree, &PageTreeView::editPageProperties);
        treeAction.trigger();
    } else {
        panel()->pagePropertiesButton()->click();
    }
    // All three fields were found and filled. A missing one would end the loop early and leave a
    // shorter list.
    QCOMPARE(shown.size(), 3);
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));

    Page saved;
    // When the file cannot be opened as a page, its content is printed as the message, since that
    // is what one needs to see in such a case.
    QVERIFY2(saved.open(written), readFile(written).constData());
    QVERIFY(!saved.components().isEmpty());
    auto *infos = qobject_cast<PageLocalizedInfos *>(saved.localizationProperties()->getLangData(scene()->lang(), false));
    QVERIFY(infos);
    // Compared with the text that the field showed, cleaned in the same way as for the file. The
    // last check of the test makes sure that the words on both sides of the character survived, so
    // an empty title could not pass.
    QCOMPARE(infos->title(), StringUtils::xmlCharactersOnly(shown.at(0)));
    QCOMPARE(infos->description(), QStringLiteral("Clean words"));
    QCOMPARE(infos->keywords(), StringUtils::xmlCharactersOnly(shown.at(2)));
    QVERIFY(infos->title().contains(QStringLiteral("Sea")) && infos->title().contains(QStringLiteral("walk")));
}

void TestPageEditorFrame::titleShowsThePageNameLiterally()
{
    openFrame();
    TopToolbarWidget *bar = mFrame->toolbarPrincipal()->topToolbar();
    auto *label = bar->findChild<QLabel *>(QStringLiteral("top_toolbar_title"));
    QVERIFY(label);
    // The label holds HTML, so it is turned into plain text to see what a reader sees. With an
    // unescaped title the "<B" would be taken for the start of a tag and vanish from the text.
    QTextDocument shown;
    shown.setHtml(label->text());
    QCOMPARE(shown.toPlainText(), QStringLiteral("YOU ARE ON PAGE  ") + kTitle);

    // Without a page panel the name is unknown.
    mFrame->toolbarPrincipal()->onPageOpen(nullptr);
    shown.setHtml(label->text());
    QVERIFY(shown.toPlainText().endsWith(QStringLiteral("???")));
}

// On a page without edits the Back button of the toolbar leads to a closing without any question.
void TestPageEditorFrame::backClosesTheEditor()
{
    openFrame();
    QSignalSpy closing(mFrame.get(), &FrameDialogBaseCommon::isAboutToClose);
    emit mFrame->toolbarPrincipal()->topToolbar()->backRequested();
    QVERIFY(closing.count() >= 1);
    QVERIFY(mBoxes.isEmpty());
}

void TestPageEditorFrame::startContextSearchesInTheOpenEditor()
{
    openFrame();
    QCOMPARE(FrameDialogMgr::instance()->currentFrame(), mFrame.get());
    // Taken before the start context is applied, so the test proves that the search happens in the
    // editor already open and not in a new one.
    SearchPanel *search = mFrame->editorWindow()->dockPagePanel()->pagePanel()->searchPanel();
    PageEditorStartContext context;
    context.kind = PageEditorStartContext::Page;
    context.pageKey = kKey;
    context.searchText = QStringLiteral("B & C");
    SearchPanel::openStartContext(context);
    // The text is in the box at once, while the result and the chosen page come later and are
    // waited for.
    QCOMPARE(search->searchEdit()->text(), context.searchText);
    QTRY_COMPARE(search->resultModel()->rowCount(), 1);
    // The context's page is chosen when its search ends.
    QTRY_COMPARE(search->resultWidget()->currentKey(), kKey);
    QCOMPARE(FrameDialogMgr::instance()->currentFrame(), mFrame.get());
}

void TestPageEditorFrame::selectionScrollKeepsTheStartInView_data()
{
    // A component or a row is chosen by its place on the page, and the view is started at the left
    // or at the right end, so that it has to move in both directions.
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("fromTheRightEnd");

    QTest::newRow("component at the right") << QStringLiteral("comp-0-1") << false;
    QTest::newRow("component at the left, view at the right end") << QStringLiteral("comp-1-0") << true;
    QTest::newRow("row wider than the view") << QStringLiteral("row-2") << true;
}

void TestPageEditorFrame::selectionScrollKeepsTheStartInView()
{
    QFETCH(QString, id);
    QFETCH(bool, fromTheRightEnd);
    openNarrowFrame(twoColumnPage(), QSize(1000, 700));
    if (QTest::currentTestFailed())
        return;
    PageLayoutEditor *editor = mFrame->editorWindow()->layoutEditor();
    // The page opens at its start.
    QCOMPARE(shownSceneRect().left(), scene()->sceneRect().left());
    if (fromTheRightEnd)
        editor->horizontalScrollBar()->setValue(editor->horizontalScrollBar()->maximum());

    ItemGeneric *item = itemWithId(id);
    QVERIFY(item);
    BSEditorSelection::setItemSelected(item, true);
    item->ensureVisible();
    // Lets a scrolling that was put off to the event loop take place before the view is measured.
    QCoreApplication::processEvents();
    const QRectF itemRect = item->mapRectToScene(item->localRect());
    const QRectF shown = shownSceneRect();
    // Only the left edge has to be in view. The right one may lie outside, since an item can be
    // wider than the canvas.
    QVERIFY2(shown.left() <= itemRect.left() && itemRect.left() < shown.right(),
             qPrintable(QStringLiteral("left edge %1, shown %2 to %3").arg(itemRect.left()).arg(shown.left()).arg(shown.right())));
    // Something wider than the view shows from its start, with no more than the margin before.
    if (itemRect.width() >= shown.width())
        QVERIFY(itemRect.left() - shown.left() <= 50);
}

void TestPageEditorFrame::resizingKeepsThePageStartInView()
{
    openNarrowFrame(twoColumnPage(), QSize(1000, 700));
    if (QTest::currentTestFailed())
        return;
    PageLayoutEditor *editor = mFrame->editorWindow()->layoutEditor();
    QCOMPARE(shownSceneRect().left(), scene()->sceneRect().left());
    ItemGeneric *right = itemWithId(QStringLiteral("comp-0-1"));
    QVERIFY(right);
    // The selected component lies at the right, so a view that followed the selection on each
    // resize would move away from the start of the page. It must stay there.
    BSEditorSelection::setItemSelected(right, true);
    // The inspector taking more room narrows the canvas, as selecting a component does.
    for (const int width : {1200, 1150, 1180}) {
        mMainWindow->resize(width, 700);
        // The window system may apply the new size later, so the width is waited for before the
        // canvas is measured. The widths go down and up again, as both directions lay the canvas
        // out anew.
        QTRY_COMPARE(mMainWindow->width(), width);
        QCoreApplication::processEvents();
        QVERIFY(scene()->sceneRect().width() > editor->viewport()->width());
        QCOMPARE(shownSceneRect().left(), scene()->sceneRect().left());
    }
}

void TestPageEditorFrame::dropAndClickKeepThePageStartInView_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("fromTheRightEnd");

    QTest::newRow("new component dropped at the right end of a row") << QStringLiteral("drop") << false;
    QTest::newRow("same, the view scrolled right by the drag") << QStringLiteral("drop") << true;
    QTest::newRow("click on a component whose start is hidden") << QStringLiteral("click") << true;
}

void TestPageEditorFrame::dropAndClickKeepThePageStartInView()
{
    QFETCH(QString, gesture);
    QFETCH(bool, fromTheRightEnd);
    // The window at 1600 x 1000, its inspector wide enough for the canvas to be narrower than
    // the Lg page while its first two thirds still fit.
    QVERIFY(writeFile(pagePath(), twoColumnPage()));
    mMainWindow->resize(1600, 1000);
    mMainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mMainWindow.get()));
    openFrame();
    PageLayoutEditor *editor = mFrame->editorWindow()->layoutEditor();
    QTRY_VERIFY(editor->isVisible());
    PageEditorMainWindow *window = mFrame->editorWindow();
    // Each pass changes the width of the inspector by what the canvas is off from 880. With a
    // canvas of 1000 and an inspector of 300, for example, 300 + 1000 - 880 = 420 is asked for.
    // The layout may not grant it in one step, so this is repeated up to eight times with a short
    // wait, and a remainder of 20 px is accepted afterwards.
    for (int i = 0; i < 8 && editor->viewport()->width() != 880; ++i) {
        window->resizeDocks({window->dockInspector()},
                            {window->dockInspector()->width() + editor->viewport()->width() - 880}, Qt::Horizontal);
        QTest::qWait(20);
    }
    QVERIFY(qAbs(editor->viewport()->width() - 880) <= 20);
    QVERIFY(scene()->sceneRect().width() > editor->viewport()->width() + 100);
    // The page begins inside the view at first, so a hidden start at the end of the test would be
    // the effect of the gesture.
    QVERIFY(shownSceneRect().left() <= pageLeft());
    if (fromTheRightEnd)
        editor->horizontalScrollBar()->setValue(editor->horizontalScrollBar()->maximum());
    // Presses and drops count once the page has been open a moment.
    QTest::qWait(250);

    ItemGeneric *shown = nullptr;
    if (gesture == QLatin1String("drop")) {
        ItemGeneric *right = itemWithId(QStringLiteral("comp-0-1"));
        QVERIFY(right);
        const QRectF rect = right->mapRectToScene(right->localRect());
        // The user scrolls to the row's right end to drop there.
        editor->ensureVisible(QRectF(rect.right() - 10, rect.center().y(), 10, 1), 0, 0);
        // Five pixels inside the right edge of the row's last component, at half its height, so
        // that the drop means "after this one". The point is then checked to lie in the canvas, as
        // an event outside of it would test nothing.
        const QPoint at = editor->mapFromScene(QPointF(rect.right() - 5, rect.center().y()));
        QVERIFY(editor->viewport()->rect().contains(at));
        DataCompFrameStandIn element;
        QMimeData mime;
        // The dragged data is the component written out as text, under a type that is asked for
        // with the scene, so the canvas takes it as a component dragged within the program.
        mime.setData(MimeDragDropManager::mimeType(scene()), element.toString(QStringLiteral("dump")).toUtf8());
        // Enter, move and drop are sent one after the other, as Qt does in a real drag. The events
        // only point to the mime data, so it has to outlive all three.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        auto *row = qobject_cast<ItemRow *>(itemWithId(QStringLiteral("row-0")));
        QVERIFY(row);
        // The row had two components, so the new one is the third, at index 2.
        QCOMPARE(row->elementCount(), 3);
        shown = row->elementAt(2);
    } else {
        ItemGeneric *left = itemWithId(QStringLiteral("comp-1-0"));
        QVERIFY(left);
        const QRectF rect = left->mapRectToScene(left->localRect());
        const QRectF before = shownSceneRect();
        // The premise of the click: the component begins left of the view, yet more than 20 px of
        // it are visible. The click 10 px from the edge therefore lands on it.
        QVERIFY(rect.left() < before.left() && rect.right() > before.left() + 20);
        const QPoint at = editor->mapFromScene(QPointF(before.left() + 10, rect.center().y()));
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        shown = left;
    }
    QVERIFY(shown);
    // The dropped or clicked component is the only one selected, which is what would draw the view
    // towards it.
    QCOMPARE(scene()->selection()->selectedItems(), QList<ItemGeneric *>{shown});
    const QRectF view = shownSceneRect();
    const QRectF rect = shown->mapRectToScene(shown->localRect());
    // The start of the page has to be in view even when the view was at the right end before the
    // gesture; the line after it asks the same for the start of the selected component.
    QVERIFY2(view.left() <= pageLeft(),
             qPrintable(QStringLiteral("page starts at %1, view at %2").arg(pageLeft()).arg(view.left())));
    QVERIFY(view.left() <= rect.left() && rect.left() < view.right());
}

void TestPageEditorFrame::renamedPageShownInTheTitle()
{
    // The renaming goes through the keyboard, and an in-place editor needs an active window to
    // keep the focus.
    mMainWindow->show();
    mMainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mMainWindow.get()));
    openFrame();
    auto *label = mFrame->toolbarPrincipal()->topToolbar()->findChild<QLabel *>(QStringLiteral("top_toolbar_title"));
    QVERIFY(label);
    const auto shownName = [label] {
        QTextDocument shown;
        shown.setHtml(label->text());
        return shown.toPlainText();
    };
    QCOMPARE(shownName(), QStringLiteral("YOU ARE ON PAGE  ") + kTitle);

    // F2 in the page tree, a new name typed, Return.
    PageTreeView *tree = mFrame->editorWindow()->dockPagePanel()->pagePanel()->treeView();
    QStandardItem *item = tree->treeModel()->itemFromKey(kKey);
    QVERIFY(item);
    tree->setFocus();
    tree->selectIndex(item->index());
    // Editing is off until the tree has dealt with the selection, and F2 would do nothing before
    // that.
    QTRY_VERIFY(tree->editTriggers() != QAbstractItemView::NoEditTriggers);
    QTest::keyClick(tree, Qt::Key_F2);
    QLineEdit *line = nullptr;
    // The line edit is created by the tree when editing begins, so it is looked for again at each
    // try until one is found and visible.
    QTRY_VERIFY((line = tree->findChild<QLineEdit *>()) && line->isVisible());
    line->selectAll();
    // Again characters that mean something in HTML, so the title is checked for escaping on this
    // way too.
    QTest::keyClicks(line, QStringLiteral("Our <menu> & more"));
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(item->text(), QStringLiteral("Our <menu> & more"));
    QCOMPARE(shownName(), QStringLiteral("YOU ARE ON PAGE  Our <menu> & more"));

    // Another page's renaming leaves the title alone.
    emit mFrame->editorWindow()->dockPagePanel()->pagePanel()->keyRenamed(QStringLiteral("pages/other.xml"));
    QCOMPARE(shownName(), QStringLiteral("YOU ARE ON PAGE  Our <menu> & more"));
}

void TestPageEditorFrame::wheelNotchScrollsLinesOfFixedHeight()
{
    // Forty rows make the page much taller than the window, so that a notch has room to scroll at
    // both heights.
    openNarrowFrame(twoColumnPage(40), QSize(1000, 500));
    if (QTest::currentTestFailed())
        return;
    PageLayoutEditor *editor = mFrame->editorWindow()->layoutEditor();
    QScrollBar *bar = editor->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 200);
    // A setting of the platform, so the expected distance is derived from it: with 3 lines a notch
    // is 3 * 20 = 60 px.
    const int lines = QApplication::wheelScrollLines();
    for (const int height : {500, 800}) {
        mMainWindow->resize(1000, height);
        QTRY_COMPARE(mMainWindow->height(), height);
        bar->setValue(0);
        const QPoint inside = editor->viewport()->rect().center();
        // An angle of -120 is one notch of a usual wheel, turned down. The pixel distance is left
        // empty, so the canvas has to work the distance out from the angle.
        QWheelEvent notch(inside, editor->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor->viewport(), &notch);
        // A line is 20 px whatever the height of the view: a notch is the same distance.
        QCOMPARE(bar->singleStep(), 20);
        // Limited by the end of the bar, which a large number of lines could otherwise pass.
        QCOMPARE(bar->value(), qMin(bar->maximum(), lines * 20));
    }
}

// Whatever the platform's look, the handle of the canvas's scroll bar is the dark part, at the
// end the canvas shows.
void TestPageEditorFrame::scrollBarHandleIsDarkerThanItsGroove()
{
    openNarrowFrame(twoColumnPage(), QSize(1000, 700));
    if (QTest::currentTestFailed())
        return;
    QScrollBar *bar = mFrame->editorWindow()->layoutEditor()->horizontalScrollBar();
    QVERIFY(bar->maximum() > bar->minimum());
    // The share of the bar that the handle takes: the page step divided by the range plus the page
    // step. With a range of 300 and a page step of 700 it is 0.7.
    const qreal handleShare = qreal(bar->pageStep()) / (bar->maximum() - bar->minimum() + bar->pageStep());
    // A handle that is very short or very long would put the sample points below on the wrong
    // part, so such a case is ruled out first.
    QVERIFY(handleShare > 0.2 && handleShare < 0.8);
    const int middle = bar->height() / 2;
    for (const bool atStart : {true, false}) {
        bar->setValue(atStart ? bar->minimum() : bar->maximum());
        const QImage look = bar->grab().toImage();
        // The middle of the handle, counted from the end at which it stands. In a bar of 700 px
        // with a share of 0.7 this is at 245 px. The groove is sampled 4 px from the opposite end,
        // and both are mirrored when the bar is at its maximum.
        const int handleX = qRound(bar->width() * handleShare / 2);
        const int grooveX = 4;
        const QColor handle = look.pixelColor(atStart ? handleX : bar->width() - 1 - handleX, middle);
        const QColor groove = look.pixelColor(atStart ? bar->width() - 1 - grooveX : grooveX, middle);
        // A clear margin in lightness is asked for, so that a slight shade of the theme does not
        // count as a difference.
        QVERIFY2(handle.lightness() + 30 < groove.lightness(),
                 qPrintable(QStringLiteral("handle %1, groove %2").arg(handle.name(), groove.name())));
    }
}

void TestPageEditorFrame::goToPlaceShowsTheElementThatUsesTheEntity()
{
    openNarrowFrame(twoColumnPage(20), QSize(1000, 600));
    if (QTest::currentTestFailed())
        return;
    // Saving writes the summary through which the finder and the search know the page's uses.
    scene()->setModified(true);
    QVERIFY(scene()->onSave());
    EntityRefImage image;
    image.setKey(QStringLiteral("images/sun.png"));
    EntityFinderResult result;
    QVERIFY(DialogEntityFinder::findEntityUsages(&image, result));
    // The image is used by one component of one page, so exactly one place is found, and it must
    // be in the content of that page.
    QCOMPARE(result.count(), 1);
    const EntityFinderItemInfo place = result.places.first();
    QCOMPARE(place.kind, int(EntityFinderItemInfo::PageContent));
    QCOMPARE(place.pageKey, kKey);

    PageLayoutEditor *editor = mFrame->editorWindow()->layoutEditor();
    editor->horizontalScrollBar()->setValue(0);
    editor->verticalScrollBar()->setValue(0);
    ItemGeneric *holder = itemWithId(QStringLiteral("comp-19-1"));
    QVERIFY(holder);
    const QRectF rect = holder->mapRectToScene(holder->localRect());
    // The component in the last row is out of view at the start, or its being in view later would
    // prove nothing.
    QVERIFY(!shownSceneRect().contains(rect.topLeft()));

    QVERIFY(DialogEntityFinder::goToPlace(result, place));
    QTRY_VERIFY(holder->isSearchMarked());
    // Its neighbour in the same row does not use the image and must stay unmarked, so the mark is
    // on the component and not on the row.
    QVERIFY(!itemWithId(QStringLiteral("comp-19-0"))->isSearchMarked());
    // The element comes into view from its top left corner.
    QTRY_VERIFY(shownSceneRect().contains(rect.topLeft()));
    QCOMPARE(FrameDialogMgr::instance()->currentFrame(), mFrame.get());
    // The program's own query never stays in the search box; the element stays marked.
    SearchPanel *search = mFrame->editorWindow()->dockPagePanel()->pagePanel()->searchPanel();
    QTRY_VERIFY(search->resultWidget()->isHidden());
    QCOMPARE(search->searchEdit()->text(), QString());
    // Waits longer than the delay after which the search box acts on its text. A search put off by
    // clearing the box would have run by then and removed the mark.
    QTest::qWait(search->searchEdit()->delay() + 100);
    QVERIFY(holder->isSearchMarked());
    QVERIFY(scene()->hasActiveFilter());
    // Words of the user's own are searched again as usual.
    search->searchEdit()->setText(QStringLiteral("B & C"));
    QTRY_VERIFY(!search->resultWidget()->isHidden());
}

void TestPageEditorFrame::screenshot()
{
    openFrame();
    mMainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mMainWindow.get()));
    QTest::qWait(200);
    // The pictures go beside the test program and not into the project, whose folder is deleted
    // after the test.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pageeditorframe.png"));
    QVERIFY(mMainWindow->grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));

    // The Lg page at 1600 px, a component of its right column selected.
    mFrame.reset();
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    QVERIFY(writeFile(pagePath(), twoColumnPage()));
    mMainWindow->resize(1600, 1000);
    openFrame();
    QTest::qWait(200);
    ItemGeneric *right = itemWithId(QStringLiteral("comp-0-1"));
    QVERIFY(right);
    BSEditorSelection::setItemSelected(right, true);
    right->ensureVisible();
    QTest::qWait(200);
    const QString wide = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pageeditorframe_lg.png"));
    QVERIFY(mMainWindow->grab().save(wide));
    qInfo("screenshot: %s", qPrintable(wide));

    // The program's own components, each selected in turn with its inspector.
    mFrame.reset();
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    QVERIFY(writeFile(pagePath(), realComponentsPage()));
    openFrame();
    QTest::qWait(200);
    // The first row of realComponentsPage, that is the image and the carousel.
    for (const QString &id : {QStringLiteral("comp-0-0"), QStringLiteral("comp-0-1")}) {
        ItemGeneric *component = itemWithId(id);
        QVERIFY(component);
        // Clears the selection first, so that each picture shows the inspector of one component
        // and not of two selected together.
        scene()->selection()->action_UnselectAll();
        BSEditorSelection::setItemSelected(component, true);
        QTest::qWait(200);
        const QString shot = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("pageeditorframe_%1.png").arg(id));
        QVERIFY(mMainWindow->grab().save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
    }
}

// Supplies main with a QApplication, which the widgets need, and runs the slots of the class. The
// include after it brings in the meta-object code of the Q_OBJECT classes defined in this source
// file; without it the program would not link.
QTEST_MAIN(TestPageEditorFrame)
#include "tst_pageeditorframe.moc"
