/*
 * Checks the row trees behind the menu editor: how rows are laid out, hit-tested, dragged, nested,
 * painted and written back to a menu, and then the same dragging in a second view that never
 * nests. The usual path is a menu built from path strings, turned into rows by buildItemTree,
 * changed by mouse, drag or button events, and read back as labels or through fillContainer or
 * saveItems. A row to be moved is first marked with setDragged, then a synthetic move sets the
 * drop target and a synthetic drop carries it out; a single test runs a real drag. The current
 * language and the project's languages are shared by the whole process, so the tests that change
 * them put them back.
 */
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Menu/ItemCompMenu.h"
#include "src/Components/Menu/ItemMenuPropertiesWidget.h"
#include "src/Components/Menu/LocalizedMenuItemData.h"
#include "src/Components/Menu/MenuEditionDialog.h"
#include "src/Components/Menu/MenuEditionWidget.h"
#include "src/Components/Menu/MenuObject.h"
#include "src/Components/Menu/MenuObjectItem.h"
#include "src/Components/Menu/MenuViewport.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/commonControlsSL/Link/BaseLinkWidget.h"
#include "src/commonControlsSL/Link/LinkWidget.h"
#include "src/commonControlsSL/Link/SecondaryLinkWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ButtonDragItem.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemViewport.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemWidget.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork2/DraggableViewDialog.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork2/ItemScrollArea2.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork2/ItemViewport2.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"

#include "testsupport/LogCapture.h"
#include "testsupport/ModalAnswerer.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QtTest>

#include <memory>

namespace {

// The helpers write and read labels in this language, and initTestCase makes it the current one,
// so that the rows and the helpers look at the same record.
const QString Lang = QStringLiteral("en");

// A null label leaves the entry without any language record, which is not the same as an empty
// label: rowDrawing needs such an entry to get the "***" text.
MenuObjectItem *newEntry(const QString &label, QList<MenuObjectItem *> children = {})
{
    auto *item = new MenuObjectItem;
    // The second argument asks for the record to be created when the entry has none yet, so the
    // result can be used at once on a new entry.
    if (!label.isNull())
        qobject_cast<LocalizedMenuItemData *>(item->getLangData(Lang, true))->setLabel(label);
    for (MenuObjectItem *child : children)
        item->appendItem(child);
    return item;
}

// Entries nested as the paths say: "B/B1/B11" gives B with a
// child B1 that has a child B11.
std::unique_ptr<MenuObject> menuTree(const QStringList &paths)
{
    auto menu = std::make_unique<MenuObject>();
    // Keyed by the full path, so that two entries may share a label under different parents.
    QHash<QString, MenuObjectItem *> byPath;
    for (const QString &path : paths) {
        // For "A/A1/A11" the last slash is at index 4: the label is "A11" and the parent's key is
        // "A/A1". Without a slash the index is -1, so mid(0) takes the whole path and the entry
        // goes to the top level.
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        MenuObjectItem *item = newEntry(path.mid(slash + 1));
        // A parent must be listed before its children. The lookup for a child dereferences what it
        // finds here, and a path not yet inserted gives a null pointer.
        byPath.insert(path, item);
        if (slash < 0)
            menu->appendItem(item);
        else
            byPath.value(path.left(slash))->appendItem(item);
    }
    return menu;
}

// Gives a null string both for a row without data and for an entry without a record in the test
// language, so it can be called on rows that failed to load.
QString labelOf(ItemWidget *row)
{
    auto *item = qobject_cast<MenuObjectItem *>(row->data());
    LocalizedMenuItemData *record = item ? item->labelData(Lang) : nullptr;
    return record ? record->label() : QString();
}

// Returns the first match in allItems order, so labels should be unique in the trees it is used
// on. The callers dereference the result without a check; a label that is missing ends in a null
// pointer.
ItemWidget *rowNamed(ItemViewport &view, const QString &label)
{
    const QList<ItemWidget *> rows = view.allItems();
    for (ItemWidget *row : rows) {
        if (labelOf(row) == label)
            return row;
    }
    return nullptr;
}

// A plain view without sub-items, as the form editor uses.
class FlatViewport : public ItemViewport
{
public:
    // Sub-items are left at the view's default. flatViewNeverDropsInside relies on that default
    // being off, while hitTest sets it for each data row.
    FlatViewport() { setEmptyMessage(QStringLiteral("empty")); }
};

// Hands a synthetic drag event to the view itself: the application delivers drag events only
// while a real drag runs, and a real drag blocks in QDrag::exec.
void deliver(QWidget &view, QEvent *event)
{
    // QWidget::event is protected but QObject::event is public, so the cast makes the call legal.
    // The function is virtual, so the view's own handler still runs.
    static_cast<QObject &>(view).event(event);
}

// Sends a drag move over the view and tells whether it was accepted.
bool dragMoveAccepted(QWidget &view, const QPoint &pos, const QByteArray &payload = QByteArray())
{
    // The event only points to the mime data. A local object is enough because the event is
    // handled before deliver returns.
    QMimeData mime;
    // For the move of an existing row the payload stays empty, since setDragged already tells
    // which row moves. A non-empty payload stands for an item that comes from outside the view.
    mime.setData(QStringLiteral("sl5"), payload);
    QDragMoveEvent move(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    deliver(view, &move);
    // A new drag move event starts out ignored, so true here means that the view accepted it.
    return move.isAccepted();
}

// Callers normally send a move over the same point first, because the view settles its drop target
// while the drag moves. A drop after a refused move must change nothing.
void drop(QWidget &view, const QPoint &pos, const QByteArray &payload = QByteArray())
{
    QMimeData mime;
    mime.setData(QStringLiteral("sl5"), payload);
    QDropEvent event(pos, Qt::MoveAction, &mime, Qt::NoButton, Qt::NoModifier);
    deliver(view, &event);
}

// Levels start at 1 and each level below the top adds one dot: an entry C inside A1 inside A reads
// "..C". One list comparison thus checks both the order and the nesting.
QStringList shape(ItemViewport &view)
{
    QStringList out;
    const QList<ItemWidget *> rows = view.allItems();
    for (ItemWidget *row : rows)
        out << QString(row->level() - 1, QLatin1Char('.')) + labelOf(row);
    return out;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, after initTestCase. A slot ending in
// _data fills the table for the slot of the same name, which then runs once per table row.
class TestItemTreeView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void layoutAndMinimumSize_data();
    void layoutAndMinimumSize();
    void hitTest_data();
    void hitTest();
    void depthRuleInMenuView();
    void fixedRowNeitherDropTargetNorDragged();
    void ownDescendantAndLastRowRefused();
    void dropMovesAndNests();
    void flatViewNeverDropsInside();
    void addButtonRowsAndDrops();
    void scrollerStopsWhenDragEnds();
    void cancelledRowDragStopsScroller();
    void roundTripThroughRows();
    void unloadableRowSkipped();
    void rowDrawing();
    void editorOnNewMenu();
    void paneFollowsSelectionAndRemoval();
    void removeIconAsksThenRemovesSubtree();
    void typingUpdatesRowCancelKeepsMenu();
    void okRaisesCounterOnce();
    void languageSwitchEditsThatLanguageOnly();
    void entryLinkOffersEveryKind_data();
    void entryLinkOffersEveryKind();
    void dialogMinimumSize();
    void sceneItemRendersMenu();
    void dialogReopensWithItsGeometry();
    void testDialogOpensWithTenFramedRows();
    void testDialogSwapsFirstTwoRows();
    void testRowsNeverNest();
    void testDialogTakesOutsideText();
    void testDialogScrollerStopsOnDrop();
    void testDialogDiscardsOnClose();
    void desktopOpensTestDialog();
};

// Must run before the first view is built, since panes and rows show the current language.
void TestItemTreeView::initTestCase()
{
    CurrentPageManager::instance()->setLang(Lang);
}

void TestItemTreeView::layoutAndMinimumSize_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("minHeight");
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("R%1").arg(i);
    // Ten rows need more than the 400 px in height that three flat rows and five nested rows both
    // get.
    QTest::newRow("ten rows") << ten << 350 << 549;
    QTest::newRow("three rows") << QStringList({"A", "B", "C"}) << 350 << 400;
    // The deepest entry is on level 3, so the width is 304 + 3 * 35 = 409. The same sum for a flat
    // tree is 339, less than the 350 expected above, so 350 acts as a lower limit.
    QTest::newRow("nested") << QStringList({"A", "B", "B/B1", "B/B1/B11", "C"}) << 304 + 3 * 35 << 400;
}

void TestItemTreeView::layoutAndMinimumSize()
{
    QFETCH(QStringList, paths);
    QFETCH(int, minWidth);
    QFETCH(int, minHeight);
    MenuViewport view;
    auto menu = menuTree(paths);
    view.buildItemTree(nullptr, menu->items());
    QCOMPARE(view.minimumWidth(), minWidth);
    QCOMPARE(view.minimumHeight(), minHeight);
    const QList<ItemWidget *> rows = view.allItems();
    QCOMPARE(rows.size(), paths.size());
    for (int k = 0; k < rows.size(); ++k) {
        // The index k counts rows through all levels, so a nested row takes a full 50 px line of
        // its own and only its x shifts. B11 in the nested case has k = 3 and level 3, which gives
        // (75, 150).
        QCOMPARE(rows[k]->pos(), QPoint(5 + (rows[k]->level() - 1) * 35, 50 * k));
        // This holds only if the paths are listed parent first, with each child right after its
        // parent's earlier descendants, because the rows come back in that order.
        QCOMPARE(labelOf(rows[k]), paths[k].section(QLatin1Char('/'), -1));
    }
}

void TestItemTreeView::hitTest_data()
{
    QTest::addColumn<bool>("subItems");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    // Row 1 covers y 50 to 99. With sub-items allowed the first and last 10 px mean above and
    // below, and the 30 px between them mean inside; the cases sit on both sides of each border.
    QTest::newRow("top edge") << true << 50 << 1 << int(ItemViewport::DropAbove);
    QTest::newRow("last px of top band") << true << 59 << 1 << int(ItemViewport::DropAbove);
    QTest::newRow("middle starts") << true << 60 << 1 << int(ItemViewport::DropInside);
    QTest::newRow("middle ends") << true << 89 << 1 << int(ItemViewport::DropInside);
    QTest::newRow("bottom band") << true << 90 << 1 << int(ItemViewport::DropBelow);
    QTest::newRow("bottom edge") << true << 99 << 1 << int(ItemViewport::DropBelow);
    // Without sub-items the inside band is gone and the row splits in two halves of 25 px, so 74
    // is still above and 75 is already below.
    QTest::newRow("upper half") << false << 74 << 1 << int(ItemViewport::DropAbove);
    QTest::newRow("lower half") << false << 75 << 1 << int(ItemViewport::DropBelow);
    // Three rows end at y 149, so 200 hits none. The hit test itself gives no target there;
    // sending such a drop to the last row is left to the drag handling.
    QTest::newRow("below rows") << true << 200 << -1 << int(ItemViewport::DropNone);
}

void TestItemTreeView::hitTest()
{
    QFETCH(bool, subItems);
    QFETCH(int, y);
    QFETCH(int, row);
    QFETCH(int, position);
    FlatViewport view;
    view.setSubItemsAllowed(subItems);
    auto menu = menuTree({"A", "B", "C"});
    view.buildItemTree(nullptr, menu->items());
    int found = -2;
    ItemWidget *hit = view.itemAt(QPoint(100, y), view.topLevelItems(), &found);
    // A miss is mapped to -1 so that the table can describe it with the same column as a hit.
    QCOMPARE(hit ? view.topLevelItems().indexOf(hit) : -1, row);
    QCOMPARE(found, position);
    // Rows start at x 5, so x 2 misses although y 60 is inside row 1. Hits depend on both
    // coordinates.
    QVERIFY(!view.itemAt(QPoint(2, 60), view.topLevelItems()));
}

// A menu may be three levels deep. What counts is the depth of the whole dragged subtree, not of
// the dragged row alone: B with its child is refused where the childless C is accepted.
void TestItemTreeView::depthRuleInMenuView()
{
    MenuViewport view;
    auto menu = menuTree({"Brand", "A", "A/A1", "B", "B/B1", "C"});
    view.buildItemTree(nullptr, menu->items());
    ItemWidget *a1 = rowNamed(view, "A1");
    QCOMPARE(a1->level(), 2);
    // A1 is the third row, y 100 to 149, so its centre at 124 lies in the inside band of 110 to
    // 139.
    const QPoint insideA1 = a1->geometry().center();

    // B with its child: inside a level-2 row it would reach level 4.
    rowNamed(view, "B")->setDragged(true, true);
    QVERIFY(!dragMoveAccepted(view, insideA1));
    // A refused move must also clear the target, or a drop that followed could still use it.
    QVERIFY(!view.dropTarget());
    // Above the same row it stays at level 2 and 3.
    QVERIFY(dragMoveAccepted(view, a1->geometry().topLeft() + QPoint(20, 2)));
    // No drop follows the accepted move, so nothing in the view ends this drag. The mark has to be
    // lifted here, or two rows would count as dragged in the next step.
    rowNamed(view, "B")->setDragged(false, true);

    rowNamed(view, "C")->setDragged(true, true);
    QVERIFY(dragMoveAccepted(view, insideA1));
    QCOMPARE(view.dropTarget(), a1);
    QCOMPARE(view.dropPosition(), int(ItemViewport::DropInside));
    drop(view, insideA1);
    // C left the end of the list and now follows A1 at level 3, the deepest level allowed.
    QCOMPARE(shape(view), QStringList({"Brand", "A", ".A1", "..C", "B", ".B1"}));
    QVERIFY(view.isModified());
    QCOMPARE(view.selectedItem(), rowNamed(view, "C"));

    // Level 3 takes no child; level 2 does.
    QVERIFY(!rowNamed(view, "C")->canAddChild());
    QVERIFY(a1->canAddChild());
}

// In a menu view the first row is the brand. It stays first and alone: it cannot be removed, takes
// no child, accepts no drop on or above it, and cannot be dragged.
void TestItemTreeView::fixedRowNeitherDropTargetNorDragged()
{
    MenuViewport view;
    view.resize(400, 400);
    auto menu = menuTree({"Brand", "A"});
    view.buildItemTree(nullptr, menu->items());
    ItemWidget *brand = rowNamed(view, "Brand");
    QVERIFY(!brand->canRemove());
    QVERIFY(!brand->canAddChild());

    rowNamed(view, "A")->setDragged(true, true);
    QVERIFY(!dragMoveAccepted(view, brand->geometry().center()));
    // One pixel below the top edge is the band that means above; a row accepted there would come
    // before the brand.
    QVERIFY(!dragMoveAccepted(view, brand->geometry().topLeft() + QPoint(20, 1)));
    rowNamed(view, "A")->setDragged(false, true);

    // A press and a move on the brand select it but start no drag.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, brand->geometry().center());
    QCOMPARE(view.selectedItem(), brand);
    // A move while the left button is held carries no button of its own, only the held state. The
    // 30 px distance is beyond Qt's default drag start distance of 10, so without the rule for the
    // brand a drag would begin.
    QMouseEvent move(QEvent::MouseMove, brand->geometry().center() + QPoint(30, 0), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    QVERIFY(!brand->isDragged());

    // The brand alone is never the target of the empty area.
    MenuViewport lone;
    auto only = menuTree({"Brand"});
    lone.buildItemTree(nullptr, only->items());
    // No row is marked as dragged here, so the payload stands for a new entry from outside. The
    // refusal then comes from the brand being the only possible target.
    QVERIFY(!dragMoveAccepted(lone, QPoint(100, 300), QByteArrayLiteral("x")));
}

void TestItemTreeView::ownDescendantAndLastRowRefused()
{
    MenuViewport view;
    auto menu = menuTree({"Brand", "A", "A/A1", "B"});
    view.buildItemTree(nullptr, menu->items());
    rowNamed(view, "A")->setDragged(true, true);
    // Putting A inside its own child would tie the subtree to itself and cut it off from the rest
    // of the tree.
    QVERIFY(!dragMoveAccepted(view, rowNamed(view, "A1")->geometry().center()));
    QVERIFY(!dragMoveAccepted(view, rowNamed(view, "A")->geometry().center()));
    // Another row may go to the empty area: it lands below the last one.
    QVERIFY(dragMoveAccepted(view, QPoint(100, 350)));
    // Four rows end at y 199, so y 350 is empty area and the view takes the last top-level row as
    // the target instead.
    QCOMPARE(view.dropTarget(), rowNamed(view, "B"));
    drop(view, QPoint(100, 350));
    // A takes its child along: the subtree moves as one block and keeps its inner order.
    QCOMPARE(shape(view), QStringList({"Brand", "B", "A", ".A1"}));
    // The drop itself ends the drag and clears the mark, unlike a move that is never followed by a
    // drop.
    QVERIFY(!rowNamed(view, "A")->isDragged());

    // The dragged last row cannot go to the empty area.
    rowNamed(view, "A")->setDragged(true, true);
    // A is now the last row, so the target would be A itself and the drop would change nothing.
    QVERIFY(!dragMoveAccepted(view, QPoint(100, 350)));
    drop(view, QPoint(100, 350));
    QCOMPARE(shape(view), QStringList({"Brand", "B", "A", ".A1"}));
}

void TestItemTreeView::dropMovesAndNests()
{
    MenuViewport view;
    auto menu = menuTree({"Brand", "A", "A/A1", "B"});
    view.buildItemTree(nullptr, menu->items());
    // Below a child of A: B becomes A's second child.
    rowNamed(view, "B")->setDragged(true, true);
    // A1 covers y 100 to 149. Two pixels above its bottom edge is 147, in the band that means
    // below, so the dropped row becomes a sibling of A1 and not its child.
    const QPoint belowA1 = rowNamed(view, "A1")->geometry().bottomLeft() + QPoint(20, -2);
    QVERIFY(dragMoveAccepted(view, belowA1));
    drop(view, belowA1);
    QCOMPARE(shape(view), QStringList({"Brand", "A", ".A1", ".B"}));
    QCOMPARE(rowNamed(view, "B")->parentItem(), rowNamed(view, "A"));
    // Level 2 gives x = 5 + 35 and the fourth line gives y = 3 * 50. The rows are laid out again
    // as part of the drop.
    QCOMPARE(rowNamed(view, "B")->pos(), QPoint(40, 150));
}

void TestItemTreeView::flatViewNeverDropsInside()
{
    FlatViewport view;
    auto menu = menuTree({"A", "B", "C"});
    view.buildItemTree(nullptr, menu->items());
    rowNamed(view, "C")->setDragged(true, true);
    const QRect a = rowNamed(view, "A")->geometry();
    // Goes over each pixel line of the row, so that no inside band can be left at either end or in
    // the middle.
    for (int y = a.top(); y <= a.bottom(); ++y) {
        QVERIFY(dragMoveAccepted(view, QPoint(50, y)));
        QVERIFY(view.dropPosition() != ItemViewport::DropInside);
    }
    // The loop ended at the bottom edge, where the target is below A. The centre, y 24, is in the
    // upper half, so the expected order A, C, B rests on the target kept from the last move and
    // not on the point of the drop.
    drop(view, a.center());
    QCOMPARE(shape(view), QStringList({"A", "C", "B"}));
    QVERIFY(!rowNamed(view, "C")->parentItem());
}

void TestItemTreeView::addButtonRowsAndDrops()
{
    FlatViewport view;
    // The prototype only supplies XML and is never put into a menu, so the test keeps owning it.
    // Each added row gets its content from the text.
    std::unique_ptr<MenuObjectItem> prototype(newEntry(QStringLiteral("New")));
    ButtonDragItem button;
    bool written = false;
    button.setXml(prototype->itemXml(&written));
    QVERIFY(written);
    // addNewItem receives no argument, so the button that sent the click is its only source for
    // the XML. The slot therefore has to be triggered by the button and not called directly.
    connect(&button, &QToolButton::clicked, &view, &ItemViewport::addNewItem);

    // An empty view refuses drops, also from the add buttons.
    QVERIFY(!dragMoveAccepted(view, QPoint(50, 20), button.xml().toUtf8()));
    // Created after the refused move and before the click, so the last recorded signal belongs to
    // the row that the click adds.
    QSignalSpy selection(&view, &ItemViewport::selectionChanged);
    button.click();
    QCOMPARE(shape(view), QStringList({"New"}));
    // The new row is selected as soon as it is added, and the signal carries that same row.
    QCOMPARE(selection.last().at(0).value<ItemWidget *>(), view.topLevelItems().first());

    // A drop from the button above the first row.
    QVERIFY(dragMoveAccepted(view, QPoint(50, 2), button.xml().toUtf8()));
    drop(view, QPoint(50, 2), button.xml().toUtf8());
    QCOMPARE(view.topLevelItems().size(), 2);
    QCOMPARE(view.selectedItem(), view.topLevelItems().first());

    // A payload that is no item adds nothing.
    QVERIFY(dragMoveAccepted(view, QPoint(50, 2), QByteArrayLiteral("<x/>")));
    // The move is judged by position alone. The payload is read on the drop, and text that does
    // not load as an item leaves the rows as they were.
    drop(view, QPoint(50, 2), QByteArrayLiteral("<x/>"));
    QCOMPARE(view.topLevelItems().size(), 2);
}

void TestItemTreeView::scrollerStopsWhenDragEnds()
{
    MenuViewport view;
    ButtonDragItem button;
    connect(&button, &ButtonDragItem::dragFinished, &view, &ItemViewport::dragFinished);
    QMimeData mime;
    mime.setData(QStringLiteral("sl5"), QByteArray());
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    deliver(view, &enter);
    QVERIFY(enter.isAccepted());
    // Entering starts the scroller even though this view has no rows. Entering and dropping are
    // judged apart: an empty view accepts the enter but refuses the move.
    QVERIFY(view.autoScroller()->isActive());
    // Left and cancelled elsewhere: only the end of the drag stops it.
    QDragLeaveEvent leave;
    deliver(view, &leave);
    QVERIFY(view.autoScroller()->isActive());
    emit button.dragFinished();
    QVERIFY(!view.autoScroller()->isActive());
}

void TestItemTreeView::cancelledRowDragStopsScroller()
{
    MenuViewport view;
    auto menu = menuTree({"Brand", "A", "B"});
    view.buildItemTree(nullptr, menu->items());
    view.resize(view.minimumSize());
    // This test starts a real drag from mouse events, so the view has to be a visible, exposed
    // window.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    ItemWidget *a = rowNamed(view, "A");
    const QPoint start = a->geometry().center();
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, start);
    // Started by hand because the drag ends before any drag enter event could start it. Without
    // this the check below would pass with a scroller that never ran.
    view.autoScroller()->start();
    // The offscreen platform ends every drag at once without a drop, as a cancelled one; the
    // left button is still held, so only the end of the drag can stop the scroller.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(15, 0), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // QDrag::exec blocks, so sendEvent returns only when the drag is over and its clean-up can be
    // checked at once.
    QCoreApplication::sendEvent(&view, &move);
    QVERIFY(!view.autoScroller()->isActive());
    QVERIFY(!a->isDragged());
    QCOMPARE(shape(view), QStringList({"Brand", "A", "B"}));
}

void TestItemTreeView::roundTripThroughRows()
{
    // Has three levels, a sibling after the deepest entry and a return to the top level, so that
    // each way of going down and back up in the tree is compared.
    auto menu = menuTree({"Brand", "A", "A/A1", "A/A1/A11", "A/A2", "B"});
    MenuViewport view;
    view.buildItemTree(nullptr, menu->items());
    MenuObject rebuilt;
    ItemViewport::fillContainer(view.topLevelItems(), &rebuilt);
    QVERIFY(rebuilt.equals(menu.get()));
}

void TestItemTreeView::unloadableRowSkipped()
{
    auto menu = menuTree({"Brand", "A", "A/A1", "B"});
    MenuViewport view;
    view.buildItemTree(nullptr, menu->items());
    ItemWidget *a = rowNamed(view, "A");
    // The text names a class that cannot be created. The row takes the new text first, and only
    // syncWithData tries to build the data from it, which leaves the data null.
    a->setXml(QStringLiteral("<dump class=\"NoSuchItem\"/>"));
    a->syncWithData();
    QVERIFY(!a->data());
    QVERIFY(!a->newPropertiesWidget());
    MenuObject rebuilt;
    ItemViewport::fillContainer(view.topLevelItems(), &rebuilt);
    // Of three top-level rows only Brand and B come through. The child A1 goes with its parent; if
    // it moved up into A's place, the count would be 3.
    QCOMPARE(rebuilt.items().size(), 2);
    // The row still paints, without content.
    a->grab();
}

void TestItemTreeView::rowDrawing()
{
    MenuViewport view;
    auto menu = menuTree({"Brand", "A very long entry label that cannot fit in the row at all"});
    // The null label gives an entry without any language record, used for the third row below.
    menu->appendItem(newEntry(QString()));
    view.buildItemTree(nullptr, menu->items());
    view.resize(view.minimumSize());

    // The brand row: padlock at the right, 25 px in from the row rectangle's right edge.
    ItemWidget *brand = view.topLevelItems().at(0);
    const QImage brandImage = brand->grab().toImage();
    // The brand's rectangle also serves the two other rows, which are on the same level.
    const QRect row = brand->rowRect();
    const QColor lock = brandImage.pixelColor(row.right() - 15, row.center().y() + 4);
    // Compares the hue and not one exact colour, so smoothing at the edges of the padlock does not
    // matter.
    QVERIFY2(lock.red() > lock.blue() + 40, qPrintable(lock.name()));
    // Two pixels under the top edge is above the text, so the pixel shows the plain background.
    QCOMPARE(brandImage.pixelColor(row.left() + 150, row.top() + 2), QColor("#e1e8f7"));

    // The long label is elided before the right margin.
    ItemWidget *longRow = view.topLevelItems().at(1);
    const QImage longImage = longRow->grab().toImage();
    const QColor background("#e1e8f7");
    // Ends up as the x of the rightmost pixel that is not background. The outer pixels of the row
    // are left out, as the frame would otherwise count as text.
    int lastText = -1;
    for (int x = 0; x < longImage.width(); ++x) {
        for (int y = row.top() + 2; y < row.bottom() - 1; ++y) {
            if (longImage.pixelColor(x, y) != background && x > 2 && x < row.right() - 1)
                lastText = x;
        }
    }
    // Proves that text was found at all; the upper limit alone would also hold for a row drawn
    // without its label.
    QVERIFY(lastText > 100);
    QVERIFY2(lastText <= row.right() - 5, qPrintable(QString::number(lastText)));

    // A row without a record shows "***": render it alone and compare with a reference.
    ItemWidget *stars = view.topLevelItems().at(2);
    // Both images have the same size, format, fill and font, so they can be compared pixel by
    // pixel.
    QImage reference(stars->size(), QImage::Format_ARGB32);
    reference.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is used again.
        QPainter painter(&reference);
        painter.setFont(stars->font());
        // The qualified call bypasses the override in the entry's class and draws only the base
        // part of the row. The text is then added by hand with the 5 px margins.
        stars->data()->ItemData::paint(&painter, stars->rowRect(), ItemData::RowState());
        painter.drawText(stars->rowRect().adjusted(5, 0, -5, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("***"));
    }
    QImage drawn(stars->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setFont(stars->font());
        stars->paintData(&painter);
    }
    QCOMPARE(drawn, reference);

    // Selected: the brand's colours change, and the label moves past the remove icon.
    stars->setSelected(true);
    // Selection changes the background from #e1e8f7 to #337ab7. This is read from the third row,
    // at the offset used for the brand.
    const QImage selected = stars->grab().toImage();
    QCOMPARE(selected.pixelColor(row.left() + 150, row.top() + 2), QColor("#337ab7"));
}

namespace {

// The default content is the brand and three entries that share one label, so the tests below pick
// rows by index and expect four items at the start.
std::unique_ptr<DataCompMenu> newMenu()
{
    auto menu = std::make_unique<DataCompMenu>();
    menu->initDefaultContent();
    return menu;
}

// Labels without their depth, for trees where only the order matters; shape is the one to use when
// nesting has to be checked.
QStringList rowLabels(ItemViewport *view)
{
    QStringList out;
    const QList<ItemWidget *> rows = view->allItems();
    for (ItemWidget *row : rows)
        out << labelOf(row);
    return out;
}

// The press alone selects the row; no release is sent. Row geometry is in the view's coordinates,
// so its centre can be used directly.
void pressOn(ItemViewport *view, ItemWidget *row)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, row->geometry().center());
}

} // namespace

void TestItemTreeView::editorOnNewMenu()
{
    auto menu = newMenu();
    MenuEditionWidget editor(nullptr, menu->menuData());
    ItemViewport *view = editor.viewport();
    QCOMPARE(rowLabels(view), QStringList({"My brand", "My item", "My item", "My item"}));
    QVERIFY(!view->topLevelItems().first()->canRemove());
    // Building the rows from the menu must not count as a change, or closing an untouched editor
    // would look like an edit.
    QVERIFY(!view->isModified());
    QCOMPARE(editor.propertyContainer()->message(), QStringLiteral("Select an item to edit"));
    QVERIFY(!editor.propertiesWidget());

    editor.addButton()->click();
    QCOMPARE(rowLabels(view).last(), QStringLiteral("New menu"));
    QVERIFY(view->isModified());
    QVERIFY(editor.propertiesWidget());
    // The new row is not only appended but also selected, which is what opens the pane for it.
    QCOMPARE(editor.propertiesWidget()->itemWidget(), view->topLevelItems().last());

    // An empty menu: no pane, no hint beside the view's own message.
    MenuObject empty;
    MenuEditionWidget emptyEditor(nullptr, &empty);
    QVERIFY(emptyEditor.propertyContainer()->message().isEmpty());
}

void TestItemTreeView::paneFollowsSelectionAndRemoval()
{
    auto menu = newMenu();
    MenuEditionWidget editor(nullptr, menu->menuData());
    ItemViewport *view = editor.viewport();
    ItemWidget *second = view->topLevelItems().at(1);
    ItemWidget *third = view->topLevelItems().at(2);
    pressOn(view, second);
    // A guarded pointer shows whether the pane was deleted or just hidden when its row goes away.
    QPointer<ItemPropertiesWidget> pane = editor.propertiesWidget();
    QVERIFY(pane);
    QVERIFY(!pane->isHidden());

    // Another row removed: the pane stays.
    emit view->itemAboutToRemoved(third);
    // The signal is emitted by hand, so no row is really removed. This isolates how the editor
    // reacts, which must depend on the row the pane is showing.
    QVERIFY(!pane->isHidden());
    QCOMPARE(pane->itemWidget(), second);
    // The edited row removed: the pane hides.
    emit view->itemAboutToRemoved(second);
    QVERIFY(pane->isHidden());
    // The pane must let go of the row at once, before the row is deleted, or later typing would
    // reach a deleted widget.
    QVERIFY(!pane->itemWidget());

    // A row whose text no longer loads shows the hint and no pane.
    ItemWidget *broken = view->topLevelItems().at(3);
    broken->setXml(QStringLiteral("<dump class=\"NoSuchItem\"/>"));
    broken->syncWithData();
    pressOn(view, broken);
    QVERIFY(!editor.propertiesWidget());
    QCOMPARE(editor.propertyContainer()->message(), QStringLiteral("Select an item to edit"));
}

void TestItemTreeView::removeIconAsksThenRemovesSubtree()
{
    auto menu = newMenu();
    // The child makes five rows in all, and lets the removal prove that a row takes its subtree
    // with it.
    menu->menuData()->items().at(1)->appendItem(newEntry("Child"));
    MenuEditionWidget editor(nullptr, menu->menuData());
    ItemViewport *view = editor.viewport();
    view->resize(view->minimumSize());
    // Guarded, because the removal deletes the row and the test waits for that.
    QPointer<ItemWidget> second = view->topLevelItems().at(1);
    pressOn(view, second);
    QVERIFY(editor.propertiesWidget());
    // The press comes first since the row shows its remove icon when selected. The icon's
    // rectangle is in row coordinates and has to be mapped to the view, which receives the events.
    const QPoint onIcon = second->mapTo(view, second->removeIconRect().center());
    auto hoverAndPress = [&] {
        QMouseEvent hover(QEvent::MouseMove, onIcon, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &hover);
        // Read before the press: a confirmed removal may leave no row to ask afterwards. The hover
        // move holds no button, so it cannot start a drag.
        const bool hovered = second->isHovered();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, onIcon);
        return hovered;
    };

    ModalAnswerer answers;
    // The question blocks inside the press, so its answer has to be queued beforehand.
    answers.enqueueButton(QDialogButtonBox::No);
    QVERIFY(hoverAndPress());
    QCOMPARE(answers.answered(), 1);
    QCOMPARE(view->allItems().size(), 5);
    QVERIFY(!view->isModified());

    answers.enqueueButton(QDialogButtonBox::Yes);
    QVERIFY(hoverAndPress());
    QCOMPARE(answers.answered(), 2);
    // The row goes away only when events are processed, so the check is repeated until the guarded
    // pointer is null.
    QTRY_VERIFY(!second);
    QCOMPARE(rowLabels(view), QStringList({"My brand", "My item", "My item"}));
    QVERIFY(view->isModified());
    // The pane shown at the removal is hidden with its row.
    QVERIFY(!editor.propertiesWidget() || editor.propertiesWidget()->isHidden());
    QVERIFY(editor.saveItems());
    // The menu itself changes only with saveItems. The removed entry had the only child, so none
    // of the three left may have one.
    QCOMPARE(menu->menuData()->items().size(), 3);
    for (ItemData *item : menu->menuData()->items())
        QVERIFY(item->items().isEmpty());
}

void TestItemTreeView::typingUpdatesRowCancelKeepsMenu()
{
    auto menu = newMenu();
    menu->menuData()->setHasSearchEngine(true);
    // The whole menu as text, so that a change in any saved part shows in the comparison, not only
    // one in the label.
    const QString before = menu->menuData()->toString(QStringLiteral("menu"));
    {
        MenuEditionDialog dialog(nullptr, menu->menuData());
        MenuEditionWidget *editor = dialog.menuWidget();
        ItemViewport *view = editor->viewport();
        ItemWidget *second = view->topLevelItems().at(1);
        pressOn(view, second);
        auto *pane = qobject_cast<ItemMenuPropertiesWidget *>(editor->propertiesWidget());
        QVERIFY(pane);
        QCOMPARE(pane->labelEdit()->text(), QStringLiteral("My item"));
        // With the old text selected, typing replaces it; otherwise the label would become a mix
        // of both.
        pane->labelEdit()->selectAll();
        QTest::keyClicks(pane->labelEdit(), QStringLiteral("Contact"));
        // The row follows each key at once, without OK. It holds data of its own, which is why the
        // menu can still be unchanged after Cancel.
        QCOMPARE(labelOf(second), QStringLiteral("Contact"));
        QVERIFY(view->isModified());
        // The search option is a separate edit outside the rows, and it too must stay out of the
        // menu until OK.
        editor->searchCheck()->setChecked(false);
        dialog.reject();
    }
    QCOMPARE(menu->menuData()->toString(QStringLiteral("menu")), before);
    QVERIFY(menu->menuData()->hasSearchEngine());
}

void TestItemTreeView::okRaisesCounterOnce()
{
    auto menu = newMenu();
    menu->menuData()->setHasSearchEngine(true);
    const qint64 before = menu->menuData()->modifCounter();
    // OK with nothing changed closes as Cancel does.
    {
        MenuEditionDialog dialog(nullptr, menu->menuData());
        dialog.accept();
        // With no change to save, accept ends in a rejected result, so callers who look at the
        // result skip their own update.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(menu->menuData()->modifCounter(), before);
    QCOMPARE(menu->menuData()->items().size(), 4);
    {
        MenuEditionDialog dialog(nullptr, menu->menuData());
        MenuEditionWidget *editor = dialog.menuWidget();
        editor->searchCheck()->setChecked(false);
        editor->addButton()->click();
        dialog.accept();
    }
    // Two edits, the search option and a new entry, count as one step, because the counter is
    // raised when the dialog saves and not for each edit.
    QCOMPARE(menu->menuData()->modifCounter(), before + 1);
    QVERIFY(!menu->menuData()->hasSearchEngine());
    QCOMPARE(menu->menuData()->items().size(), 5);
}

void TestItemTreeView::languageSwitchEditsThatLanguageOnly()
{
    auto menu = newMenu();
    MenuEditionWidget editor(nullptr, menu->menuData());
    ItemViewport *view = editor.viewport();
    ItemWidget *second = view->topLevelItems().at(1);
    // The pane is opened before the switch, so that onLangChanged has to refresh a pane that is
    // already showing the other language.
    pressOn(view, second);
    CurrentPageManager::instance()->setLang(QStringLiteral("fr"));
    editor.onLangChanged(QStringLiteral("fr"));
    auto *pane = qobject_cast<ItemMenuPropertiesWidget *>(editor.propertiesWidget());
    // The entry has no French record yet. The pane shows an empty label and not the English one,
    // so nobody edits the wrong text.
    QVERIFY(pane->labelEdit()->text().isEmpty());
    QTest::keyClicks(pane->labelEdit(), QStringLiteral("Accueil"));
    QVERIFY(editor.saveItems());
    // The language is shared with the later tests, so it is set back before the checks; a failed
    // check leaves the function early.
    CurrentPageManager::instance()->setLang(Lang);
    auto *entry = qobject_cast<MenuObjectItem *>(menu->menuData()->items().at(1));
    QCOMPARE(entry->langDatas().size(), 2);
    // With false no record is created, so the lookup cannot itself produce what the test wants to
    // find.
    QCOMPARE(qobject_cast<LocalizedMenuItemData *>(entry->getLangData("fr", false))->label(),
             QStringLiteral("Accueil"));
    QCOMPARE(entry->labelData(Lang)->label(), QStringLiteral("My item"));
    // The other rows got no record in the new language.
    QCOMPARE(menu->menuData()->items().at(2)->langDatas().size(), 1);
}

void TestItemTreeView::entryLinkOffersEveryKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("editorClass");

    // The second column is the class name of the editor page, compared through the meta object, so
    // these strings have to follow a renamed class.
    QTest::newRow("do nothing") << int(EntityLink::NoAction) << QStringLiteral("BaseLinkWidget");
    QTest::newRow("page") << int(EntityLink::PageLink) << QStringLiteral("PageWidget");
    QTest::newRow("url") << int(EntityLink::UrlLink) << QStringLiteral("WWW_Widget");
    QTest::newRow("mail") << int(EntityLink::MailLink) << QStringLiteral("MailWidget");
    QTest::newRow("album") << int(EntityLink::GalleryLink) << QStringLiteral("GalleryWidget");
    QTest::newRow("file") << int(EntityLink::FileLink) << QStringLiteral("FileWidget");
    QTest::newRow("language") << int(EntityLink::LangLink) << QStringLiteral("ChgtLangWidget");
}

void TestItemTreeView::entryLinkOffersEveryKind()
{
    QFETCH(int, kind);
    QFETCH(QString, editorClass);

    ProjectLocalizationProperties *languages = Project::instance()->localizationProperties();
    languages->reset();
    languages->addLang(Lang, Lang);
    languages->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    languages->setMultiLangEnabled(true);
    // The project's languages are shared by the whole process. The guard resets them even when a
    // failed check returns early.
    auto restore = qScopeGuard([languages] { languages->reset(); });

    auto menu = newMenu();
    auto *entry = qobject_cast<MenuObjectItem *>(menu->menuData()->items().at(1));
    entry->link()->setType(kind);
    MenuEditionWidget editor(nullptr, menu->menuData());
    pressOn(editor.viewport(), editor.viewport()->topLevelItems().at(1));
    auto *pane = qobject_cast<ItemMenuPropertiesWidget *>(editor.propertiesWidget());
    QVERIFY(pane);
    LinkWidget *link = pane->linkWidget();
    QVERIFY(link->isEnabled());

    QList<int> offered;
    for (int i = 0; i < link->kindCombo()->count(); ++i)
        offered << link->kindCombo()->itemData(i).toInt();
    // The kinds are listed in a fixed order that does not follow their numbers, so the code must
    // go by the item data and not by the index in the list.
    QCOMPARE(offered, QList<int>({0, 3, 2, 1, 5, 4, 6}));

    // The entry's kind is chosen in the list and its editor shown.
    QCOMPARE(link->kindCombo()->currentData().toInt(), kind);
    QCOMPARE(link->secondaryWidget()->currentKind(), kind);
    QCOMPARE(QString::fromLatin1(link->secondaryWidget()->currentKindWidget()->metaObject()->className()), editorClass);
    // Pictures are saved only when this variable names a folder; a normal run writes nothing.
    const QString pictures = qEnvironmentVariable("SL_PICTURES");
    if (!pictures.isEmpty()) {
        editor.resize(900, 600);
        editor.grab().save(pictures + QStringLiteral("/menu_entry_%1.png").arg(editorClass));
    }

    // "Do nothing" has its own empty page, and the entry's link is then of no kind.
    link->onChoiceChanged(0);
    QCOMPARE(link->secondaryWidget()->currentKind(), int(EntityLink::NoAction));
    QCOMPARE(QString::fromLatin1(link->secondaryWidget()->currentKindWidget()->metaObject()->className()),
             QStringLiteral("BaseLinkWidget"));
    QVERIFY(editor.saveItems());
    // The entry is looked up again in the menu after saveItems; the pointer taken at the start
    // belongs to the content before the save.
    QCOMPARE(qobject_cast<MenuObjectItem *>(menu->menuData()->items().at(1))->link()->type(), int(EntityLink::NoAction));
}

void TestItemTreeView::dialogMinimumSize()
{
    auto menu = newMenu();
    MenuEditionDialog dialog(nullptr, menu->menuData());
    QCOMPARE(dialog.minimumSize(), QSize(700, 500));
    QVERIFY(dialog.mainSplitterForGeometrySaving());
}

void TestItemTreeView::sceneItemRendersMenu()
{
    PageLayoutScene scene;
    scene.setBScreen(BScreenDefinition::Xs);
    auto *item = new ItemCompMenu;
    auto *data = new DataCompMenu;
    data->initDefaultContent();
    item->setDataComponent(data);
    scene.addItem(item);
    item->setWidth(600);
    QCOMPARE(item->defaultHeight(), 52.0);
    QCOMPARE(item->menuData(), data);

    // Created before the refresh, so that the signal cannot be missed.
    QSignalSpy loaded(item, &ItemComponentWebView::loaded);
    item->refreshContent();
    QVERIFY(loaded.wait(10000));
    // The style sheet name follows the Xs screen that was set on the scene before the item was
    // added.
    QVERIFY(item->html().contains(QStringLiteral("$menu-editor-xs.css")));
    QVERIFY(item->height() >= 52);
    const QString before = item->html();

    // Entries changed through the editor show after a refresh.
    {
        MenuEditionDialog dialog(nullptr, data->menuData());
        dialog.menuWidget()->addButton()->click();
        dialog.accept();
    }
    item->refreshContent();
    // Waits for a further signal after the second refresh; the one recorded for the first does not
    // satisfy it. The HTML is compared only then.
    QVERIFY(loaded.wait(10000));
    QVERIFY(item->html() != before);
}

void TestItemTreeView::dialogReopensWithItsGeometry()
{
    auto menu = newMenu();
    QList<int> splitterSizes;
    {
        MenuEditionDialog dialog(nullptr, menu->menuData());
        // Runs from the event loop of exec, so the sizes are set on a dialog that is already open
        // and not overwritten while it opens.
        QTimer::singleShot(0, &dialog, [&dialog, &splitterSizes] {
            dialog.resize(760, 560); // within the offscreen screen
            QSplitter *splitter = dialog.mainSplitterForGeometrySaving();
            splitter->setSizes({420, 300});
            // A splitter may adjust the sizes it is given, so the sizes it really took are kept
            // for the comparison.
            splitterSizes = splitter->sizes();
            // The menu is unchanged, so this closes like Cancel; the geometry has to be kept in
            // that case too.
            dialog.accept();
        });
        dialog.exec();
    }
    QSize reopened;
    QList<int> reopenedSizes;
    {
        MenuEditionDialog dialog(nullptr, menu->menuData());
        QTimer::singleShot(0, &dialog, [&] {
            // Read from inside exec as well, when the stored geometry has been applied.
            reopened = dialog.size();
            reopenedSizes = dialog.mainSplitterForGeometrySaving()->sizes();
            dialog.reject();
        });
        dialog.exec();
    }
    QCOMPARE(reopened, QSize(760, 560));
    QCOMPARE(reopenedSizes, splitterSizes);
}

namespace {
ItemViewport2 *testView(DraggableViewDialog &dialog)
{
    return dialog.itemArea()->viewport2();
}
}

void TestItemTreeView::testDialogOpensWithTenFramedRows()
{
    // Has to exist before the dialog, because the rows are created and log their messages while
    // the dialog is built.
    LogCapture log;
    DraggableViewDialog dialog;
    ItemViewport2 *view = testView(dialog);
    QCOMPARE(dialog.minimumSize(), QSize(500, 500));
    QCOMPARE(view->topLevelItems().size(), 10);
    // Exactly one message per row: a row that was synchronised twice would raise the count.
    QCOMPARE(log.texts(LogInfo).count(QStringLiteral("ItemWidget2::syncWithData()")), 10);
    QCOMPARE(view->minimumHeight(), 549);
    for (int k = 0; k < 10; ++k) {
        ItemWidget2 *row = view->topLevelItems().at(k);
        QVERIFY(row->text().isEmpty());
        QVERIFY(!row->hasChildren());
        QCOMPARE(row->pos(), QPoint(5, 50 * k));
    }
    // Only the outline of the row rectangle: black edges, nothing inside.
    ItemWidget2 *first = view->topLevelItems().first();
    const QImage image = first->grab().toImage();
    const QRect frame = first->rowRect();
    // Checks a corner and the middle of the left edge for the line, then the centre of the row to
    // make sure that the rectangle is not filled.
    QCOMPARE(QColor(image.pixel(frame.topLeft())), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(frame.left(), frame.center().y())), QColor(Qt::black));
    QVERIFY(QColor(image.pixel(frame.center())) != QColor(Qt::black));
}

void TestItemTreeView::testDialogSwapsFirstTwoRows()
{
    DraggableViewDialog dialog;
    ItemViewport2 *view = testView(dialog);
    const QList<ItemWidget2 *> before = view->topLevelItems();
    before[1]->setDragged(true, true);
    // The upper half of the first row means above it.
    const QPoint upperFirst = before[0]->geometry().topLeft() + QPoint(50, 10);
    QVERIFY(dragMoveAccepted(*view, upperFirst));
    QCOMPARE(view->dropTarget(), before[0]);
    QCOMPARE(view->dropPosition(), int(ItemViewport2::DropAbove));
    drop(*view, upperFirst);
    QList<ItemWidget2 *> expected = before;
    expected.swapItemsAt(0, 1);
    // Compares pointers, so the same two widgets must have changed places; rows built anew from
    // text would fail here.
    QCOMPARE(view->topLevelItems(), expected);
    QCOMPARE(view->topLevelItems().at(0)->pos(), QPoint(5, 0));
    QCOMPARE(view->topLevelItems().at(1)->pos(), QPoint(5, 50));
    QCOMPARE(view->selectedItem(), before[1]);
    QVERIFY(!before[1]->isDragged());
    QVERIFY(view->isModified());
}

void TestItemTreeView::testRowsNeverNest()
{
    DraggableViewDialog dialog;
    ItemViewport2 *view = testView(dialog);
    QVERIFY(!view->subItemsAllowed());
    const QList<ItemWidget2 *> rows = view->topLevelItems();
    for (ItemWidget2 *row : rows) {
        // canRemove and canAddChild are asked on a selected row, so that a refused child cannot be
        // put down to a missing selection.
        row->setSelected(true);
        QVERIFY(row->canRemove());
        QVERIFY(!row->canAddChild());
        row->setSelected(false);
    }
    // Every point of every row is above or below it, never inside.
    for (int y = 0; y < 50 * rows.size(); ++y) {
        int position = -1;
        QVERIFY(view->itemAt(QPoint(100, y), rows, &position));
        // Names the y that failed, which the loop over 500 lines would otherwise hide.
        QVERIFY2(position == ItemViewport2::DropAbove || position == ItemViewport2::DropBelow,
                 qPrintable(QString::number(y)));
    }
    // Dragged onto the middle of another row, a row still lands beside it.
    rows[0]->setDragged(true, true);
    const QPoint middle = rows[3]->geometry().center();
    QVERIFY(dragMoveAccepted(*view, middle));
    QVERIFY(view->dropPosition() != ItemViewport2::DropInside);
    drop(*view, middle);
    for (ItemWidget2 *row : view->topLevelItems())
        QVERIFY(!row->hasChildren());
    QCOMPARE(view->topLevelItems().size(), 10);
    // Called directly, past the drag rules: the view itself must refuse a child as long as
    // sub-items are off.
    view->addChildItem(rows[2]);
    QVERIFY(!rows[2]->hasChildren());
}

void TestItemTreeView::testDialogTakesOutsideText()
{
    LogCapture log;
    DraggableViewDialog dialog;
    ItemViewport2 *view = testView(dialog);
    ItemWidget2 *third = view->topLevelItems().at(2);
    // The third row covers y 100 to 149 and its centre is at 124. Ten pixels lower is 134, in the
    // lower half, so a drop there lands at index 3.
    const QPoint lowerThird = third->geometry().center() + QPoint(0, 10);

    // As no row is marked as dragged, the empty payload leaves nothing to insert. The move is
    // still accepted, and only the drop finds out, logs it and adds nothing.
    QVERIFY(dragMoveAccepted(*view, lowerThird, QByteArray()));
    drop(*view, lowerThird, QByteArray());
    QVERIFY(log.contains(QStringLiteral("ItemViewport2::dropEvent: xml_data is empty !!"), LogProgrammingError));
    QCOMPARE(view->topLevelItems().size(), 10);

    QVERIFY(dragMoveAccepted(*view, lowerThird, "abc"));
    drop(*view, lowerThird, "abc");
    QCOMPARE(view->topLevelItems().size(), 11);
    ItemWidget2 *added = view->topLevelItems().at(3);
    // Here the payload becomes the row's text as it stands, while the menu view adds a row only
    // for text that loads as an item.
    QCOMPARE(added->text(), QStringLiteral("abc"));
    QCOMPARE(view->selectedItem(), added);
    QCOMPARE(added->pos(), QPoint(5, 150));

    // No add button exists for this view: the slot only logs.
    view->addNewItem();
    // A direct call has no sender, so there is no button to take the content from. The slot has to
    // notice this before it uses the sender.
    QVERIFY(log.contains(QStringLiteral("ItemViewport2::addNewItem: buttonSender == 0"), LogProgrammingError));
    QCOMPARE(view->topLevelItems().size(), 11);
}

void TestItemTreeView::testDialogScrollerStopsOnDrop()
{
    DraggableViewDialog dialog;
    ItemViewport2 *view = testView(dialog);
    QMimeData mime;
    mime.setData(QStringLiteral("sl5"), QByteArray("abc"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    deliver(*view, &enter);
    QVERIFY(view->autoScroller()->isActive());
    QDragLeaveEvent leave;
    deliver(*view, &leave);
    QVERIFY(view->autoScroller()->isActive());
    // A drag that ends elsewhere stops it as well.
    view->dragFinished();
    QVERIFY(!view->autoScroller()->isActive());
    // Starts the scroller again, so that the drop is what stops it and not the earlier
    // dragFinished.
    deliver(*view, &enter);
    drop(*view, QPoint(10, 10), "abc");
    QVERIFY(!view->autoScroller()->isActive());
}

void TestItemTreeView::testDialogDiscardsOnClose()
{
    // OK and Cancel must behave alike here, as the dialog stores nothing.
    for (const bool accepted : {true, false}) {
        DraggableViewDialog dialog;
        ItemViewport2 *view = testView(dialog);
        QTimer::singleShot(0, &dialog, [&dialog, view, accepted] {
            QVERIFY(dragMoveAccepted(*view, view->topLevelItems().at(0)->geometry().center(), "abc"));
            drop(*view, view->topLevelItems().at(0)->geometry().center(), "abc");
            accepted ? dialog.accept() : dialog.reject();
        });
        dialog.exec();
        // The dialog has closed but is still in scope, so its view can be read: ten rows and the
        // dropped one.
        QCOMPARE(view->topLevelItems().size(), 11);
    }
    // A new dialog shows whether anything outlived the earlier ones: a kept row would give more
    // than ten, and a kept text a row that is not empty.
    DraggableViewDialog reopened;
    const QList<ItemWidget2 *> rows = testView(reopened)->topLevelItems();
    QCOMPARE(rows.size(), 10);
    for (ItemWidget2 *row : rows)
        QVERIFY(row->text().isEmpty());
}

void TestItemTreeView::desktopOpensTestDialog()
{
    WidgetProjectDesktop desktop;
    // The default build has neither mode, so no test tile.
    QVERIFY(!ApplicationUtils::detectDeveloperModeOrQualifMode());
    const QList<QWidget *> widgets = desktop.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Reads the property by name, so labels, buttons and other widgets are covered alike. A
        // widget without it gives an invalid value, which turns into an empty string and passes.
        const QVariant text = widget->property("text");
        QVERIFY(!text.toString().contains(QLatin1String("Test GUI SLFX")));
    }
    ModalAnswerer answerer;
    int rows = -1;
    QWidget *parent = nullptr;
    // Queued before the call below, because the dialog is modal and the call returns only after
    // the handler has closed it.
    answerer.enqueue([&rows, &parent](QDialog *dialog) {
        auto *test = qobject_cast<DraggableViewDialog *>(dialog);
        QVERIFY(test);
        // The values are copied out while the dialog is open, since it may be gone once the call
        // returns.
        parent = test->parentWidget();
        rows = test->itemArea()->viewport2()->topLevelItems().size();
        test->reject();
    });
    // Called directly because no tile leads to it in this build.
    desktop.openSlFxTest();
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(rows, 10);
    QCOMPARE(parent, &desktop);
}

// Provides main with a QApplication, which the widgets need. The moc include has to follow the
// class, as a Q_OBJECT class defined in a source file is not visible to moc output compiled on its
// own.
QTEST_MAIN(TestItemTreeView)
#include "tst_itemtreeview.moc"
