/*
 * Drives the page layout editor with synthetic mouse, drag and key events, and checks what the
 * scene makes of them: drop target and bar, element tree, selection, undo states, menus, painted
 * pixels and saved HTML. For each test run, init builds a new project folder and editor. A test
 * then writes a fixture page through openPage or openDropPage and finds elements by id with
 * element and at. Payload drags go through dragOver and then dropAt with the same mime object,
 * while column drags use sceneMouse directly on the scene. The project, page manager, search
 * handler and dialog answerer are shared by the whole process, so cleanup puts them back before
 * the next run.
 */
#include "MObject/MObjectContext.h"
#include "src/Components/Anchor/AnchorProperties.h"
#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Image/ItemCompImage.h"
#include "src/Components/Color/DataCompColor.h"
#include "src/Components/Maps/DataCompMaps.h"
#include "src/Components/Spacer/ItemCompSpacer.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Components/Text/ItemCompText.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/DataRowJump.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/DroppingIndicator.h"
#include "src/FramePageEditor/BSLayoutDesigner/DroppingManager.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowCommon.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowJump.h"
#include "src/FramePageEditor/BSLayoutDesigner/MimeDragDrop/MimeDragDropManager.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/ResizerBlocIndicator.h"
#include "src/FramePageEditor/BSLayoutDesigner/ResizerBlocPartitionerIndicator.h"
#include "src/FramePageEditor/BSLayoutDesigner/SceneFilterState.h"
#include "src/FramePageEditor/BSLayoutDesigner/SceneInputController.h"
#include "src/FramePageEditor/BSLayoutDesigner/UndoStackScene.h"
#include "src/FramePageEditor/SearchManager/InfoFoundItem.h"
#include "src/FramePageEditor/SearchManager/SearchCriteria.h"
#include "src/FramePageEditor/SearchManager/SearchGlobalHandler.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ModalAnswerer.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>

#include <memory>

// The scene half of a minimal component. It and DataCompInputProbe create each other, so one of
// the two bodies has to wait until both classes are declared.
class ItemCompInputProbe : public ItemComponent
{
    Q_OBJECT
public:
    // Only declared here: the body constructs a DataCompInputProbe, which is not a complete type
    // until the class below has been read.
    DataComponent *newData() const override;
};

// A component with rich text per language and nothing else.
class DataCompInputProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompInputProbe; }
    LocalizedData *newLangData() const override { return new LocalizedDataText; }
};
// A dragged component reaches the scene as XML text, as probeXml produces it, so the receiver has
// a class name and no object. Registering the class lets that name lead back to it.
MOBJECT_REGISTER(DataCompInputProbe)

DataComponent *ItemCompInputProbe::newData() const
{
    return new DataCompInputProbe;
}

namespace {

// Typed as int because the data functions stream these into columns declared with addColumn<int>,
// and Qt Test checks that a streamed value has the type of its column.
const int Xs = BScreenDefinition::Xs;
const int Sm = BScreenDefinition::Sm;
const int Md = BScreenDefinition::Md;
const int Lg = BScreenDefinition::Lg;

// The name is the full file name with its extension, looked up in the sceneinput folder of the
// fixtures. The ids the tests search for, such as comp-a or row-empty, come from these files, so
// renaming one there breaks the tests that use it.
QByteArray fixture(const char *name)
{
    return TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("sceneinput/")
                                 + QLatin1String(name));
}

// Serialising a new object keeps the payload in step with whatever the class writes, unlike a
// string typed by hand. The root name is the same as in containerXml.
QString probeXml()
{
    DataCompInputProbe data;
    return data.toString(QStringLiteral("dump"));
}

// A box with no rows in it, carrying its own id. containerIntoRowAndBack drops it both into a row
// and at page level, where it ends up in two different forms.
QString containerXml()
{
    return QStringLiteral("<dump class=\"DataContainer\"><data_nr><sl_id val=\"new-cont\"/></data_nr><rows/></dump>");
}

QString jumpXml()
{
    DataRowJump jump;
    return jump.toString(QStringLiteral("dump"));
}

// The messages the message boxes showed, each answered with Ok.
struct BoxAnswers
{
    // The answerer is shared by the process and captures this, so the object must exist before the
    // code that opens a box runs and must stay where it is. A dialog that is not a message box
    // adds an empty string: one such dialog gives a list of one entry, and a test that expects an
    // empty list still fails.
    BoxAnswers()
    {
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            texts << (box ? box->text() : QString());
            return int(QMessageBox::Ok);
        });
    }
    // The installed function holds a pointer to this object, so it has to be taken out before the
    // object goes, also when a failed check leaves the test early.
    ~BoxAnswers() { DialogBase::setTestAnswerer({}); }

    QStringList texts;
};

} // namespace

// Qt Test runs init and cleanup around each data row, not only around each slot, so rows share no
// page or editor. A slot ending in _data supplies the rows for the slot of the same name.
class TestSceneInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dropPositions_data();
    void dropPositions();
    void dropBelowABloc_data();
    void dropBelowABloc();
    void blocMovedInItsRow();
    void subContainerNotIntoItself();
    void subPageKeepsOneContainer();
    void containerIntoRowAndBack();
    void droppedTextIsShownAsTyped();
    void droppedImageFileMakesImageComponent();
    void foreignElementClassRefusedAtEnter();
    void dropUndoesToDragEnter();
    void refusedDropEndsTheDrag();
    void rowToTopEdgeOfABox();
    void dragShowsTheElementIcon();

    void resizeHandleShows_data();
    void resizeHandleShows();
    void dragBoundaryToSecondLeftPosition();
    void endHandleMakesSpacer();
    void releaseBeforeSnappingChangesNothing();

    void rightAndMiddleClicks();
    void shiftClicksWalkDownAndWrap();
    void ctrlClickKeepsOneKind();
    void keysDeleteCopyPaste();
    void textWithACharacterXmlCannotHoldIsCopiedAndMoved_data();
    void textWithACharacterXmlCannotHoldIsCopiedAndMoved();
    void doubleClickOnEmptyPage();
    void contextMenuLanguages();
    void removalOffersOnlyWhatGoes_data();
    void removalOffersOnlyWhatGoes();

    void emptyPageHint();
    void nothingInFrontWhileDragging();
    void searchMarksWinOverFilter();
    void showSearchMarksTheAnchor();
    void hoverLabelPlacement();
    void filterRestoresScrollBars();
    void explodedViewPlacesEveryRow();
    void noSelectionFrameDuringColumnDrag();
    void zoneHeightFollowsTheScreen_data();
    void zoneHeightFollowsTheScreen();
    void pictureShowsItsBorderAndCorners();

private:
    // Asked from the editor on each call because init makes a new editor for each run; a scene
    // pointer kept from an earlier run would dangle.
    PageLayoutScene *scene() const { return mEditor->scene(); }
    DroppingManager *manager() const { return scene()->droppingManager(); }
    // Page keys are relative to the elements folder, so "pages/home.xml" names a page and
    // "sub_pages/part.xml" a sub page. The key alone decides which of the two a fixture is opened
    // as.
    QString pagePath(const QString &key) const { return Project::instance()->keyPath(Project::ElementsFolder, key); }
    Page *openPage(const QString &key, const QByteArray &content)
    {
        // The file is written first because the manager opens the page by its key. A null result
        // means that the write failed, that the page did not open or that clicks stayed disabled
        // for 5 seconds, so callers check it before sending events.
        if (!TestSupport::writeFile(pagePath(key), content))
            return nullptr;
        Page *page = mManager->openPage(key);
        // Presses and drops count once the page has been open 200 ms; a busy machine may run
        // that timer late.
        if (page && !QTest::qWaitFor([this] { return scene()->areClicksEnabled(); }, 5000))
            return nullptr;
        return page;
    }
    bool openDropPage()
    {
        // Tests begin on the large screen in the compact view, whatever the page held before. A
        // test that needs the gaps between elements turns the exploded view on afterwards and
        // calls updateAllItemsHeight before it measures.
        if (!openPage(QStringLiteral("pages/home.xml"), fixture("page_drop_rows.xml")))
            return false;
        scene()->setBScreen(Lg);
        scene()->setExplodedView(false);
        return true;
    }
    void hover(const QPointF &scenePos)
    {
        // A move with no button held, which is a hover and not a drag. sendEvent returns after
        // delivery, so the hovered item can be read straight away.
        QMouseEvent move(QEvent::MouseMove, viewPoint(scenePos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(mEditor->viewport(), &move);
    }
    ItemGeneric *element(const QString &id) const
    {
        // The search covers the items in the scene at the time of the call, so after an undo the
        // element is looked up again by id instead of through an old pointer. The page item is
        // skipped even if its id matches; tests reach it through rootItem. An unknown id gives
        // null.
        const QList<ItemGeneric *> all = scene()->elementItems();
        for (ItemGeneric *item : all) {
            if (item->elementId() == id && !qobject_cast<ItemPageLayout *>(item))
                return item;
        }
        return nullptr;
    }
    // Turns fractions of an element's rectangle into a scene point: with a left edge at 100 and a
    // width of 200, fx 0.25 gives x 150. An unknown id gives (-1, -1) instead of a crash, and the
    // checks after it then fail.
    QPointF at(const QString &id, double fx, double fy) const
    {
        ItemGeneric *item = element(id);
        if (!item)
            return QPointF(-1, -1);
        const QRectF rect = item->mapRectToScene(item->localRect());
        return QPointF(rect.left() + rect.width() * fx, rect.top() + rect.height() * fy);
    }
    // Depends on the present scroll position and rounds to whole pixels. Work the point out again
    // after scrolling or resizing the view.
    QPoint viewPoint(const QPointF &scenePos) const { return mEditor->mapFromScene(scenePos); }

    // Drag enter and one move at the point, sent to the viewport as a window system would.
    bool dragOver(QMimeData *mime, const QPointF &scenePos)
    {
        const QPoint pos = viewPoint(scenePos);
        // The event keeps only a pointer to the mime data, so the caller owns it and must keep it
        // alive until the matching dropAt has returned. Qt starts drag events as ignored, so an
        // accepted one was accepted by the code that received it.
        QDragEnterEvent enter(pos, Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mEditor->viewport(), &enter);
        // After a refused enter no move follows, as on a real desktop. A false result therefore
        // means a refusal either at the enter or at the move, and tests that care which one look
        // at the manager's state.
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(pos, Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mEditor->viewport(), &move);
        return move.isAccepted();
    }
    bool dropAt(QMimeData *mime, const QPointF &scenePos)
    {
        // Sends the drop alone, without an enter or a move before it. Tests call dragOver first,
        // or send the drop after a refused enter to check that it does nothing.
        QDropEvent drop(viewPoint(scenePos), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mEditor->viewport(), &drop);
        return drop.isAccepted();
    }
    std::unique_ptr<QMimeData> elementMime(const QString &xml) const
    {
        auto mime = std::make_unique<QMimeData>();
        // The type comes from the open scene, so the page must be open before this is called.
        // Empty XML gives a drag without a payload: the element to move is then the manager's
        // source item, set by a mouse press or with setSourceItem.
        mime->setData(MimeDragDropManager::mimeType(scene()), xml.toUtf8());
        return mime;
    }
    void sceneMouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButtons buttons)
    {
        // Goes to the scene without passing through the view, so the point keeps its fractions and
        // is not rounded to a pixel. The button is the one that changed, none for a move, while
        // buttons are those held after the event: left for a press, none for a release.
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(scenePos);
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(buttons);
        QApplication::sendEvent(scene(), &event);
    }
    // The scene point of the row boundary right of the element, as the hover test sees it.
    QPointF boundaryAfter(const QString &id, double fy = 0.5) const
    {
        // Half a pixel past the right edge, between this bloc and the next. The element must
        // exist, as there is no test for null here.
        ItemGeneric *item = element(id);
        const QRectF rect = item->mapRectToScene(item->localRect());
        return QPointF(rect.right() + 0.5, rect.top() + rect.height() * fy);
    }
    int weightOf(const QString &id) const
    {
        // A missing element or one that is not a bloc gives -1, which no expected weight equals,
        // so the comparison fails with both values shown instead of crashing.
        auto *bloc = qobject_cast<ItemBloc *>(element(id));
        return bloc ? bloc->weight(-1) : -1;
    }
    // Renders the widget anew on each call, so changes made just before are in the picture. Points
    // from viewPoint index the image directly as long as the device pixel ratio is 1.
    QImage grabView() const { return mEditor->viewport()->grab().toImage(); }

    // Declared before the editor, so that if both are still set when the test object is destroyed,
    // the folder is removed after the editor.
    std::unique_ptr<QTemporaryDir> mScratch;
    // The shared instance, fetched in init and not owned here.
    CurrentPageManager *mManager = nullptr;
    std::unique_ptr<PageLayoutEditor> mEditor;
};

void TestSceneInput::initTestCase()
{
    // Sends the standard paths to Qt's test locations, so a run leaves the user's own settings and
    // data alone.
    QStandardPaths::setTestModeEnabled(true);
    // Makes Page * usable as a metatype, which queued signals and QSignalSpy need for an argument
    // of that type.
    qRegisterMetaType<Page *>();
}

void TestSceneInput::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    // Ends with a slash because the project file name and the element folders are appended to it
    // as plain text.
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/sub_pages")));
    // A passing object whose only task is to write the project file. The shared instance opens
    // that file further down, once the editor is in place.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    mManager = CurrentPageManager::instance();
    mEditor = std::make_unique<PageLayoutEditor>();
    mEditor->resize(1300, 800);
    GuiObjectHandler::instance()->setLayoutEditor(mEditor.get());
    QVERIFY(Project::instance()->openProject(folder, false));
    // Every screen keeps its own lines: the small screens do not stack the blocs.
    Project::instance()->screenProperties()->setAutoCascadingOnMobile(false);
    Project::instance()->screenProperties()->setLinks(false, false, false);
    mEditor->show();
    // Pixel checks and viewport coordinates need a window that has been laid out and shown, so no
    // test starts before it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

void TestSceneInput::cleanup()
{
    DialogBase::setTestAnswerer({});
    // Search marks live in a shared object and would otherwise still be set when the next test
    // opens its page.
    SearchGlobalHandler::instance()->reset();
    // Takes down in the reverse order of init: the page is closed without saving while its editor
    // still exists, then the editor goes, then the project, and last the folder that holds their
    // files.
    mManager->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
    mEditor.reset();
    Project::instance()->closeProject();
    mScratch.reset();
}

// The over column holds an element id or one of two special forms, below-last and gap-after:<id>,
// which leave the fraction unused. An empty target with index -1 means no place to drop. The
// colour follows the target: #357FEB for a component into a row, #EC2C8F for a new row in a box,
// #AD5615 for the page and #ffb100 for a row jump.
void TestSceneInput::dropPositions_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("over");
    QTest::addColumn<QPointF>("fraction");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("horizontalBar");
    QTest::addColumn<QString>("color");

    const QString none;
    QTest::newRow("component over a row showing no bloc")
        << probeXml() << Lg << "row-empty" << QPointF(0.3, 0.5) << "row-empty" << 0 << true << "#357FEB";
    // The same bloc in a full row gives two results: at 0.2 of its height the new row goes above,
    // index 0, and at 0.8 below, index 1. The target is the box because the row has no columns
    // left.
    QTest::newRow("component over a full row, upper half")
        << probeXml() << Lg << "full-5" << QPointF(0.5, 0.2) << "cont-c" << 0 << true << "#EC2C8F";
    QTest::newRow("component over a full row, lower half")
        << probeXml() << Lg << "full-5" << QPointF(0.5, 0.8) << "cont-c" << 1 << true << "#EC2C8F";
    QTest::newRow("component between two containers")
        << probeXml() << Lg << "gap-after:cont-a" << QPointF() << "page" << 1 << true << "#AD5615";
    QTest::newRow("container below the last one")
        << containerXml() << Lg << "below-last" << QPointF() << "page" << 5 << true << "#AD5615";
    // Three places where a row jump may not go: anywhere on the large screen, before the first
    // bloc of a line and after the last one. The next rows show the one that is allowed, between
    // two blocs on the smaller screens.
    QTest::newRow("jump on lg") << jumpXml() << Lg << "jump-1" << QPointF(0.9, 0.5) << none << -1 << false << none;
    QTest::newRow("jump before a line's first bloc")
        << jumpXml() << Md << "jump-1" << QPointF(0.1, 0.5) << none << -1 << false << none;
    QTest::newRow("jump after a line's last bloc")
        << jumpXml() << Md << "jump-3" << QPointF(0.9, 0.5) << none << -1 << false << none;
    for (int screen : {Xs, Sm, Md}) {
        QTest::addRow("jump between blocs on screen %d", screen)
            << jumpXml() << screen << "jump-1" << QPointF(0.9, 0.5) << "row-jump" << 1 << false << "#ffb100";
    }
}

void TestSceneInput::dropPositions()
{
    QFETCH(QString, xml);
    QFETCH(int, screen);
    QFETCH(QString, over);
    QFETCH(QPointF, fraction);
    QFETCH(QString, target);
    QFETCH(int, index);
    QFETCH(bool, horizontalBar);
    QFETCH(QString, color);

    QVERIFY(openDropPage());
    // Has to come after openDropPage, which sets the large screen itself.
    scene()->setBScreen(screen);
    QPointF point;
    if (over == QLatin1String("below-last")) {
        const QRectF last = element(QStringLiteral("cont-f"))->mapRectToScene(element(QStringLiteral("cont-f"))->localRect());
        point = QPointF(last.center().x(), last.bottom() + 3);
        // Guards the test's own geometry: 3 px under the last box must still be inside the scene,
        // or the drag would not be over the page at all.
        QVERIFY(point.y() < scene()->sceneRect().bottom());
    } else if (over.startsWith(QLatin1String("gap-after:"))) {
        // The exploded view keeps the containers apart.
        scene()->setExplodedView(true);
        scene()->updateAllItemsHeight();
        // The prefix "gap-after:" has 10 characters, so mid(10) leaves the id: "gap-after:cont-a"
        // becomes "cont-a".
        ItemGeneric *container = element(over.mid(10));
        const QRectF rect = container->mapRectToScene(container->localRect());
        // 5 px under the box should be a gap. The loop below proves that no box lies there;
        // without it the test could pass or fail for the wrong element.
        point = QPointF(rect.center().x(), rect.bottom() + 5);
        for (ItemGeneric *item : scene()->elementItemsAt(point))
            QVERIFY(!qobject_cast<ItemContainer *>(item));
    } else {
        point = at(over, fraction.x(), fraction.y());
    }
    auto mime = elementMime(xml);
    // Kept in a variable and not checked at once, because the rows with no target may be refused,
    // and on the smaller screens either answer is let through.
    const bool entered = dragOver(mime.get(), point);
    DroppingIndicator *bar = manager()->indicator();
    QVERIFY(bar);
    if (target.isEmpty()) {
        // Refused at enter (a jump on lg) or no place: no bar either way.
        QVERIFY(!bar->isVisible());
        QVERIFY(!manager()->active);
        QVERIFY(screen == Lg ? !entered : true);
        return;
    }
    QVERIFY(entered);
    QVERIFY(bar->isVisible());
    QCOMPARE(manager()->insertIndex, index);
    // The word "page" stands for the root item, which element() would not return.
    ItemGeneric *expected = target == QLatin1String("page") ? scene()->rootItem() : element(target);
    QCOMPARE(manager()->target(), expected);
    QCOMPARE(bar->color(), QColor(color));
    const QRectF shown = bar->sceneRect();
    // The bar is 4 px thick: a horizontal one is measured by its height, a vertical one by its
    // width.
    QCOMPARE(horizontalBar ? shown.height() : shown.width(), 4.0);
    // A QRectF with no width or no height contains no point, not even its own centre, so this
    // requires the bar to have a length as well as its thickness.
    QVERIFY(shown.contains(QPointF(shown.center())));
    if (over == QLatin1String("below-last")) {
        const QRectF last = element(QStringLiteral("cont-f"))->mapRectToScene(element(QStringLiteral("cont-f"))->localRect());
        // The bar sits exactly on the box's bottom edge although the pointer is 3 px below it: its
        // place comes from the element, not from the pointer.
        QCOMPARE(shown.center().y(), last.bottom());
    }
    if (over == QLatin1String("row-empty")) {
        const QRectF row = element(QStringLiteral("row-empty"))->mapRectToScene(element(QStringLiteral("row-empty"))->localRect());
        QVERIFY(qAbs(shown.center().y() - row.center().y()) <= 1);
    }
}

void TestSceneInput::dropBelowABloc_data()
{
    QTest::addColumn<bool>("exploded");
    QTest::addColumn<QString>("below");
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("index");

    // dy: from the bloc's bottom edge down; the exploded view keeps 8 px of row around blocs,
    // 10 px between rows and 8 px of box around rows.
    QTest::newRow("lower part of a bloc filling its row: beside it")
        << true << "wide" << 0.75 << -4.0 << "row-wide" << 1;
    // 4 px down is still within the 8 px of row around the bloc, so the row is the target and the
    // component goes in at index 1, beside the bloc.
    QTest::newRow("row margin under a bloc filling its row: beside it")
        << true << "wide" << 0.75 << 4.0 << "row-wide" << 1;
    // 12 px down is past the row's 8 px margin and 4 px into the 10 px between rows, so the target
    // changes from the row to its box.
    QTest::newRow("gap under the row of a bloc filling it: a new row below")
        << true << "wide" << 0.75 << 12.0 << "cont-w" << 1;
    // Under the last row there is no next row: 12 px down is 8 px of row margin and 4 px of the
    // box's own 8 px. The new row is appended, at index 2 after the two rows there.
    QTest::newRow("box margin under the last row: a new last row")
        << true << "next" << 0.25 << 12.0 << "cont-w" << 2;
    // The row is full, so nothing fits beside the bloc and even a point inside it asks for a new
    // row. Compare the first case, where a point inside the bloc gives a place beside it.
    QTest::newRow("lower part of a bloc of a full row: a new row below")
        << true << "col-7" << 0.5 << -4.0 << "cont-z" << 1;
    QTest::newRow("row margin under a bloc of a full row: a new row below")
        << true << "col-12" << 0.5 << 4.0 << "cont-z" << 1;
    QTest::newRow("lower part of a bloc of a full row, compact view")
        << false << "col-1" << 0.5 << -2.0 << "cont-z" << 1;
}

void TestSceneInput::dropBelowABloc()
{
    QFETCH(bool, exploded);
    QFETCH(QString, below);
    QFETCH(double, fx);
    QFETCH(double, dy);
    QFETCH(QString, target);
    QFETCH(int, index);

    QVERIFY(openPage(QStringLiteral("pages/home.xml"), fixture("page_blocs_filling_rows.xml")));
    scene()->setBScreen(Lg);
    scene()->setExplodedView(exploded);
    // The heights must be brought up to date before the rectangle is read, since switching the
    // view moves the edges that dy is measured from.
    scene()->updateAllItemsHeight();
    ItemGeneric *bloc = element(below);
    QVERIFY(bloc);
    const QRectF rect = bloc->mapRectToScene(bloc->localRect());
    const QPointF point(rect.left() + rect.width() * fx, rect.bottom() + dy);
    // Drag events carry viewport positions, so the point has to be scrolled into sight. dragOver
    // converts it after this, with the new scroll position.
    mEditor->ensureVisible(QRectF(point, QSizeF(1, 1)));
    auto mime = elementMime(probeXml());
    QVERIFY(dragOver(mime.get(), point));
    QCOMPARE(manager()->target(), element(target));
    QCOMPARE(manager()->insertIndex, index);
    // The type of the target tells which kind of place it is: a box means a new row with a
    // horizontal bar, a row means a cell with a vertical bar.
    const bool newRow = qobject_cast<ItemContainer *>(element(target)) != nullptr;
    const QRectF bar = manager()->indicator()->sceneRect();
    QCOMPARE(newRow ? bar.height() : bar.width(), 4.0);
    QCOMPARE(manager()->indicator()->color(), QColor(newRow ? "#EC2C8F" : "#357FEB"));

    // The drop lands where the bar showed.
    QVERIFY(dropAt(mime.get(), point));
    auto *row = qobject_cast<ItemRow *>(element(newRow ? QStringLiteral("row-wide") : target));
    if (!newRow) {
        QCOMPARE(row->elementCount(), 2);
        return;
    }
    auto *container = qobject_cast<ItemContainer *>(element(target));
    // The dropped component has an id the test does not know, but the drop leaves it selected, so
    // it is found through the selection.
    ItemGeneric *dropped = scene()->selection()->selectedItems().value(0);
    QVERIFY(dropped);
    QCOMPARE(container->rows().indexOf(qobject_cast<ItemRowCommon *>(dropped->parentGeneric())), index);
    // Alone in its new row, the component takes all 12 columns.
    QCOMPARE(qobject_cast<ItemBloc *>(dropped)->weight(-1), 12);
}

void TestSceneInput::blocMovedInItsRow()
{
    QVERIFY(openDropPage());
    ItemGeneric *row = element(QStringLiteral("row-a"));
    // The press makes comp-b the element a drag moves; the drag carries no payload.
    QTest::mousePress(mEditor->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(at(QStringLiteral("comp-b"), 0.5, 0.5)));
    QCOMPARE(manager()->sourceItem(), element(QStringLiteral("comp-b")));
    auto mime = elementMime(QString());
    // Moving comp-b to where it already is must offer no place: over itself, or over the right
    // half of comp-a, its left neighbour. Only the left quarter of comp-a gives a new position,
    // index 0.
    const struct {
        const char *over;
        double fx;
        bool accepted;
    } cases[] = {{"comp-b", 0.25, false}, {"comp-a", 0.75, false}, {"comp-a", 0.25, true}};
    for (const auto &c : cases) {
        dragOver(mime.get(), at(QLatin1String(c.over), c.fx, 0.5));
        const bool cellBar = manager()->target() == row;
        QVERIFY2(cellBar == c.accepted, c.over);
        if (c.accepted)
            QCOMPARE(manager()->insertIndex, 0);
    }
    QVERIFY(dropAt(mime.get(), at(QStringLiteral("comp-a"), 0.25, 0.5)));
    // Looked up again and not taken from the pointer found before the drop, so the check reads the
    // row as it is in the scene now.
    auto *moved = qobject_cast<ItemRow *>(element(QStringLiteral("row-a")));
    QCOMPARE(moved->elementCount(), 2);
    QCOMPARE(moved->elementAt(0)->elementId(), QStringLiteral("comp-b"));
    // Ends the press from the start of the test, so the editor is not left with a button held
    // down.
    QTest::mouseRelease(mEditor->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(at(QStringLiteral("comp-b"), 0.5, 0.5)));
}

void TestSceneInput::subContainerNotIntoItself()
{
    QVERIFY(openDropPage());
    ItemGeneric *bloc = nullptr;
    // The bloc that wraps the sub-box is found by its type, as the test has no id for it. If there
    // were several, the last one would be taken.
    for (ItemGeneric *item : scene()->elementItems()) {
        if (qobject_cast<ItemBlocContainer *>(item))
            bloc = item;
    }
    QVERIFY(bloc);
    // Set by hand in place of a mouse press: the manager then treats the bloc as the element being
    // moved, and the empty payload below agrees with that.
    manager()->setSourceItem(bloc);
    auto mime = elementMime(QString());
    // comp-in lies inside the bloc that is being moved. Accepting its row or its box as the target
    // would put the bloc inside itself and cut both off from the page.
    dragOver(mime.get(), at(QStringLiteral("comp-in"), 0.5, 0.5));
    QVERIFY(manager()->target() != element(QStringLiteral("inner-row")));
    QVERIFY(manager()->target() != element(QStringLiteral("inner-cont")));
}

void TestSceneInput::subPageKeepsOneContainer()
{
    // The folder in the key makes this a sub page, while the content is the same as on the drop
    // page, boxes included.
    QVERIFY(openPage(QStringLiteral("sub_pages/part.xml"), fixture("page_drop_rows.xml")));
    scene()->setBScreen(Lg);
    scene()->setExplodedView(true);
    ItemGeneric *first = element(QStringLiteral("cont-a"));
    const QRectF rect = first->mapRectToScene(first->localRect());
    const QPointF gap(rect.center().x(), rect.bottom() + 5);
    auto component = elementMime(probeXml());
    dragOver(component.get(), gap);
    // On a normal page this gap takes a component and makes a box for it, as dropPositions checks.
    // A sub page may not gain a box, so no bar shows.
    QVERIFY(!manager()->indicator()->isVisible());

    const int containers = scene()->rootItem()->containerCount();
    auto container = elementMime(containerXml());
    // A dragged box is still accepted while it moves. The refusal comes with the drop, which is
    // why the message is expected only there.
    QVERIFY(dragOver(container.get(), gap));
    // In place before the drop, because the message box opens while the drop event is being
    // handled and would otherwise wait for a user.
    BoxAnswers boxes;
    QVERIFY(!dropAt(container.get(), gap));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Only one BOX in a sub page")});
    QCOMPARE(scene()->rootItem()->containerCount(), containers);
}

void TestSceneInput::containerIntoRowAndBack()
{
    QVERIFY(openDropPage());
    const int containers = scene()->rootItem()->containerCount();
    auto mime = elementMime(containerXml());
    const QPointF inRow = at(QStringLiteral("row-empty"), 0.5, 0.5);
    QVERIFY(dragOver(mime.get(), inRow));
    QVERIFY(dropAt(mime.get(), inRow));
    auto *row = qobject_cast<ItemRow *>(element(QStringLiteral("row-empty")));
    QCOMPARE(row->elementCount(), 1);
    // A row holds blocs and not boxes, so the dropped box comes wrapped in a bloc, and the number
    // of boxes at page level stays the same.
    auto *wrapped = qobject_cast<ItemBlocContainer *>(row->elementAt(0));
    QVERIFY(wrapped);
    QVERIFY(wrapped->container());
    QCOMPARE(scene()->rootItem()->containerCount(), containers);

    // Moved back to the page level, it is a plain container again.
    scene()->updateAllItemsHeight();
    // 2 px under the top edge at mid width, where the bloc itself takes the press; the next check
    // confirms that it became the source item.
    const QPointF onBloc = wrapped->mapToScene(QPointF(wrapped->width() / 2, 2));
    QTest::mousePress(mEditor->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(onBloc));
    QCOMPARE(manager()->sourceItem(), wrapped);
    auto move = elementMime(QString());
    const QRectF last = scene()->rootItem()->lastContainer()->mapRectToScene(scene()->rootItem()->lastContainer()->localRect());
    const QPointF below(last.center().x(), last.bottom() + 3);
    QVERIFY(dragOver(move.get(), below));
    QVERIFY(dropAt(move.get(), below));
    QTest::mouseRelease(mEditor->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(below));
    QCOMPARE(row->elementCount(), 0);
    QCOMPARE(scene()->rootItem()->containerCount(), containers + 1);
    // Dropped under the last box, it is now the last one itself. The checks after this make sure
    // that nothing of the wrapper is left: no parent bloc, the page as its parent, and selectable
    // on its own.
    ItemContainer *appended = scene()->rootItem()->lastContainer();
    QVERIFY(!appended->parentBlocContainer());
    QCOMPARE(appended->parentGeneric(), scene()->rootItem());
    QVERIFY(appended->flags().testFlag(QGraphicsItem::ItemIsSelectable));
}

void TestSceneInput::droppedTextIsShownAsTyped()
{
    QVERIFY(openDropPage());
    // Text that looks like markup. If it were taken as HTML, the tags would vanish from the page
    // or take effect instead of being shown.
    const QString typed = QStringLiteral("<b>x</b><script>");
    QMimeData mime;
    mime.setText(typed);
    const QPointF point = at(QStringLiteral("row-empty"), 0.5, 0.5);
    QVERIFY(dragOver(&mime, point));
    QVERIFY(dropAt(&mime, point));
    auto *row = qobject_cast<ItemRow *>(element(QStringLiteral("row-empty")));
    QCOMPARE(row->elementCount(), 1);
    auto *item = qobject_cast<ItemCompText *>(row->elementAt(0));
    QVERIFY(item);
    QCOMPARE(scene()->selectedElementItems(), QList<ItemGeneric *>{item});
    auto *text = qobject_cast<LocalizedDataText *>(item->dataComponent()->getLangData(scene()->lang()));
    QVERIFY(text);
    // Not one raw "<" may be stored. This alone would also hold if the tags had been cut out, so
    // the text is then rendered, and the plain result must equal what was typed.
    QVERIFY(!text->text().contains(QLatin1Char('<')));
    QTextDocument shown;
    shown.setHtml(text->text());
    QCOMPARE(shown.toPlainText(), typed);
}

void TestSceneInput::droppedImageFileMakesImageComponent()
{
    QVERIFY(openDropPage());
    const QString file = mScratch->filePath(QStringLiteral("photo.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(file));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    const QPointF point = at(QStringLiteral("row-empty"), 0.5, 0.5);
    QVERIFY(dragOver(&mime, point));
    QVERIFY(dropAt(&mime, point));
    auto *row = qobject_cast<ItemRow *>(element(QStringLiteral("row-empty")));
    QCOMPARE(row->elementCount(), 1);
    auto *item = qobject_cast<ItemComponent *>(row->elementAt(0));
    auto *image = item ? item->dataAs<DataCompImage>() : nullptr;
    QVERIFY(image);
    // Right after the drop the component exists without a picture: the import goes on after the
    // drop has returned. QTRY_VERIFY runs the event loop until the key is set or its time is up,
    // and the file must then exist in the resources folder.
    QVERIFY(image->images()->normal()->key().isEmpty());
    QTRY_VERIFY(!image->images()->normal()->key().isEmpty());
    QVERIFY(QFile::exists(Project::instance()->path(Project::ResourcesFolder) + image->images()->normal()->key()));
}

void TestSceneInput::foreignElementClassRefusedAtEnter()
{
    QVERIFY(openDropPage());
    const int stateCount = scene()->undoStack()->count();
    const int components = scene()->componentItems().size();
    // Names a class that exists but is no page element. The drag must be refused at the enter,
    // with the class named in the log.
    auto mime = elementMime(QStringLiteral("<dump class=\"Project\"><version val=\"1\"/></dump>"));
    const QPointF point = at(QStringLiteral("row-empty"), 0.5, 0.5);
    LogCapture log;
    QVERIFY(!dragOver(mime.get(), point));
    QVERIFY(log.contains(QStringLiteral("Project")));
    QVERIFY(!manager()->draggedData());
    // Sent although the enter was refused, to show that such a drop changes nothing either: the
    // same components, the same undo states and an unmodified page.
    QVERIFY(!dropAt(mime.get(), point));
    QCOMPARE(scene()->componentItems().size(), components);
    QCOMPARE(scene()->undoStack()->count(), stateCount);
    QVERIFY(!scene()->isModified());
}

void TestSceneInput::dropUndoesToDragEnter()
{
    QVERIFY(openDropPage());
    UndoStackScene *stack = scene()->undoStack();
    const int components = scene()->componentItems().size();
    const int states = stack->count();
    auto mime = elementMime(probeXml());
    const QPointF point = at(QStringLiteral("row-empty"), 0.5, 0.5);
    QVERIFY(dragOver(mime.get(), point));
    QVERIFY(dropAt(mime.get(), point));
    QCOMPARE(scene()->componentItems().size(), components + 1);
    // Enter, move and drop together add one undo state, so a single undo leads back to the page as
    // it was before the drag.
    QCOMPARE(stack->count(), states + 1);
    mEditor->action_Undo();
    QCOMPARE(scene()->componentItems().size(), components);
    QCOMPARE(qobject_cast<ItemRow *>(element(QStringLiteral("row-empty")))->elementCount(), 0);
}

void TestSceneInput::refusedDropEndsTheDrag()
{
    QVERIFY(openDropPage());
    auto *text = qobject_cast<ItemCompText *>(element(QStringLiteral("six-2")));
    QVERIFY(text);
    WebViewEditorSL *editor = mEditor->textEditor();
    // Created before edit mode is asked for, so the signal cannot be missed. The long wait leaves
    // time for the text editor to start.
    QSignalSpy activated(editor, &WebViewEditorSL::activated);
    text->onEditModeRequested();
    QVERIFY(activated.wait(15000) && activated.last().first().toBool());
    QVERIFY(editor->isActive());

    // Text from another program, dropped on a row while the text is edited.
    QMimeData mime;
    mime.setText(QStringLiteral("dropped"));
    const QPointF point = at(QStringLiteral("row-empty"), 0.5, 0.5);
    QVERIFY(dragOver(&mime, point));
    QVERIFY(manager()->indicator()->isVisible());
    QVERIFY(scene()->isDragInProgress());
    // The drag may enter and show its bar, but the drop is refused while a text is being edited.
    // The checks after it matter most: a refused drop must still end the drag, hide the bar and
    // let go of the dragged data, or the scene would stay in drag state.
    QVERIFY(!dropAt(&mime, point));
    QCOMPARE(qobject_cast<ItemRow *>(element(QStringLiteral("row-empty")))->elementCount(), 0);
    QVERIFY(!scene()->isDragInProgress());
    QVERIFY(!manager()->indicator()->isVisible());
    QVERIFY(!manager()->draggedData());
}

void TestSceneInput::rowToTopEdgeOfABox()
{
    QVERIFY(openDropPage());
    scene()->setExplodedView(true);
    scene()->updateAllItemsHeight();
    const int containers = scene()->rootItem()->containerCount();
    // row-a is the only row of cont-a; the press in its margin makes it the moved element.
    ItemGeneric *row = element(QStringLiteral("row-a"));
    // 2 px in from the top right corner is within the 8 px of row around its blocs, so the press
    // hits the row and no bloc. The check below confirms it before the press is sent.
    const QPointF press = row->mapToScene(QPointF(row->width() - 2, 2));
    QCOMPARE(scene()->elementItemsAt(press).value(0), row);
    QTest::mousePress(mEditor->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(press));
    QCOMPARE(manager()->sourceItem(), row);

    ItemGeneric *box = element(QStringLiteral("cont-d"));
    const QRectF boxRect = box->mapRectToScene(box->localRect());
    // Just inside the box's top edge, which stands for the place before its first row: index 0.
    const QPointF point(boxRect.center().x(), boxRect.top() + 2);
    auto mime = elementMime(QString());
    QVERIFY(dragOver(mime.get(), point));
    QCOMPARE(manager()->target(), box);
    QCOMPARE(manager()->insertIndex, 0);
    QCOMPARE(manager()->indicator()->color(), QColor(QStringLiteral("#EC2C8F")));
    QVERIFY(qAbs(manager()->indicator()->sceneRect().center().y() - boxRect.top()) <= 2);
    QVERIFY(dropAt(mime.get(), point));
    QTest::mouseRelease(mEditor->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(point));

    // The row is the box's first row, whole; the box it left is gone.
    auto *target = qobject_cast<ItemContainer *>(element(QStringLiteral("cont-d")));
    QVERIFY(target);
    // The box had three rows and gains one. The old first row, row-jump, must now be second and
    // still have its three blocs.
    QCOMPARE(target->rows().size(), 4);
    auto *moved = qobject_cast<ItemRow *>(target->rows().first());
    QVERIFY(moved);
    QCOMPARE(moved->elementId(), QStringLiteral("row-a"));
    QCOMPARE(moved->elementCount(), 2);
    QCOMPARE(qobject_cast<ItemRow *>(target->rows().at(1))->elementId(), QStringLiteral("row-jump"));
    QCOMPARE(qobject_cast<ItemRow *>(target->rows().at(1))->elementCount(), 3);
    // row-a was the only row of cont-a, so moving it empties that box, and the box goes with it.
    // The loop below checks that no box without rows is left anywhere on the page.
    QVERIFY(!element(QStringLiteral("cont-a")));
    QCOMPARE(scene()->rootItem()->containerCount(), containers - 1);
    for (ItemContainer *container : scene()->rootItem()->containers())
        QVERIFY2(!container->rows().isEmpty(), qPrintable(container->elementId()));

    // One undo step brings both back.
    mEditor->action_Undo();
    QCOMPARE(scene()->rootItem()->containerCount(), containers);
    QCOMPARE(qobject_cast<ItemContainer *>(element(QStringLiteral("cont-a")))->rows().size(), 1);
}

void TestSceneInput::dragShowsTheElementIcon()
{
    QVERIFY(openDropPage());
    const QStringList ids{QStringLiteral("six-2"), QStringLiteral("inner-cont"), QStringLiteral("row-a"),
                          QStringLiteral("cont-a")};
    for (const QString &id : ids) {
        const QString path = SceneInputController::dragIconPath(element(id));
        // A path that names no existing picture gives a null pixmap, so this covers the resource
        // as well as the choice of the path.
        QVERIFY2(!QPixmap(path).isNull(), qPrintable(id + QLatin1String(": ") + path));
    }
    QCOMPARE(SceneInputController::dragIconPath(element(QStringLiteral("six-2"))),
             QStringLiteral(":/Components/toolbar/icon_items/Text.png"));
}

void TestSceneInput::resizeHandleShows_data()
{
    QTest::addColumn<QString>("leftOf");
    QTest::addColumn<bool>("shown");
    // A bloc cannot go below one column, so between 1 and 1 there is nowhere to move the boundary
    // and no handle shows. With 1 and 2, one column can still change sides.
    QTest::newRow("blocs of 1 and 1") << "full-3" << false;
    QTest::newRow("blocs of 1 and 2") << "one-1" << true;
    QTest::newRow("blocs of 4 and 8") << "comp-a" << true;
    QTest::newRow("within 3 px of the first bloc's left edge") << "first-edge" << false;
}

void TestSceneInput::resizeHandleShows()
{
    QFETCH(QString, leftOf);
    QFETCH(bool, shown);
    QVERIFY(openDropPage());
    QPointF point;
    if (leftOf == QLatin1String("first-edge")) {
        const QRectF first = element(QStringLiteral("comp-a"))->mapRectToScene(element(QStringLiteral("comp-a"))->localRect());
        point = QPointF(first.left() + 1, first.center().y());
    } else {
        point = boundaryAfter(leftOf);
    }
    // A move with no button held, which is what makes the handle appear.
    sceneMouse(QEvent::GraphicsSceneMouseMove, point, Qt::NoButton);
    QCOMPARE(scene()->resizer()->isVisible(), shown);
    if (shown)
        QVERIFY(qAbs(scene()->resizer()->handle()->rect.center().x() - point.x()) <= 3);
}

void TestSceneInput::dragBoundaryToSecondLeftPosition()
{
    QVERIFY(openDropPage());
    const int states = scene()->undoStack()->count();
    const QPointF boundary = boundaryAfter(QStringLiteral("comp-a"));
    sceneMouse(QEvent::GraphicsSceneMouseMove, boundary, Qt::NoButton);
    QVERIFY(scene()->resizer()->isVisible());
    sceneMouse(QEvent::GraphicsSceneMousePress, boundary, Qt::LeftButton);
    ResizerBlocPartitionerIndicator *partitioner = scene()->partitioner();
    QVERIFY(partitioner->isActive());
    BlocPartitionInfo info;
    QVERIFY(partitioner->computeInfo(info));
    // The left bloc has 4 columns and can shrink to 3, 2 or 1, giving 3 positions. The right one
    // has 8 and gives 7 in the same way.
    QCOMPARE(info.leftPositions.size(), 3);
    QCOMPARE(info.rightPositions.size(), 7);
    const double rowX = element(QStringLiteral("row-a"))->scenePos().x();
    // Positions count from the left of the partition area, and the area from the row, so the row's
    // scene x is added to both. They run from left to right: index 0 is weight 1, so index 1 is
    // weight 2.
    const QPointF second(rowX + info.area.left() + info.leftPositions.at(1), boundary.y());
    sceneMouse(QEvent::GraphicsSceneMouseMove, second, Qt::LeftButton);
    QCOMPARE(partitioner->newWeight(), 2);
    sceneMouse(QEvent::GraphicsSceneMouseRelease, second, Qt::NoButton);
    QVERIFY(!partitioner->isActive());
    // What the left bloc loses the right one gains: 4 + 8 becomes 2 + 10, still 12 columns,
    // recorded as one undo state.
    QCOMPARE(weightOf(QStringLiteral("comp-a")), 2);
    QCOMPARE(weightOf(QStringLiteral("comp-b")), 10);
    QCOMPARE(scene()->undoStack()->count(), states + 1);
    QVERIFY(scene()->isModified());
}

void TestSceneInput::endHandleMakesSpacer()
{
    QVERIFY(openDropPage());
    ItemGeneric *last = element(QStringLiteral("six-2"));
    const QRectF rect = last->mapRectToScene(last->localRect());
    ItemGeneric *rowItem = element(QStringLiteral("row-six"));
    const double rowRight = rowItem->scenePos().x() + rowItem->width();
    // If the bloc reaches the end of the row, half a pixel past it would lie outside the row. The
    // limit keeps the point 2 px inside.
    const QPointF end(qMin(rect.right() + 0.5, rowRight - 2), rect.center().y());
    sceneMouse(QEvent::GraphicsSceneMouseMove, end, Qt::NoButton);
    QVERIFY(scene()->resizer()->isVisible());
    // No bloc on the right marks this as the handle at the end of the line, where columns given up
    // go to a new spacer and not to a neighbour.
    QVERIFY(!scene()->resizer()->handle()->rightElement);
    sceneMouse(QEvent::GraphicsSceneMousePress, end, Qt::LeftButton);
    BlocPartitionInfo info;
    QVERIFY(scene()->partitioner()->computeInfo(info));
    QCOMPARE(info.leftPositions.size(), 5);
    // Five positions stand for weights 1 to 5, so index 3 means weight 4 and leaves 2 of the 6
    // columns for the spacer.
    const QPointF twoLeft(rowItem->scenePos().x() + info.area.left() + info.leftPositions.at(3), end.y());
    sceneMouse(QEvent::GraphicsSceneMouseMove, twoLeft, Qt::LeftButton);
    sceneMouse(QEvent::GraphicsSceneMouseRelease, twoLeft, Qt::NoButton);
    auto *row = qobject_cast<ItemRow *>(rowItem);
    QCOMPARE(row->elementCount(), 3);
    QCOMPARE(weightOf(QStringLiteral("six-2")), 4);
    auto *spacer = qobject_cast<ItemCompSpacer *>(row->elementAt(2));
    QVERIFY(spacer);
    QCOMPARE(spacer->weight(-1), 2);
    // The drag was on the large screen: the other screens keep their 6 + 6 and show no spacer.
    for (const int screen : {0, 1, 2}) {
        QCOMPARE(qobject_cast<ItemBloc *>(element(QStringLiteral("six-1")))->weight(screen), 6);
        QCOMPARE(qobject_cast<ItemBloc *>(element(QStringLiteral("six-2")))->weight(screen), 6);
        QVERIFY(!spacer->isVisibleOnScreen(screen));
    }
    QVERIFY(spacer->isVisibleOnScreen(3));
    // The published row says the same: the spacer shows on the large screen only.
    QVERIFY(scene()->onSave());
    Page saved;
    // A second Page object read from the saved file, so the checks below cover what was written
    // and not what the scene holds. rowData points into it, so it has to stay alive until the HTML
    // has been made.
    QVERIFY(saved.openByKey(Project::instance(), QStringLiteral("pages/home.xml")));
    DataRow *rowData = nullptr;
    for (DataContainer *container : saved.layout()->containers()) {
        for (DataRowCommon *common : container->rows()) {
            auto *candidate = qobject_cast<DataRow *>(common);
            if (candidate && candidate->elementId() == QLatin1String("row-six"))
                rowData = candidate;
        }
    }
    QVERIFY(rowData);
    SynchronizationContext context(Project::instance());
    PageSynchroContext page;
    context.setPageSynchroContext(&page);
    QString html;
    {
        IndentedTextWriter writer(&html);
        rowData->writeHtml(&context, &writer);
    }
    // Relies on each bloc's column classes standing on one line, so the three lines are six-1,
    // six-2 and the spacer, in row order.
    const QStringList blocLines = html.split(QLatin1Char('\n')).filter(QStringLiteral("col-"));
    QCOMPARE(blocLines.size(), 3);
    for (const QString &classes : {QStringLiteral("col-xs-6"), QStringLiteral("col-sm-6"), QStringLiteral("col-md-6")})
        QVERIFY2(blocLines.at(0).contains(classes) && blocLines.at(1).contains(classes), qPrintable(html));
    QVERIFY2(blocLines.at(0).contains(QStringLiteral("col-lg-6")) && blocLines.at(1).contains(QStringLiteral("col-lg-4")),
             qPrintable(html));
    for (const QString &hidden : {QStringLiteral("hidden-xs"), QStringLiteral("hidden-sm"), QStringLiteral("hidden-md")})
        QVERIFY2(blocLines.at(2).contains(hidden), qPrintable(html));
    QVERIFY2(blocLines.at(2).contains(QStringLiteral("col-lg-2")) && !blocLines.at(2).contains(QStringLiteral("hidden-lg")),
             qPrintable(html));
    // Pictures are saved only when the variable names a folder; a normal run skips this part.
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty()) {
        grabView().save(shots + QStringLiteral("/sceneinput_end_spacer_lg.png"));
        scene()->setBScreen(BScreenDefinition::Md);
        grabView().save(shots + QStringLiteral("/sceneinput_end_spacer_md.png"));
    }
}

void TestSceneInput::releaseBeforeSnappingChangesNothing()
{
    QVERIFY(openDropPage());
    const int states = scene()->undoStack()->count();
    const QPointF boundary = boundaryAfter(QStringLiteral("comp-a"));
    sceneMouse(QEvent::GraphicsSceneMouseMove, boundary, Qt::NoButton);
    sceneMouse(QEvent::GraphicsSceneMousePress, boundary, Qt::LeftButton);
    QVERIFY(scene()->partitioner()->isActive());
    // 3 px is too short a way to reach another column position, so the drag must end with the
    // weights 4 and 8, no new undo state and an unmodified page.
    sceneMouse(QEvent::GraphicsSceneMouseMove, boundary + QPointF(3, 0), Qt::LeftButton);
    sceneMouse(QEvent::GraphicsSceneMouseRelease, boundary + QPointF(3, 0), Qt::NoButton);
    QCOMPARE(weightOf(QStringLiteral("comp-a")), 4);
    QCOMPARE(weightOf(QStringLiteral("comp-b")), 8);
    QCOMPARE(scene()->undoStack()->count(), states);
    QVERIFY(!scene()->isModified());
}

void TestSceneInput::rightAndMiddleClicks()
{
    QVERIFY(openDropPage());
    QWidget *viewport = mEditor->viewport();
    const QPoint onComp = viewPoint(at(QStringLiteral("jump-2"), 0.5, 0.5));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onComp);
    QCOMPARE(scene()->selectedElementItems(), QList<ItemGeneric *>{element(QStringLiteral("jump-2"))});
    // Created after the first click, so that it counts only what the right and middle clicks
    // cause.
    QSignalSpy cleaned(scene(), &PageLayoutScene::selectionCleaned);
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, viewPoint(at(QStringLiteral("comp-a"), 0.5, 0.5)));
    // The right click lands on another component and still leaves the selection alone. The middle
    // click lands on the selected component and clears the selection, with one signal.
    QCOMPARE(scene()->selectedElementItems(), QList<ItemGeneric *>{element(QStringLiteral("jump-2"))});
    QCOMPARE(cleaned.count(), 0);
    QTest::mouseClick(viewport, Qt::MiddleButton, Qt::NoModifier, onComp);
    QVERIFY(scene()->selectedElementItems().isEmpty());
    QCOMPARE(cleaned.count(), 1);
}

void TestSceneInput::shiftClicksWalkDownAndWrap()
{
    QVERIFY(openDropPage());
    ItemGeneric *bloc = nullptr;
    for (ItemGeneric *item : scene()->elementItems()) {
        if (qobject_cast<ItemBlocContainer *>(item))
            bloc = item;
    }
    // Six clicks at one point go outwards through five levels and then start again at the
    // component. The sub-box inner-cont has no step of its own; the bloc that wraps it comes in
    // its place.
    const QList<ItemGeneric *> expected{element(QStringLiteral("comp-in")), element(QStringLiteral("inner-row")), bloc,
                                        element(QStringLiteral("row-f")), element(QStringLiteral("cont-f")),
                                        element(QStringLiteral("comp-in"))};
    const QPoint point = viewPoint(at(QStringLiteral("comp-in"), 0.5, 0.5));
    for (ItemGeneric *item : expected) {
        QVERIFY(item);
        QTest::mouseClick(mEditor->viewport(), Qt::LeftButton, Qt::ShiftModifier, point);
        QCOMPARE(scene()->selectedElementItems(), QList<ItemGeneric *>{item});
    }
}

void TestSceneInput::ctrlClickKeepsOneKind()
{
    QVERIFY(openDropPage());
    QWidget *viewport = mEditor->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, viewPoint(at(QStringLiteral("comp-a"), 0.5, 0.5)));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, viewPoint(at(QStringLiteral("jump-1"), 0.5, 0.5)));
    QCOMPARE(scene()->selectedElementItems().size(), 2);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, viewPoint(at(QStringLiteral("row-empty"), 0.5, 0.5)));
    // A row cannot join a selection of components: the click is ignored, neither adding the row
    // nor replacing what is selected.
    QCOMPARE(scene()->selectedElementItems().size(), 2);
    QVERIFY(!element(QStringLiteral("row-empty"))->isSelected());
    // Ctrl on a selected component takes it out.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, viewPoint(at(QStringLiteral("comp-a"), 0.5, 0.5)));
    QCOMPARE(scene()->selectedElementItems(), QList<ItemGeneric *>{element(QStringLiteral("jump-1"))});
}

void TestSceneInput::keysDeleteCopyPaste()
{
    QVERIFY(openDropPage());
    QWidget *viewport = mEditor->viewport();
    const int components = scene()->componentItems().size();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, viewPoint(at(QStringLiteral("jump-2"), 0.5, 0.5)));
    QTest::keyClick(viewport, Qt::Key_C, Qt::ControlModifier);
    // The clipboard owns this object, and it is read before anything else is copied, since a later
    // copy may replace it.
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied && !copied->data(MimeDragDropManager::mimeType(scene())).isEmpty());
    QTest::keyClick(viewport, Qt::Key_Delete);
    QCOMPARE(scene()->componentItems().size(), components - 1);
    QVERIFY(!element(QStringLiteral("jump-2")));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, viewPoint(at(QStringLiteral("jump-1"), 0.5, 0.5)));
    QTest::keyClick(viewport, Qt::Key_V, Qt::ControlModifier);
    // One component was deleted and one pasted, so the count is back at the start. Pasting after
    // the delete shows that the copy does not depend on the original.
    QCOMPARE(scene()->componentItems().size(), components);
}

void TestSceneInput::textWithACharacterXmlCannotHoldIsCopiedAndMoved_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<QString>("kept");
    // XML 1.0 allows no control characters below U+0020 but tab, line feed and carriage return,
    // and not U+FFFF. In the test the character stands between "Earlier " and "words": if it is
    // dropped, one space is left, and if it becomes a space, as with U+000B and U+000C, there are
    // two.
    QTest::newRow("U+0002") << QChar(0x0002) << "<p>Earlier words</p>";
    QTest::newRow("U+000B") << QChar(0x000B) << "<p>Earlier  words</p>";
    QTest::newRow("U+000C") << QChar(0x000C) << "<p>Earlier  words</p>";
    QTest::newRow("U+FFFF") << QChar(0xFFFF) << "<p>Earlier words</p>";
}

// Pasted text may hold a character that no file can: the copy and the moved text keep every
// word, without that character.
void TestSceneInput::textWithACharacterXmlCannotHoldIsCopiedAndMoved()
{
    QFETCH(QChar, character);
    QFETCH(QString, kept);
    QVERIFY(openDropPage());
    // Gives a marker instead of an empty string when there is no text record, so a missing text
    // cannot be taken for an empty one.
    const auto textOf = [this](ItemGeneric *item) {
        auto *component = qobject_cast<ItemComponent *>(item);
        auto *record = component ? qobject_cast<LocalizedDataText *>(component->dataComponent()->getLangData(scene()->lang()))
                                 : nullptr;
        return record ? record->text() : QStringLiteral("<no text>");
    };
    auto *text = qobject_cast<ItemComponent *>(element(QStringLiteral("six-2")));
    auto *record = qobject_cast<LocalizedDataText *>(text->dataComponent()->getOrCreateLangData(scene()->lang(), true));
    record->setHtml(QStringLiteral("<p>Earlier ") + character + QStringLiteral("words</p>"));
    QWidget *viewport = mEditor->viewport();
    const int components = scene()->componentItems().size();
    BoxAnswers boxes;

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, viewPoint(at(QStringLiteral("six-2"), 0.5, 0.5)));
    QTest::keyClick(viewport, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(viewport, Qt::Key_V, Qt::ControlModifier);
    // Neither the copy nor the paste may open a message: the character goes silently.
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(scene()->componentItems().size(), components + 1);
    QStringList pasted;
    for (ItemComponent *item : scene()->componentItems()) {
        // The pasted component gets an id of its own, so leaving out six-2 leaves the copy.
        // Comparing with a list of one also requires that no other text component is on the page.
        if (qobject_cast<DataCompText *>(item->dataComponent()) && item->elementId() != QLatin1String("six-2"))
            pasted << textOf(item);
    }
    QCOMPARE(pasted, QStringList{kept});

    // Moved before its neighbour: the press makes it the element the drag moves.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, viewPoint(at(QStringLiteral("six-2"), 0.5, 0.5)));
    QCOMPARE(manager()->sourceItem(), element(QStringLiteral("six-2")));
    auto mime = elementMime(QString());
    // The left quarter of six-1 means the place before it, so six-2 goes from second to first in
    // its row.
    QVERIFY(dragOver(mime.get(), at(QStringLiteral("six-1"), 0.25, 0.5)));
    QVERIFY(dropAt(mime.get(), at(QStringLiteral("six-1"), 0.25, 0.5)));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, viewPoint(at(QStringLiteral("six-2"), 0.5, 0.5)));
    auto *row = qobject_cast<ItemRow *>(element(QStringLiteral("row-six")));
    QVERIFY(row);
    QCOMPARE(row->elementAt(0)->elementId(), QStringLiteral("six-2"));
    QCOMPARE(textOf(row->elementAt(0)), kept);
}

void TestSceneInput::doubleClickOnEmptyPage()
{
    QVERIFY(openPage(QStringLiteral("pages/empty.xml"), fixture("page_empty.xml")));
    const QPoint centre = mEditor->viewport()->rect().center();
    ModalAnswerer answerer;
    QString dialogClass;
    // Queued before the double click, since the dialog may open and wait while the click is still
    // being handled. The class name is noted before reject closes the dialog.
    answerer.enqueue([&dialogClass](QDialog *dialog) {
        dialogClass = QLatin1String(dialog->metaObject()->className());
        dialog->reject();
    });
    QTest::mouseDClick(mEditor->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_COMPARE(answerer.answered(), 1);
    QCOMPARE(dialogClass, QStringLiteral("FramePageProperties"));

    QVERIFY(openPage(QStringLiteral("sub_pages/part.xml"), fixture("page_empty.xml")));
    QVERIFY(scene()->isSubPage());
    BoxAnswers boxes;
    QTest::mouseDClick(mEditor->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    // The same double click on a sub page brings up a message where a page would open its
    // properties.
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("No page properties on Sub pages !")});
}

void TestSceneInput::contextMenuLanguages()
{
    ProjectLocalizationProperties *languages = Project::instance()->localizationProperties();
    languages->reset();
    languages->initDefaultLangs(QStringLiteral("fr"));
    languages->addLang(QStringLiteral("de"), QStringLiteral("de"));
    // Set before the page is opened, because the menu offers the other languages as sources for
    // the one being edited.
    mManager->setLang(QStringLiteral("en"));
    QVERIFY(openDropPage());
    const QString editing = scene()->lang();
    QCOMPARE(editing, QStringLiteral("en"));
    auto menuTexts = [this](const QPointF &point) {
        // The caller owns the menu that is built here, hence the unique_ptr. Separators become
        // "-", so the list has one entry per action.
        std::unique_ptr<QMenu> menu(scene()->input()->buildContextMenu(point));
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    };
    const QPointF onComp = at(QStringLiteral("comp-a"), 0.5, 0.5);
    QStringList texts = menuTexts(onComp);
    // With nothing selected the menu speaks of the element under the pointer by name. Once comp-a
    // is selected, the entries are about the selection instead.
    QCOMPARE(texts.first(), QStringLiteral("Remove element %1").arg(element(QStringLiteral("comp-a"))->usualName()));
    QCOMPARE(texts.last(), QStringLiteral("Edit page properties"));

    scene()->selection()->selectByIds({QStringLiteral("comp-a")});
    texts = menuTexts(onComp);
    QCOMPARE(texts.mid(0, 2), (QStringList{QStringLiteral("Remove selected elements"), QStringLiteral("Copy selected elements")}));
    // One language leaves nothing to copy from, so the entry appears only after several languages
    // have been enabled below.
    QVERIFY(!texts.join(QLatin1Char('|')).contains(QLatin1String("Copy data from language")));

    languages->setMultiLangEnabled(true);
    QCOMPARE(Project::instance()->langs(), (QStringList{QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("de")}));
    texts = menuTexts(onComp);
    const QStringList copies = texts.filter(QStringLiteral("Copy data from language"));
    // Of fr, en and de, the edited en is left out, which gives two entries in the order of the
    // project's languages.
    QCOMPARE(copies.size(), 2);
    QVERIFY2(copies.first().contains(QLatin1String("fr")) && copies.last().contains(QLatin1String("de")),
             qPrintable(copies.join(QLatin1Char('|'))));
}

void TestSceneInput::removalOffersOnlyWhatGoes_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<bool>("removable");
    // For each place, the element on top is checked first, then the menu and then a direct
    // removal. Only the component may go; the page, a row jump and the inner box must stay.
    QTest::newRow("gap between boxes") << "gap" << false;
    QTest::newRow("top of an empty page") << "empty-page" << false;
    QTest::newRow("row jump") << "jump" << false;
    QTest::newRow("sub-box padding") << "sub-box" << false;
    QTest::newRow("component") << "comp-a" << true;
}

void TestSceneInput::removalOffersOnlyWhatGoes()
{
    QFETCH(QString, over);
    QFETCH(bool, removable);
    if (over == QLatin1String("empty-page"))
        QVERIFY(openPage(QStringLiteral("pages/empty.xml"), fixture("page_empty.xml")));
    else
        QVERIFY(openDropPage());
    // The exploded view opens the gaps between boxes and around the rows of a sub-box.
    scene()->setExplodedView(true);
    scene()->updateAllItemsHeight();
    QPointF point;
    if (over == QLatin1String("gap")) {
        const QRectF rect = element(QStringLiteral("cont-a"))->mapRectToScene(element(QStringLiteral("cont-a"))->localRect());
        point = QPointF(rect.center().x(), rect.bottom() + 5);
    } else if (over == QLatin1String("empty-page")) {
        point = QPointF(scene()->sceneRect().center().x(), scene()->sceneRect().top() + 3);
    } else if (over == QLatin1String("jump")) {
        // The large screen refuses row jumps, so one is placed on a smaller screen, between jump-1
        // and its neighbour.
        scene()->setBScreen(Md);
        auto mime = elementMime(jumpXml());
        const QPointF between = at(QStringLiteral("jump-1"), 0.9, 0.5);
        QVERIFY(dragOver(mime.get(), between));
        QVERIFY(dropAt(mime.get(), between));
        ItemGeneric *jump = nullptr;
        for (ItemGeneric *item : scene()->elementItems()) {
            if (qobject_cast<ItemRowJump *>(item))
                jump = item;
        }
        QVERIFY(jump);
        point = jump->mapRectToScene(jump->localRect()).center();
        // Placing the jump leaves it selected and the page modified. Both are cleared, because the
        // checks below start from an empty selection and an unmodified page.
        scene()->selection()->action_UnselectAll();
        scene()->setModified(false);
    } else if (over == QLatin1String("sub-box")) {
        ItemGeneric *inner = element(QStringLiteral("inner-cont"));
        // 2 px in from the top is inside the 8 px that the exploded view keeps between a box and
        // its rows, so the box itself is hit and none of its rows.
        point = inner->mapToScene(QPointF(inner->width() / 2, 2));
    } else {
        point = at(over, 0.5, 0.5);
    }
    const QList<ItemGeneric *> under = scene()->elementItemsAt(point);
    QVERIFY(!under.isEmpty());
    ItemGeneric *top = under.first();
    if (over == QLatin1String("jump"))
        QVERIFY(qobject_cast<ItemRowJump *>(top));
    if (over == QLatin1String("sub-box")) {
        auto *inner = qobject_cast<ItemContainer *>(top);
        QVERIFY(inner && inner->parentBlocContainer());
    }
    if (over == QLatin1String("gap") || over == QLatin1String("empty-page"))
        QVERIFY(qobject_cast<ItemPageLayout *>(top));
    QVERIFY(scene()->selection()->selectedItems().isEmpty());

    std::unique_ptr<QMenu> menu(scene()->input()->buildContextMenu(point));
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    QCOMPARE(texts.contains(QStringLiteral("Remove element %1").arg(top->usualName())), removable);
    QCOMPARE(texts.last(), QStringLiteral("Edit page properties"));

    // Whatever asks for it, a removal that takes nothing leaves the page as it was.
    const int states = scene()->undoStack()->count();
    const int elements = scene()->elementItems().size();
    QVERIFY(!scene()->isModified());
    scene()->selection()->removeItems({top});
    // Each of the three checks compares a change with the removable flag. A refused removal must
    // show none of them: no fewer elements, no modified page and no undo state, so an undo never
    // steps back to an identical page.
    QCOMPARE(scene()->elementItems().size() < elements, removable);
    QCOMPARE(scene()->isModified(), removable);
    QCOMPARE(scene()->undoStack()->count() > states, removable);
}

void TestSceneInput::emptyPageHint()
{
    QVERIFY(openPage(QStringLiteral("pages/empty.xml"), fixture("page_empty.xml")));
    // A coloured page shows the white box apart from the page.
    ComponentBackground *background = scene()->page()->properties()->background();
    background->setType(ComponentBackground::ColorBackground);
    background->setEnabled(true);
    background->gradient()->setColor1(QColor(0, 0, 200));
    QTest::qWait(300);
    const QImage shot = grabView();
    const QRectF area(QPointF(0, 0), QSizeF(mEditor->viewport()->size()));
    // The box of the hint, 400 by 80 px, centred across on the page and down on the visible area.
    // Both are given in viewport pixels so they match the picture.
    QRectF box(0, 0, 400, 80);
    box.moveCenter(mEditor->mapFromScene(QPointF(scene()->sceneRect().center().x(), area.center().y())));
    box.moveCenter(QPointF(box.center().x(), area.center().y()));
    const QRgb inside = shot.pixel(QPoint(int(box.left()) + 8, int(box.top()) + 8));
    // White at 90 % over the page.
    QCOMPARE(QColor(inside), QColor(230, 230, 250));
    const QRgb outside = shot.pixel(QPoint(int(box.left()) + 8, int(box.top()) - 6));
    QCOMPARE(QColor(outside), QColor(0, 0, 200));
    // Counts dark pixels along the middle line of the box, 10 px in from either side. The box is
    // nearly white, so more than a few dark ones can only be the letters.
    int dark = 0;
    for (int x = int(box.left()) + 10; x < int(box.right()) - 10; ++x) {
        if (qGray(shot.pixel(x, int(box.center().y()))) < 128)
            ++dark;
    }
    QVERIFY2(dark > 5, "the hint's text");
}

void TestSceneInput::nothingInFrontWhileDragging()
{
    QVERIFY(openDropPage());
    ItemGeneric *hovered = element(QStringLiteral("jump-2"));
    const QPointF point = at(QStringLiteral("jump-2"), 0.5, 0.5);
    hover(point);
    QCOMPARE(scene()->hoveredItem(), hovered);
    const QRectF rect = hovered->mapRectToScene(hovered->localRect());
    // The label is drawn above the element, so a pixel 9 px over its top edge and 3 px in from the
    // left lies within it, clear of the element itself.
    const QPoint labelPixel = viewPoint(QPointF(rect.left() + 3, rect.top() - 9));
    auto labelShown = [&] { return QColor(grabView().pixel(labelPixel)) == hovered->frameColor(); };
    QVERIFY(labelShown());

    auto mime = elementMime(probeXml());
    // Only the enter is sent, without the move that dragOver adds: the label must be gone as soon
    // as the drag starts.
    QDragEnterEvent enter(viewPoint(point), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mEditor->viewport(), &enter);
    QVERIFY(scene()->isDragInProgress());
    QVERIFY(!labelShown());
    scene()->input()->customDragLeaveEvent();
    QVERIFY(labelShown());

    // A column drag hides it as well.
    const QPointF boundary = boundaryAfter(QStringLiteral("comp-a"));
    sceneMouse(QEvent::GraphicsSceneMouseMove, boundary, Qt::NoButton);
    sceneMouse(QEvent::GraphicsSceneMousePress, boundary, Qt::LeftButton);
    QVERIFY(scene()->partitioner()->isActive());
    // Set again by hand, since moving to the boundary may have changed the hovered item. Otherwise
    // the label could be missing simply because nothing was hovered.
    scene()->setHoveredItem(hovered);
    QVERIFY(!labelShown());
    sceneMouse(QEvent::GraphicsSceneMouseRelease, boundary, Qt::NoButton);
}

void TestSceneInput::searchMarksWinOverFilter()
{
    QVERIFY(openDropPage());
    auto *text = qobject_cast<ItemComponent *>(element(QStringLiteral("six-2")));
    auto *record = qobject_cast<LocalizedDataText *>(text->dataComponent()->getOrCreateLangData(scene()->lang(), true));
    record->setHtml(QStringLiteral("alpha beta"));
    // The filter frames every row and container with a cascading screen; none here, so
    // hidden elements are faked through the flag the filter reads.
    SceneFilterState &filter = scene()->filterState();
    filter.hasHiddenElements = true;
    filter.hiddenFilterOn = true;
    filter.setFlag(SceneFilterState::HiddenElements, true);
    ItemGeneric *hiddenOne = element(QStringLiteral("comp-a"));
    hiddenOne->setHiddenOnScreen(Md, true);
    QVERIFY(filter.isFiltering());
    const QPoint markedPixel = viewPoint(at(QStringLiteral("six-2"), 0.5, 0.5));
    const QPoint filteredPixel = viewPoint(at(QStringLiteral("comp-a"), 0.5, 0.5));
    // The first picture is taken with the filter off and gives the plain colours to compare with.
    // With the filter on, comp-a keeps its colour because it counts as hidden, and six-2 is
    // shaded.
    filter.setFlag(SceneFilterState::HiddenElements, false);
    QImage shot = grabView();
    const QColor markedPlain = shot.pixel(markedPixel);
    const QColor filteredPlain = shot.pixel(filteredPixel);
    filter.setFlag(SceneFilterState::HiddenElements, true);
    shot = grabView();
    QCOMPARE(QColor(shot.pixel(filteredPixel)), filteredPlain);
    QVERIFY(QColor(shot.pixel(markedPixel)) != markedPlain);

    SearchGlobalHandler *search = SearchGlobalHandler::instance();
    SearchCriteria criteria;
    criteria.lang = scene()->lang();
    criteria.parse(QStringLiteral("alpha"));
    // The calls follow the order of a real search: it starts, reports a page, that page becomes
    // the current one, and the result takes the focus. The marks are checked only after the last
    // step.
    search->onSearchStarted(criteria);
    search->onItemFound(InfoFoundItem{mManager->currentPageKey(), true});
    search->setCurrentPage(mManager->currentPageKey());
    search->focusInResult();
    QVERIFY(search->mustMarkComponents());
    QVERIFY(text->isSearchMarked());
    QVERIFY(!hiddenOne->isSearchMarked());
    shot = grabView();
    // The searched text is lit, the filtered element is shaded now.
    QCOMPARE(QColor(shot.pixel(markedPixel)), markedPlain);
    QVERIFY(QColor(shot.pixel(filteredPixel)) != filteredPlain);
}

void TestSceneInput::showSearchMarksTheAnchor()
{
    QVERIFY(openDropPage());
    auto *text = qobject_cast<ItemComponent *>(element(QStringLiteral("six-2")));
    auto *record = qobject_cast<LocalizedDataText *>(text->dataComponent()->getOrCreateLangData(scene()->lang(), true));
    record->setHtml(QStringLiteral("garden words"));
    auto *other = qobject_cast<ItemComponent *>(element(QStringLiteral("comp-a")));
    QVERIFY(other);
    // comp-a now has an active anchor but not the searched word, and six-2 has the word, so each
    // search below can mark at most one of the two.
    other->dataComponent()->anchor()->setActive(true);

    SearchGlobalHandler *search = SearchGlobalHandler::instance();
    const QString page = mManager->currentPageKey();
    // Runs a whole search over the current page. With inContent false the page counts as found by
    // its name alone, and then no component may be marked.
    const auto markFor = [&](const QString &text, bool inContent) {
        SearchCriteria criteria;
        criteria.lang = scene()->lang();
        criteria.parse(text);
        search->onSearchStarted(criteria);
        search->onItemFound(InfoFoundItem{page, inContent});
        search->setCurrentPage(page);
        search->focusInResult();
    };
    // A page found by its name marks nothing.
    markFor(QStringLiteral(":show anchor"), true);
    QVERIFY(search->mustMarkComponents());
    QVERIFY(other->isSearchMarked());
    QVERIFY(!text->isSearchMarked());
    markFor(QStringLiteral("garden"), true);
    QVERIFY(!other->isSearchMarked());
    QVERIFY(text->isSearchMarked());
    markFor(QStringLiteral(":show \"img/none.png\""), true);
    QVERIFY(!other->isSearchMarked());
    QVERIFY(!text->isSearchMarked());
    markFor(QStringLiteral("garden"), false);
    QVERIFY(!search->mustMarkComponents());
}

void TestSceneInput::hoverLabelPlacement()
{
    QVERIFY(openDropPage());
    // A view this low makes the page scroll, which lets the test choose how much room there is
    // above the element.
    mEditor->resize(1300, 160);
    QTest::qWait(300);
    ItemGeneric *item = element(QStringLiteral("jump-2"));
    scene()->setHoveredItem(item);
    const QRectF rect = item->mapRectToScene(item->localRect());
    // Scrolls until the element's top edge is topOffset pixels under the top of the view, then
    // draws only the label. The result is 1 for a label inside the element, -1 for one above it
    // and 0 if neither pixel has the frame colour.
    auto labelRowAt = [&](int topOffset) {
        mEditor->verticalScrollBar()->setValue(int(rect.top()) - topOffset);
        const QRectF visible(QPointF(mEditor->horizontalScrollBar()->value(), mEditor->verticalScrollBar()->value()),
                             QSizeF(mEditor->viewport()->size()));
        // As large as the scene, so scene positions can be used as pixel positions and nothing but
        // the label is painted.
        QImage image(scene()->sceneRect().size().toSize() + QSize(0, 400), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene()->drawHoverLabel(&painter, item);
        painter.end();
        const int x = int(rect.left()) + 2;
        const QColor inside = image.pixel(x, int(rect.top()) + 9);
        const QColor above = image.pixel(x, int(rect.top()) - 9);
        Q_UNUSED(visible);
        if (inside == item->frameColor())
            return 1;
        if (above == item->frameColor())
            return -1;
        return 0;
    };
    // A scroll bar clamps values beyond its range, so the maximum has to lie past the element's
    // top or the offsets would not be as asked.
    QVERIFY(mEditor->verticalScrollBar()->maximum() > int(rect.top()));
    // At 10 and 21 px there is too little room over the element, and the label goes inside. At 40
    // px it fits above.
    QCOMPARE(labelRowAt(10), 1);
    QCOMPARE(labelRowAt(21), 1);
    QCOMPARE(labelRowAt(40), -1);
}

void TestSceneInput::filterRestoresScrollBars()
{
    QVERIFY(openDropPage());
    mEditor->resize(1300, 160);
    QTest::qWait(300);
    QScrollBar *vertical = mEditor->verticalScrollBar();
    QVERIFY(vertical->maximum() > 100);
    vertical->setValue(37);
    SceneFilterState &filter = scene()->filterState();
    filter.hasHiddenElements = true;
    filter.hiddenFilterOn = true;
    filter.setFlag(SceneFilterState::HiddenElements, true);
    // The hidden element lies further down the page, so turning the filter on scrolls to it, and
    // the next check sees the value leave 37.
    element(QStringLiteral("comp-in"))->setHiddenOnScreen(Md, true);
    scene()->onFilterDisplayActivated(true);
    QVERIFY(vertical->value() != 37);
    // The flags are cleared before the display is turned off. The old position must be back at
    // once and must still hold 100 ms later, so no scrolling that comes late may undo it.
    filter.reset();
    scene()->onFilterDisplayActivated(false);
    QCOMPARE(vertical->value(), 37);
    QTest::qWait(100);
    QCOMPARE(vertical->value(), 37);
}

void TestSceneInput::explodedViewPlacesEveryRow()
{
    QVERIFY(openDropPage());
    ItemGeneric *row = element(QStringLiteral("row-empty"));
    ItemGeneric *container = element(QStringLiteral("cont-b"));
    scene()->setExplodedView(true);
    // The exploded view moves the row 8 px in from the left and top of its box. Going back must
    // take this away for an empty row too, or the bar would be drawn partly outside the box.
    QCOMPARE(row->pos(), QPointF(8, 8));
    scene()->setExplodedView(false);
    // The row sits inside its container again, and so does the drop bar over it.
    QCOMPARE(row->pos(), QPointF(0, 0));
    QCOMPARE(row->width(), container->width());
    auto mime = elementMime(probeXml());
    QVERIFY(dragOver(mime.get(), at(QStringLiteral("row-empty"), 0.5, 0.5)));
    const QRectF box = container->mapRectToScene(container->localRect());
    QVERIFY(box.contains(manager()->indicator()->sceneRect()));
}

// The generated code included below is needed because classes with Q_OBJECT are declared in this
// source file. It only refers to the declared slots, so tests may also be defined after it.
QTEST_MAIN(TestSceneInput)
#include "tst_sceneinput.moc"

void TestSceneInput::noSelectionFrameDuringColumnDrag()
{
    QVERIFY(openDropPage());
    ItemGeneric *selected = element(QStringLiteral("comp-b"));
    selected->setSelected(true);
    const QRectF rect = selected->mapRectToScene(selected->localRect());
    // The frame lies 1 px outside the element with a 3 px pen: look along its bottom edge.
    const QPoint edge = viewPoint(QPointF(rect.center().x(), rect.bottom()));
    // Looks at six pixels, from 2 above the edge to 3 below, so that rounding of the frame's place
    // does not matter. One pixel in the frame colour is enough.
    auto frameShown = [&] {
        const QImage shot = grabView();
        for (int dy = -2; dy <= 3; ++dy) {
            if (QColor(shot.pixel(edge.x(), edge.y() + dy)) == selected->frameColor())
                return true;
        }
        return false;
    };
    QVERIFY(frameShown());

    const QPointF boundary = boundaryAfter(QStringLiteral("comp-a"));
    sceneMouse(QEvent::GraphicsSceneMouseMove, boundary, Qt::NoButton);
    sceneMouse(QEvent::GraphicsSceneMousePress, boundary, Qt::LeftButton);
    QVERIFY(scene()->partitioner()->isActive());
    // Pressing on the boundary may have cleared the selection. With the element selected again, a
    // missing frame can only come from the drag in progress, and after the release the frame must
    // return.
    selected->setSelected(true);
    QVERIFY(!frameShown());
    sceneMouse(QEvent::GraphicsSceneMouseRelease, boundary, Qt::NoButton);
    QVERIFY(!scene()->partitioner()->isActive());
    QVERIFY(frameShown());
}

void TestSceneInput::zoneHeightFollowsTheScreen_data()
{
    QTest::addColumn<QString>("xml");
    // Each row carries the XML of a new component as text, so the data function leaves no object
    // behind and the payload is made in the test.
    QTest::newRow("map") << DataCompMaps().toString(QStringLiteral("dump"));
    QTest::newRow("colour zone") << DataCompColor().toString(QStringLiteral("dump"));
}

void TestSceneInput::zoneHeightFollowsTheScreen()
{
    QFETCH(QString, xml);
    QVERIFY(openDropPage());
    auto mime = elementMime(xml);
    const QPointF point = at(QStringLiteral("row-empty"), 0.5, 0.5);
    QVERIFY(dragOver(mime.get(), point));
    QVERIFY(dropAt(mime.get(), point));
    auto *item = qobject_cast<ItemComponent *>(qobject_cast<ItemRow *>(element(QStringLiteral("row-empty")))->elementAt(0));
    QVERIFY(item);
    // The two classes have no common access to the zone here, so each is tried in turn. It stays
    // null for any other class, and the check below stops the test.
    IntPropertyAccordingScreen *zone = nullptr;
    if (auto *maps = item->dataAs<DataCompMaps>())
        zone = maps->heightZone();
    if (auto *colour = item->dataAs<DataCompColor>())
        zone = colour->heightZone();
    QVERIFY(zone);
    // All screens start from 150, then the large one gets 400 and the smallest 200. With three
    // different numbers, a height taken from the wrong screen shows up.
    zone->reset(150, false);
    zone->value(Lg, 0) = 400;
    zone->value(Xs, 0) = 200;
    // The component takes its own new height first, and only then can the row and the box above it
    // be laid out around it.
    item->updateSize();
    item->updateLayoutUpwards();
    QCOMPARE(item->height(), 400.0);
    scene()->setBScreen(Xs);
    // No size update is asked for here: the change of screen alone has to bring the new height.
    QCOMPARE(item->height(), 200.0);
    scene()->setBScreen(Lg);
    QCOMPARE(item->height(), 400.0);
}

void TestSceneInput::pictureShowsItsBorderAndCorners()
{
    QVERIFY(openDropPage());
    // The key is relative to the resources folder, and the component stores the key, not the full
    // path. The picture is written in place directly, without an import.
    const QString key = Project::instance()->path(Project::ImagesFolderName) + QStringLiteral("framed.png");
    const QString file = Project::instance()->path(Project::ResourcesFolder) + key;
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(file));

    auto mime = elementMime(DataCompImage().toString(QStringLiteral("dump")));
    const QPointF point = at(QStringLiteral("row-empty"), 0.5, 0.5);
    QVERIFY(dragOver(mime.get(), point));
    QVERIFY(dropAt(mime.get(), point));
    auto *item = qobject_cast<ItemCompImage *>(qobject_cast<ItemRow *>(element(QStringLiteral("row-empty")))->elementAt(0));
    QVERIFY(item);
    // The drop leaves the component selected, and a selection frame would be painted over the very
    // edge whose colours are read below.
    scene()->selection()->action_UnselectAll();
    DataCompImage *data = item->imageData();
    data->images()->normal()->setKey(key);
    data->border()->setColor(Qt::red);
    // 8 px of border and a radius of 40 on every side, set for the large screen only, which is the
    // one the page is shown on.
    data->border()->setWidthValues(Lg, {8, 8, 8, 8});
    data->border()->setRadiusValues(Lg, {40, 40, 40, 40});
    item->refreshComponent();
    item->updateSize();
    item->updateLayoutUpwards();
    scene()->updateAllItemsHeight();
    // Refreshed a second time because the layout has changed the component's size since the first.
    item->refreshComponent();
    const QRectF rect = item->mapRectToScene(item->pictureRect(item->contentRect()));
    // Two corners of radius 40 need 80 px of height, so above 100 the left edge still has a
    // straight part where the border can be measured.
    QVERIFY(rect.height() > 100);
    mEditor->ensureVisible(rect, 0, 0);

    const QPoint middle = viewPoint(rect.center());
    // 4 px in is the middle of the 8 px border, halfway down the side and far from both corners.
    const QPoint band = viewPoint(QPointF(rect.left() + 4, rect.center().y()));
    // A point 3 px in from both edges is 37 px from the centre of the corner's curve in each
    // direction, about 52 px away. That is more than the radius of 40, so it lies outside the
    // rounded corner.
    const QPoint corner = viewPoint(rect.topLeft() + QPointF(3, 3));
    // The picture is drawn once its rendering arrives.
    QTRY_COMPARE(QColor(grabView().pixel(middle)), QColor(Qt::green));
    const QImage shot = grabView();
    // The border band as published, and no picture outside the rounded corner.
    QCOMPARE(QColor(shot.pixel(band)), QColor(Qt::red));
    const QColor outside(shot.pixel(corner));
    // Neither picture nor border may reach this pixel. Its exact colour depends on what lies
    // behind, so only the two wrong ones are ruled out.
    QVERIFY2(outside != QColor(Qt::green) && outside != QColor(Qt::red), qPrintable(outside.name()));
    shot.save(QStringLiteral("/tmp/designer_picture_border.png"));
}
