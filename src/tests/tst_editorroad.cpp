#include "QuietStart.h"
#include "ScratchHomeMain.h"
#include "WindowRoadSupport.h"
#include "src/Components/Text/EditorToolBar.h"
#include "src/Components/Text/ItemCompText.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Carousel/InspectorCompCarousel.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/Elements/DataComponent.h"
#include "src/FramePageEditor/ActionPanelWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/DroppingManager.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBloc.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowCommon.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/ComponentPanel/ButtonItemGenerator.h"
#include "src/FramePageEditor/ComponentPanel/ComponentPanelWidget.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FramePageEditor/Inspector/DockInspector.h"
#include "src/FramePageEditor/Inspector/NumberLineEditInternal.h"
#include "src/FramePageEditor/PageEditorMainWindow.h"
#include "src/FramePageEditor/PagePanel/DockPagePanel.h"
#include "src/FramePageEditor/PagePanel/PagePanel.h"
#include "src/FramePageEditor/PagePanel/PageTreeView.h"
#include "src/FramePageEditor/ToolbarPrincipalWidget.h"
#include "src/FramePageEditor/TopToolbarWidget.h"
#include "src/FrameProjectDesktop/FrameProjectDesktop.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/MainWindow.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"
#include "widgetry/Widgets/Dialogs/WindowSwitcherDialog.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"

#include <QScreen>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTextDocument>
#include <QtTest>

#include <functional>
#include <memory>

// The road of a user through the page editor of the program's window at 1600 x 1000, where the
// Lg page is wider than the canvas between the docks: a component dropped at the right end of
// a row and a click on an element whose start is hidden both leave the page's start in view; a
// component dropped below an image that fills its row lands under it; a page renamed with F2
// shows its new name in the editor's title; every palette label shows whole.
namespace {

const QString ProjectName = QStringLiteral("Corner Bakery");
const QString TemplateName = QStringLiteral("Lighthouse");
const QSize WindowSize(1600, 1000);
// The canvas's width with the docks as the editor first lays them out at that size.
const int FirstLayoutCanvasWidth = 960;
// How much of an element counts as its start being shown.
const qreal StartShown = 50;

QRectF sceneRectOf(ItemGeneric *item)
{
    return item ? item->mapRectToScene(item->localRect()) : QRectF();
}

QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

class TestEditorRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void dropAtTheRightEndOfARowKeepsThePageStart();
    void clickOnAPartlyHiddenElementKeepsThePageStart();
    void textDropAtTheRightOfTheLgPageKeepsThePageStart();
    void doubleClickOnATextAtTheRightKeepsThePageStart();
    void dropBelowAnImageThatFillsItsRow();
    void renamedPageShowsInTheTitle();
    void paletteLabelsShowWhole();
    void failedSaveKeepsTheEditsOnEveryRoad();
    void numberTypedWithGroupingInTheInspector();
    void clickOnADamagedPageSaysWhyAndKeepsThePage();
    void damagedPagePutBackLosesItsMark();

private:
    WidgetProjectDesktop *desktop() const
    {
        return qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop());
    }
    // Opens the page editor from the dashboard, runs the body inside its loop and leaves it,
    // also when the body failed. The inspector's dock makes the canvas canvasWidth wide: by
    // default the Lg page's first two thirds fit in it.
    void inEditor(const std::function<void()> &body, int canvasWidth = 880);
    PageEditorMainWindow *window() const { return mEditor ? mEditor->editorWindow() : nullptr; }
    PageLayoutScene *scene() const { return window()->layoutScene(); }
    PageLayoutEditor *view() const { return window()->layoutEditor(); }
    QRectF shownSceneRect() const { return view()->mapToScene(view()->viewport()->rect()).boundingRect(); }
    qreal pageLeft() const { return sceneRectOf(scene()->rootItem()).left(); }
    // Scrolls vertically only, so that the scene point shows in the middle of the canvas.
    void scrollToHeight(qreal y);
    bool dragAndDrop(QMimeData *mime, const QPointF &scenePos);
    // A row of the page, not full, whose last bloc starts right of lastStartsAfter and ends at
    // the row's right end.
    ItemRow *rowEndingAtItsRightEnd(qreal lastStartsAfter) const;
    // The element's start shows, and the page's left edge with it whenever both fit in the canvas.
    void verifyStartsShow(ItemGeneric *element);
    QMimeData *paletteDrag(int componentIndex);
    void shot(const QString &name);
    // The last page but the home page that has a title, whose file the damaged-page roads take away.
    static QString pageToDamage();
    int componentCount() const;
    // Adds a box at the end of the page, a row in it and the palette's component in the row.
    ItemComponent *addComponentAtTheEnd(int componentIndex);

    std::unique_ptr<DialogAnswers> mAnswers;
    std::unique_ptr<MainWindow> mWindow;
    QPointer<FramePageEditor> mEditor;
};

void TestEditorRoad::initTestCase()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (screen.width() < WindowSize.width() || screen.height() < WindowSize.height())
        QSKIP("the road needs a 1600 x 1000 screen: it runs on the virtual X server as editorroad_x11");
    QVERIFY2(QFileInfo::exists(TestSupport::programDataDir() + QStringLiteral("templates/projects/") + TemplateName),
             "the delivered project template is missing from the build's data folder");
    QVERIFY(startWithoutServers());

    mAnswers = std::make_unique<DialogAnswers>();
    mAnswers->makeNewProject(ProjectName, TemplateName);
    mWindow = std::make_unique<MainWindow>();
    mAnswers->handlers.clear();
    QVERIFY(!WindowSwitcherDialog::forceQuitApp());
    QVERIFY(Project::instance()->isOpened());
    mWindow->resize(WindowSize);
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
    QTRY_COMPARE(mWindow->size(), WindowSize);
    QVERIFY(desktop());
}

void TestEditorRoad::cleanupTestCase()
{
    mWindow.reset();
    mAnswers.reset();
    closeProjectAndSynchroFolder();
}

void TestEditorRoad::inEditor(const std::function<void()> &body, int canvasWidth)
{
    WidgetProjectDesktop *dashboard = desktop();
    QVERIFY(dashboard);
    TuileItemWidget *tile = dashboard->tileBoard()->getTuile(QStringLiteral("edit_pages"));
    QVERIFY(tile);
    // The editor runs a loop of its own: the body runs inside it.
    QTimer::singleShot(0, [&] {
        const auto left = qScopeGuard([this] {
            if (mEditor)
                mEditor->reject();
            mEditor.clear();
        });
        mEditor = qobject_cast<FramePageEditor *>(FrameDialogMgr::instance()->currentFrame());
        QVERIFY(mEditor);
        QTRY_VERIFY_WITH_TIMEOUT(CurrentPageManager::instance()->currentPage(), 30000);
        QTRY_VERIFY(view()->isVisible());
        // The canvas narrower than the Lg page.
        for (int i = 0; i < 8 && view()->viewport()->width() != canvasWidth; ++i) {
            window()->resizeDocks({window()->dockInspector()},
                                  {window()->dockInspector()->width() + view()->viewport()->width() - canvasWidth},
                                  Qt::Horizontal);
            QTest::qWait(20);
        }
        QVERIFY(qAbs(view()->viewport()->width() - canvasWidth) <= 20);
        QTRY_VERIFY(scene()->sceneRect().width() > view()->viewport()->width() + 100);
        // Presses and drops count once the page has been open a moment.
        QTRY_VERIFY(scene()->areClicksEnabled());
        body();
    });
    emit tile->clicked();
    QVERIFY(qobject_cast<FrameProjectDesktop *>(FrameDialogMgr::instance()->currentFrame()));
}

void TestEditorRoad::scrollToHeight(qreal y)
{
    QScrollBar *bar = view()->verticalScrollBar();
    const QPointF shownTop = view()->mapToScene(QPoint(0, 0));
    bar->setValue(bar->value() + qRound(y - shownTop.y() - view()->viewport()->height() / 2.0));
}

bool TestEditorRoad::dragAndDrop(QMimeData *mime, const QPointF &scenePos)
{
    const QPoint at = view()->mapFromScene(scenePos);
    if (!view()->viewport()->rect().contains(at))
        return false;
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &drop);
    return drop.isAccepted();
}

ItemRow *TestEditorRoad::rowEndingAtItsRightEnd(qreal lastStartsAfter) const
{
    for (ItemGeneric *item : scene()->elementItems()) {
        auto *row = qobject_cast<ItemRow *>(item);
        if (!row || row->isInsideSubPage() || !row->isVisibleOnScreenWithParents(-1) || row->isFull()
            || row->blocsOnScreen(-1).isEmpty())
            continue;
        const QRectF last = sceneRectOf(row->blocsOnScreen(-1).last());
        if (sceneRectOf(row).right() - last.right() < 40 && last.left() >= lastStartsAfter)
            return row;
    }
    return nullptr;
}

void TestEditorRoad::verifyStartsShow(ItemGeneric *element)
{
    const QRectF shown = shownSceneRect();
    const QRectF rect = sceneRectOf(element);
    const QString where = QStringLiteral("page at %1, element from %2 to %3, canvas from %4 to %5")
                              .arg(pageLeft()).arg(rect.left()).arg(rect.right()).arg(shown.left()).arg(shown.right());
    QVERIFY2(shown.left() <= rect.left() && rect.left() + StartShown <= shown.right(), qPrintable(where));
    if (rect.left() + StartShown <= pageLeft() + shown.width())
        QVERIFY2(shown.left() <= pageLeft(), qPrintable(where));
}

QMimeData *TestEditorRoad::paletteDrag(int componentIndex)
{
    ComponentPanelWidget *palette = mEditor->toolbarPrincipal()->actionPanel()->componentPanel();
    auto *generator = qobject_cast<ButtonItemGenerator *>(palette->componentButtons().value(componentIndex));
    return generator ? generator->createDragMimeData() : nullptr;
}

QString TestEditorRoad::pageToDamage()
{
    Project *project = Project::instance();
    QString chosen;
    for (const QString &key : project->pageKeys()) {
        if (key != project->homePage() && !ProjectFilesCheck::pageSummaryTitle(project, key).isEmpty())
            chosen = key;
    }
    return chosen;
}

void TestEditorRoad::shot(const QString &name)
{
    QTest::qWait(100);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("editorroad_%1.png").arg(name));
    QVERIFY(mWindow->grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

int TestEditorRoad::componentCount() const
{
    const QList<ItemGeneric *> all = scene()->elementItems();
    return int(std::count_if(all.cbegin(), all.cend(),
                             [](ItemGeneric *item) { return qobject_cast<ItemComponent *>(item) != nullptr; }));
}

ItemComponent *TestEditorRoad::addComponentAtTheEnd(int componentIndex)
{
    return ::addComponentAtTheEnd(*mEditor, componentIndex);
}

void TestEditorRoad::dropAtTheRightEndOfARowKeepsThePageStart()
{
    inEditor([this] {
        // A row of the page whose last bloc ends at the row's right end.
        ItemRow *row = rowEndingAtItsRightEnd(pageLeft());
        QVERIFY(row);
        const int before = row->blocsOnScreen(-1).size();
        const QRectF last = sceneRectOf(row->blocsOnScreen(-1).last());
        scrollToHeight(last.center().y());
        // The drag reaches the right end of the row: the canvas scrolls there.
        view()->horizontalScrollBar()->setValue(view()->horizontalScrollBar()->maximum());
        QVERIFY(shownSceneRect().left() > pageLeft());
        shot(QStringLiteral("before_drop"));

        std::unique_ptr<QMimeData> button(paletteDrag(5));
        QVERIFY(button);
        QVERIFY(dragAndDrop(button.get(), QPointF(last.right() - 4, last.center().y())));
        QCOMPARE(row->blocsOnScreen(-1).size(), before + 1);
        const QList<ItemGeneric *> selected = scene()->selection()->selectedItems();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first(), row->blocsOnScreen(-1).last());
        shot(QStringLiteral("after_drop"));
        const QRectF shown = shownSceneRect();
        QVERIFY2(shown.left() <= pageLeft(),
                 qPrintable(QStringLiteral("page at %1, canvas from %2").arg(pageLeft()).arg(shown.left())));
        const QRectF dropped = sceneRectOf(selected.first());
        QVERIFY(shown.left() <= dropped.left() && dropped.left() < shown.right());
    });
}

void TestEditorRoad::clickOnAPartlyHiddenElementKeepsThePageStart()
{
    inEditor([this] {
        view()->horizontalScrollBar()->setValue(view()->horizontalScrollBar()->maximum());
        const qreal shownLeft = shownSceneRect().left();
        // A component that starts near the page's start and goes on into the canvas.
        ItemComponent *partly = nullptr;
        for (ItemGeneric *item : scene()->elementItems()) {
            auto *component = qobject_cast<ItemComponent *>(item);
            if (!component || component->isInsideSubPage() || !component->isVisibleOnScreenWithParents(-1))
                continue;
            const QRectF rect = sceneRectOf(component);
            if (rect.left() < shownLeft && rect.right() > shownLeft + 40 && rect.left() < pageLeft() + 100
                && rect.height() > 10) {
                partly = component;
                break;
            }
        }
        QVERIFY(partly);
        const QRectF rect = sceneRectOf(partly);
        scrollToHeight(rect.center().y());
        QCOMPARE(shownSceneRect().left(), shownLeft);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view()->mapFromScene(QPointF(shownLeft + 20, rect.center().y())));
        QCOMPARE(scene()->selection()->selectedItems(), QList<ItemGeneric *>{partly});
        const QRectF shown = shownSceneRect();
        QVERIFY2(shown.left() <= pageLeft(),
                 qPrintable(QStringLiteral("page at %1, canvas from %2").arg(pageLeft()).arg(shown.left())));
        QVERIFY(shown.contains(QPointF(rect.left(), rect.center().y())));
    });
}

// With the docks as first laid out, a text dropped at the right end of a row, beside its last bloc,
// starts near the canvas's right edge: the canvas keeps the page's start in view with it.
void TestEditorRoad::textDropAtTheRightOfTheLgPageKeepsThePageStart()
{
    inEditor([this] {
        ItemRow *row = rowEndingAtItsRightEnd(pageLeft() + 300);
        QVERIFY(row);
        const int before = row->blocsOnScreen(-1).size();
        const QRectF last = sceneRectOf(row->blocsOnScreen(-1).last());
        scrollToHeight(last.center().y());
        // The drag reaches the right end of the row: the canvas scrolls there.
        view()->horizontalScrollBar()->setValue(view()->horizontalScrollBar()->maximum());
        QVERIFY(shownSceneRect().left() > pageLeft());

        std::unique_ptr<QMimeData> text(paletteDrag(0));
        QVERIFY(text);
        QVERIFY(dragAndDrop(text.get(), QPointF(last.right() - 4, last.center().y())));
        QCOMPARE(row->blocsOnScreen(-1).size(), before + 1);
        ItemGeneric *dropped = scene()->selection()->selectedItems().value(0);
        QCOMPARE(dropped, row->blocsOnScreen(-1).last());
        QCoreApplication::processEvents();
        shot(QStringLiteral("after_text_drop"));
        // The text starts within the canvas's width from the page's start, not whole in it.
        const QRectF rect = sceneRectOf(dropped);
        QVERIFY(rect.left() + StartShown <= pageLeft() + view()->viewport()->width());
        QVERIFY(rect.right() > pageLeft() + view()->viewport()->width());
        verifyStartsShow(dropped);
    }, FirstLayoutCanvasWidth);
}

// With the docks as first laid out, a click then a double click on a text whose start shows at the
// canvas's right edge select it and open its editor without scrolling the page's start away.
void TestEditorRoad::doubleClickOnATextAtTheRightKeepsThePageStart()
{
    inEditor([this] {
        view()->horizontalScrollBar()->setValue(view()->horizontalScrollBar()->minimum());
        const QRectF shown = shownSceneRect();
        QVERIFY(shown.left() <= pageLeft());
        ItemComponent *text = nullptr;
        for (ItemGeneric *item : scene()->elementItems()) {
            auto *component = qobject_cast<ItemComponent *>(item);
            if (!component || component->isInsideSubPage() || !component->isVisibleOnScreenWithParents(-1)
                || !component->dataComponent() || !component->dataComponent()->inherits("DataCompText"))
                continue;
            const QRectF rect = sceneRectOf(component);
            if (rect.left() + StartShown <= shown.right() && rect.right() > shown.right() && rect.height() > 10) {
                text = component;
                break;
            }
        }
        QVERIFY(text);
        const QRectF rect = sceneRectOf(text);
        scrollToHeight(rect.center().y());
        const QPoint start = view()->mapFromScene(QPointF(rect.left() + StartShown / 2, rect.center().y()));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, start);
        QCOMPARE(scene()->selection()->selectedItems(), QList<ItemGeneric *>{text});
        verifyStartsShow(text);
        const QRectF afterClick = sceneRectOf(text);
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                           view()->mapFromScene(QPointF(afterClick.left() + StartShown / 2, afterClick.center().y())));
        WebViewEditorSL *editor = view()->textEditor();
        QTRY_VERIFY_WITH_TIMEOUT(editor && editor->isActive(), 15000);
        QCoreApplication::processEvents();
        shot(QStringLiteral("text_editing_at_right"));
        verifyStartsShow(text);
        // The text's tool bar, a window of its own above the text, stays inside the window.
        auto *textItem = qobject_cast<ItemCompText *>(text);
        EditorToolBar *bar = textItem ? textItem->toolBar() : nullptr;
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        const QRect window(mWindow->mapToGlobal(QPoint(0, 0)), mWindow->size());
        QVERIFY2(window.contains(bar->geometry()),
                 qPrintable(QStringLiteral("tool bar from %1 to %2, window from %3 to %4")
                                .arg(bar->geometry().left()).arg(bar->geometry().right())
                                .arg(window.left()).arg(window.right())));
        const QString path =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("editorroad_text_toolbar_at_right.png"));
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0, window.x(), window.y(), window.width(), window.height())
                    .save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }, FirstLayoutCanvasWidth);
}

void TestEditorRoad::dropBelowAnImageThatFillsItsRow()
{
    inEditor([this] {
        ComponentPanelWidget *palette = mEditor->toolbarPrincipal()->actionPanel()->componentPanel();
        // A box at the end of the page, a row in it and an image in the row: the image fills it.
        scene()->selection()->action_UnselectAll();
        for (QWidget *button : {palette->structureButtons().value(0), palette->structureButtons().value(1),
                                palette->componentButtons().value(1)}) {
            auto *generator = qobject_cast<ButtonItemGenerator *>(button);
            QVERIFY(generator);
            generator->click();
        }
        auto *image = qobject_cast<ItemComponent *>(scene()->selection()->selectedItems().value(0));
        QVERIFY(image);
        QVERIFY(image->dataComponent() && image->dataComponent()->inherits("DataCompImage"));
        auto *row = qobject_cast<ItemRow *>(image->parentGeneric());
        QVERIFY(row);
        QCOMPARE(qobject_cast<ItemBloc *>(image)->weight(-1), 12);
        auto *container = qobject_cast<ItemContainer *>(row->parentGeneric());
        QVERIFY(container);
        const QRectF imageRect = sceneRectOf(image);
        const int rows = container->rows().size();
        const int imageRow = container->rows().indexOf(row);
        scrollToHeight(imageRect.bottom());

        // Just under the image's row: the image fills its row, so that a drop over the row
        // would put the button beside it.
        std::unique_ptr<QMimeData> button(paletteDrag(5));
        QVERIFY(button);
        const QPointF below(imageRect.center().x(), sceneRectOf(row).bottom() + 4);
        QVERIFY(dragAndDrop(button.get(), below));
        shot(QStringLiteral("drop_below_image"));
        QCOMPARE(row->blocsOnScreen(-1).size(), 1);
        QCOMPARE(container->rows().size(), rows + 1);
        ItemGeneric *dropped = scene()->selection()->selectedItems().value(0);
        QVERIFY(dropped && dropped != image);
        QVERIFY(sceneRectOf(dropped).top() >= imageRect.bottom());
        QCOMPARE(container->rows().indexOf(qobject_cast<ItemRowCommon *>(dropped->parentGeneric())), imageRow + 1);
    });
}

void TestEditorRoad::renamedPageShowsInTheTitle()
{
    inEditor([this] {
        QLabel *title = mEditor->toolbarPrincipal()->topToolbar()->findChild<QLabel *>(QStringLiteral("top_toolbar_title"));
        QVERIFY(title);
        const QString key = CurrentPageManager::instance()->currentPage()->key();
        PagePanel *panel = window()->dockPagePanel()->pagePanel();
        QCOMPARE(plainText(title->text()), QStringLiteral("YOU ARE ON THE PAGE  ") + panel->pageDisplayName(key));

        PageTreeView *tree = panel->treeView();
        QStandardItem *item = tree->treeModel()->itemFromKey(key);
        QVERIFY(item);
        mWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mWindow.get()));
        tree->setFocus();
        tree->selectIndex(item->index());
        QTRY_VERIFY(tree->editTriggers() != QAbstractItemView::NoEditTriggers);
        QTest::keyClick(tree, Qt::Key_F2);
        QLineEdit *line = nullptr;
        QTRY_VERIFY((line = tree->findChild<QLineEdit *>()) && line->isVisible());
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("Our breads"));
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_COMPARE(item->text(), QStringLiteral("Our breads"));
        QCOMPARE(plainText(title->text()), QStringLiteral("YOU ARE ON THE PAGE  Our breads"));
        shot(QStringLiteral("title_after_rename"));
    });
}

void TestEditorRoad::paletteLabelsShowWhole()
{
    inEditor([this] {
        ComponentPanelWidget *palette = mEditor->toolbarPrincipal()->actionPanel()->componentPanel();
        QList<QWidget *> shown;
        for (QWidget *button : palette->structureButtons() + palette->rowBreakButtons() + palette->componentButtons()) {
            if (button->isVisible())
                shown << button;
        }
        QVERIFY(shown.size() >= 15);
        shown << palette->moreComponentsButton();
        shot(QStringLiteral("palette"));
        const QRect paletteRect(palette->mapTo(mWindow.get(), QPoint()), palette->size());
        QVERIFY(mWindow->rect().contains(paletteRect));
        for (QWidget *widget : qAsConst(shown)) {
            const QRect rect(widget->mapTo(mWindow.get(), QPoint()), widget->size());
            QVERIFY2(paletteRect.contains(rect), qPrintable(widget->toolTip()));
            for (QWidget *other : qAsConst(shown)) {
                if (other != widget)
                    QVERIFY2(!rect.intersects(QRect(other->mapTo(mWindow.get(), QPoint()), other->size())),
                             qPrintable(widget->toolTip() + QStringLiteral(" overlaps ") + other->toolTip()));
            }
            auto *button = qobject_cast<ButtonItemGenerator *>(widget);
            if (!button)
                continue;
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text());
            QVERIFY2(needed <= button->contentsRect().width() - 2 * frame, qPrintable(button->text()));
        }
    });
}

// The page file turns read-only under an edited page: a click on another page, the Back button
// on the way to another project and the window's closing each keep the page and its edits,
// and say that the page could not be saved, naming its file.
void TestEditorRoad::failedSaveKeepsTheEditsOnEveryRoad()
{
    const QString notSaved = QStringLiteral("The page could not be saved.");
    QString path;
    QByteArray before;
    inEditor([&] {
        CurrentPageManager *pages = CurrentPageManager::instance();
        const QString key = pages->currentPageKey();
        path = Project::instance()->keyPath(Project::ElementsFolder, key);
        before = TestSupport::readFile(path);
        const int count = componentCount();
        QVERIFY(addComponentAtTheEnd(2));
        QCOMPARE(componentCount(), count + 1);
        QVERIFY(scene()->isModified());
        ReadOnlyFile readOnly(path);
        QVERIFY2(readOnly.holds(), "the page file could not be made read-only");
        mAnswers->boxes.clear();
        const QString said = notSaved + QStringLiteral("\nThe file %1 could not be written: ").arg(QDir::toNativeSeparators(path));
        const auto told = [this, said] {
            return int(std::count_if(mAnswers->boxes.cbegin(), mAnswers->boxes.cend(), [&](const QString &box) {
                return box.startsWith(QLatin1Char('\n') + said);
            }));
        };
        mAnswers->onBox = [said, told](QMessageBox &box) {
            if (!box.text().startsWith(said) || told() > 1)
                return;
            // The box as it shows over the window, once.
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QTest::qWait(100);
            const QString shotPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("editorroad_page_not_saved.png"));
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(shotPath));
            qInfo("screenshot: %s", qPrintable(shotPath));
            box.hide();
        };
        const auto keptThePage = [&] {
            QCOMPARE(pages->currentPageKey(), key);
            QCOMPARE(FrameDialogMgr::instance()->currentFrame(), mEditor.data());
            QCOMPARE(componentCount(), count + 1);
            QVERIFY(scene()->isModified());
            QCOMPARE(TestSupport::readFile(path), before);
        };

        // Another page, clicked in the page panel: the panel comes back to the edited page.
        PageTreeView *tree = window()->dockPagePanel()->pagePanel()->treeView();
        QString otherKey;
        for (const QString &candidate : Project::instance()->pageKeys()) {
            if (candidate != key && tree->treeModel()->itemFromKey(candidate))
                otherKey = candidate;
        }
        QVERIFY(!otherKey.isEmpty());
        auto *sorted = qobject_cast<QSortFilterProxyModel *>(tree->model());
        QVERIFY(sorted);
        const QModelIndex other = sorted->mapFromSource(tree->treeModel()->itemFromKey(otherKey)->index());
        tree->scrollTo(other);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(other).center());
        QCOMPARE(told(), 1);
        keptThePage();
        QCOMPARE(tree->currentIndex(), sorted->mapFromSource(tree->treeModel()->itemFromKey(key)->index()));

        // Back to the dashboard, where another project is chosen.
        ButtonSlrc *back = mEditor->toolbarPrincipal()->topToolbar()->backButton();
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton, Qt::NoModifier, back->rect().center());
        QCOMPARE(told(), 2);
        keptThePage();

        // The window's closing.
        QVERIFY(!mWindow->close());
        QVERIFY(mWindow->isVisible());
        QCOMPARE(told(), 3);
        keptThePage();
        // Each box names the file once, then the cause.
        for (const QString &box : qAsConst(mAnswers->boxes)) {
            if (box.startsWith(QLatin1Char('\n') + said))
                QVERIFY2(box.count(QDir::toNativeSeparators(path)) == 1, qPrintable(box));
        }
        mAnswers->onBox = nullptr;
    });
    // Writable again, the editor's leaving saved the edits.
    QVERIFY(!path.isEmpty());
    QVERIFY(TestSupport::readFile(path) != before);
}

// A height typed with the grouping of the English locale, in the carousel's field of the
// inspector, is written as typed.
void TestEditorRoad::numberTypedWithGroupingInTheInspector()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    inEditor([this] {
        ItemComponent *carousel = addComponentAtTheEnd(4);
        QVERIFY(carousel);
        auto *data = qobject_cast<DataCompCarousel *>(carousel->dataComponent());
        QVERIFY(data);
        QVERIFY(!data->ratioMode());
        InspectorCompCarousel *inspector = nullptr;
        QTRY_VERIFY((inspector = window()->dockInspector()->findChild<InspectorCompCarousel *>())
                    && inspector->isVisible());
        auto *field = inspector->fixedHeightEdit()->findChild<NumberLineEditInternal *>();
        QVERIFY(field);
        QTRY_VERIFY(field->isVisible() && field->isEnabled());
        scrollToHeight(sceneRectOf(carousel).center().y());
        QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral("1,000"));
        QCOMPARE(field->text(), QStringLiteral("1,000"));
        QTRY_COMPARE(data->fixedHeight()->value(BScreenDefinition::Lg, 0), 1000);
        QCOMPARE(field->text(), QStringLiteral("1000"));
        shot(QStringLiteral("carousel_height_grouped"));
    });
}

// A page whose file no longer reads (a link to a drive that is not mounted): the dashboard
// counts it among the pages that cannot be read; a click on it in the page panel says which page
// and file, and the editor stays on the page it showed.
void TestEditorRoad::clickOnADamagedPageSaysWhyAndKeepsThePage()
{
    Project *project = Project::instance();
    const QString damagedKey = pageToDamage();
    QVERIFY(!damagedKey.isEmpty());
    const QString title = ProjectFilesCheck::pageSummaryTitle(project, damagedKey);
    const QString path = project->keyPath(Project::ElementsFolder, damagedKey);
    const QString kept = path + QStringLiteral(".kept");
    QVERIFY(QFile::rename(path, kept));
    QVERIFY(QFile::link(QStringLiteral("/media/unmounted-drive/page.xml"), path));
    const auto mended = qScopeGuard([path, kept] {
        QFile::remove(path);
        QFile::rename(kept, path);
    });

    desktop()->updateStatistics();
    QLabel *pages = desktop()->statisticLabel(1);
    QVERIFY(pages);
    const QString counted = plainText(pages->text());
    QVERIFY2(counted.contains(QLatin1String("Pages")) && counted.contains(QLatin1String("1 cannot be read")),
             qPrintable(pages->text()));
    // Both lines fit under the figure.
    QVERIFY2(pages->sizeHint().height() <= pages->height(),
             qPrintable(QStringLiteral("%1 high in %2").arg(pages->sizeHint().height()).arg(pages->height())));
    shot(QStringLiteral("dashboard_damaged_page"));

    const QString expected = QStringLiteral("The page \"%1\" cannot be opened: its file %2 cannot be read.")
                                 .arg(title, QDir::toNativeSeparators(path));
    inEditor([&] {
        CurrentPageManager *manager = CurrentPageManager::instance();
        const QString key = manager->currentPageKey();
        QVERIFY(key != damagedKey);
        QLabel *heading = mEditor->toolbarPrincipal()->topToolbar()->findChild<QLabel *>(QStringLiteral("top_toolbar_title"));
        const QString headingBefore = heading->text();
        const int components = componentCount();
        PageTreeView *tree = window()->dockPagePanel()->pagePanel()->treeView();
        QStandardItem *item = tree->treeModel()->itemFromKey(damagedKey);
        QVERIFY(item);
        QVERIFY(tree->isDamagedPage(item));
        auto *sorted = qobject_cast<QSortFilterProxyModel *>(tree->model());
        QVERIFY(sorted);
        const QModelIndex damaged = sorted->mapFromSource(item->index());
        tree->scrollTo(damaged);
        mAnswers->boxes.clear();
        mAnswers->onBox = [expected](QMessageBox &box) {
            if (box.text() != expected)
                return;
            // The box as it shows over the editor.
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QTest::qWait(100);
            const QString shotPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("editorroad_damaged_page_box.png"));
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(shotPath));
            qInfo("screenshot: %s", qPrintable(shotPath));
            box.hide();
        };
        const auto unhooked = qScopeGuard([this] { mAnswers->onBox = nullptr; });

        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(damaged).center());
        QCOMPARE(mAnswers->boxes, QStringList{QLatin1Char('\n') + expected});
        QCOMPARE(manager->currentPageKey(), key);
        QCOMPARE(heading->text(), headingBefore);
        QCOMPARE(componentCount(), components);
        QVERIFY(!scene()->isModified());
        QTRY_COMPARE(tree->currentIndex(), sorted->mapFromSource(tree->treeModel()->itemFromKey(key)->index()));
        shot(QStringLiteral("after_click_on_damaged_page"));
    });
}

// The file of a damaged page put back while the editor is open: a click on the page opens it and
// its mark goes; back on the dashboard, no page is counted as one that cannot be read.
void TestEditorRoad::damagedPagePutBackLosesItsMark()
{
    Project *project = Project::instance();
    const QString damagedKey = pageToDamage();
    QVERIFY(!damagedKey.isEmpty());
    const QString path = project->keyPath(Project::ElementsFolder, damagedKey);
    const QString kept = path + QStringLiteral(".kept");
    QVERIFY(QFile::rename(path, kept));
    QVERIFY(QFile::link(QStringLiteral("/media/unmounted-drive/page.xml"), path));
    const auto mended = qScopeGuard([path, kept] {
        if (!QFileInfo::exists(kept))
            return;
        QFile::remove(path);
        QFile::rename(kept, path);
    });
    desktop()->updateStatistics();
    QLabel *pages = desktop()->statisticLabel(1);
    QVERIFY(pages);
    QVERIFY2(plainText(pages->text()).contains(QLatin1String("1 cannot be read")), qPrintable(pages->text()));

    inEditor([&] {
        PageTreeView *tree = window()->dockPagePanel()->pagePanel()->treeView();
        QVERIFY(tree->isDamagedPage(tree->treeModel()->itemFromKey(damagedKey)));
        shot(QStringLiteral("damaged_page_marked"));
        // The drive is back.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(kept, path));

        auto *sorted = qobject_cast<QSortFilterProxyModel *>(tree->model());
        QVERIFY(sorted);
        const QModelIndex index = sorted->mapFromSource(tree->treeModel()->itemFromKey(damagedKey)->index());
        tree->scrollTo(index);
        mAnswers->boxes.clear();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
        QTRY_COMPARE(CurrentPageManager::instance()->currentPageKey(), damagedKey);
        QVERIFY2(mAnswers->boxes.isEmpty(), qPrintable(mAnswers->boxes.join(QLatin1Char('\n'))));
        QStandardItem *item = tree->treeModel()->itemFromKey(damagedKey);
        QVERIFY(!tree->isDamagedPage(item));
        QVERIFY2(!item->toolTip().contains(QLatin1String("cannot be read")), qPrintable(item->toolTip()));
        shot(QStringLiteral("damaged_page_put_back"));
    });
    QVERIFY2(!plainText(pages->text()).contains(QLatin1String("cannot be read")), qPrintable(pages->text()));
    shot(QStringLiteral("dashboard_damaged_page_put_back"));
}

int main(int argc, char *argv[])
{
    return runInScratchHome<TestEditorRoad>(argc, argv, true);
}

#include "tst_editorroad.moc"

