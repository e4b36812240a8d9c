/*
 * Exercises the tile view the way a user would, with drags, clicks and removals, and checks its
 * layout, marker, add button and painting. Drags are imitated by sending enter, move and drop
 * events to the viewport, or by calling its drop handler with a chosen source view. The signals of
 * a view are written to a list, so that their order can be compared as well as their content.
 * Confirmation questions are answered through the test answerer of DialogBase, which is shared and
 * therefore reset after each test.
 */
#include "platform/log/Log.h"
#include "testsupport/LogCapture.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/MoveableIconView/DisplayMarkerWidget.h"
#include "zarnkit/MoveableIconView/MoveableIconItem.h"
#include "zarnkit/MoveableIconView/MoveableIconView.h"
#include "zarnkit/MoveableIconView/MoveableIconViewport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Reaches protected members the way the tile and the drag machinery do.
struct ItemAccess : MoveableIconItem
{
    using MoveableIconItem::setDragged;
};
struct ViewportAccess : MoveableIconViewport
{
    using MoveableIconViewport::dropData;
};

void setDragged(MoveableIconItem *item, bool dragged)
{
    // The using declaration makes the name public, but the member pointer still has the base class
    // type. It can therefore be called on an ordinary MoveableIconItem, without casting the item
    // to a type it is not.
    void (MoveableIconItem::*method)(bool) = &ItemAccess::setDragged;
    (item->*method)(dragged);
}

// An event sent by hand has no running drag behind it and so no source widget. The source is
// passed as an argument instead.
void dropFrom(MoveableIconViewport *viewport, QDropEvent *event, QObject *source)
{
    void (MoveableIconViewport::*method)(QDropEvent *, QObject *) = &ViewportAccess::dropData;
    (viewport->*method)(event, source);
}

MoveableIconItem *addTile(MoveableIconView &view, const QString &key,
                          const QString &iconSource = QString())
{
    // The view is the parent from the start and owns the tile, so callers must not delete the
    // returned pointer.
    auto *item = new MoveableIconItem(&view);
    item->setKey(key);
    item->setText(key);
    item->setIconSource(iconSource);
    view.addItem(item, -1, true);
    return item;
}

QStringList keys(const MoveableIconView &view)
{
    QStringList list;
    for (int i = 0; i < view.count(); ++i)
        list << view.itemAt(i)->key();
    return list;
}

// Signals of a view in the order they came.
QStringList *recordSignals(MoveableIconView &view, QStringList *log)
{
    // Entries read like "reorder C 1" or "remove B". One list for three signals shows their order
    // across signals, which separate spies would not.
    QObject::connect(&view, &MoveableIconView::requestReorderItem, &view,
                     [log](const QString &key, int index) {
                         log->append(QStringLiteral("reorder %1 %2").arg(key).arg(index));
                     });
    QObject::connect(&view, &MoveableIconView::requestRemoveMoveableItem, &view,
                     [log](const QString &key) { log->append(QStringLiteral("remove ") + key); });
    QObject::connect(&view, &MoveableIconView::modified, &view,
                     [log] { log->append(QStringLiteral("modified")); });
    return log;
}

// The payload is only the key, in UTF-8, under the format name that the viewport has to recognise.
// The caller owns the result, as events sent by hand do not take it over.
QMimeData *dragData(const QString &key)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("MoveableIconView"), key.toUtf8());
    return data;
}

void hoverTo(MoveableIconViewport *viewport, const QMimeData *data, const QPoint &point)
{
    // Qt sends an enter before the first move of a drag, and the same sequence is kept here.
    QDragEnterEvent enter(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// A shown view of 100 x 100 cells, wide enough for one row of four.
void showGrid(MoveableIconView &view)
{
    view.setItemSizeHint(QSize(100, 100));
    view.resize(520, 400);
    view.show();
    // When this check fails it leaves only this function. The calling test is marked as failed but
    // runs on.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Lays the tiles out now, so that tests can read positions without waiting for the event loop.
    view.updateViewportGeometry();
}

} // namespace

class TestIconView : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void dropReordersTiles_data();
    void dropReordersTiles();
    void removalReindexesFollowers();
    void removalByKeyIsCaseSensitive();
    void transferNeedsSourceRemoval_data();
    void transferNeedsSourceRemoval();
    void trashButtonRemoves_data();
    void trashButtonRemoves();
    void pressSelectsAndDoubleClickEdits();

    void columnsFollowWidth_data();
    void columnsFollowWidth();
    void markerShowsWithFirstTile();
    void markerCaptionShrinksOrEmpties_data();
    void markerCaptionShrinksOrEmpties();
    void addButtonVisibility_data();
    void addButtonVisibility();
    void viewAdjustsHeightToContent();
    void tilePaintsFrameAndBackground();
};

void TestIconView::cleanup()
{
    DialogBase::setTestAnswerer({});
}

void TestIconView::dropReordersTiles_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("reorders");

    // Dropping B on C puts it in front of C, where it already was, so no signal at all is
    // expected.
    QTest::newRow("on C") << "C" << QStringList({"A", "B", "C", "D"}) << QStringList();
    // Only tiles whose index changes are reported: B goes from 1 to 2 and C from 2 to 1, while A
    // and D stay.
    QTest::newRow("on D") << "D" << QStringList({"A", "C", "B", "D"})
                          << QStringList({"reorder B 2", "reorder C 1"});
    QTest::newRow("on A") << "A" << QStringList({"B", "A", "C", "D"})
                          << QStringList({"reorder A 1", "reorder B 0"});
    // An empty target stands for a point below the tiles, where a drop moves B to the end.
    QTest::newRow("below last row") << "" << QStringList({"A", "C", "D", "B"})
                                    << QStringList({"reorder B 3", "reorder C 1", "reorder D 2"});
}

void TestIconView::dropReordersTiles()
{
    QFETCH(QString, target);
    QFETCH(QStringList, order);
    QFETCH(QStringList, reorders);

    MoveableIconView view;
    showGrid(view);
    for (const QString &key : {"A", "B", "C", "D"})
        addTile(view, key);
    // Marks B as a real drag would, which takes it out of the flow. The others then close up, so
    // the target's position must be read after the new layout.
    setDragged(view.findItem(QStringLiteral("B")), true);
    view.updateViewportGeometry();
    QStringList log;
    recordSignals(view, &log);

    // The single row is 100 high, so y = 150 is below every tile.
    const QPoint point = target.isEmpty() ? QPoint(50, 150)
                                          : view.findItem(target)->geometry().center();
    QScopedPointer<QMimeData> data(dragData(QStringLiteral("B")));
    hoverTo(view.viewport(), data.data(), point);
    QDropEvent drop(point, Qt::MoveAction, data.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);

    QCOMPARE(keys(view), order);
    if (reorders.isEmpty()) {
        QVERIFY2(log.isEmpty(), qPrintable(log.join(", ")));
        return;
    }
    // The modified signal has to come after all reorder signals. The order among those is left
    // open, hence the sorting.
    QCOMPARE(log.takeLast(), QStringLiteral("modified"));
    log.sort();
    QCOMPARE(log, reorders);
}

void TestIconView::removalReindexesFollowers()
{
    MoveableIconView view;
    for (const QString &key : {"A", "B", "C", "D"})
        addTile(view, key);
    QStringList log;
    recordSignals(view, &log);

    QVERIFY(view.removeItemSilently(QStringLiteral("B")));
    // Here the whole order counts: first the removal, then each follower with its new index, then
    // modified. A stands before the gap and is not reported.
    QCOMPARE(log, QStringList({"remove B", "reorder C 1", "reorder D 2", "modified"}));
    QCOMPARE(keys(view), QStringList({"A", "C", "D"}));
}

void TestIconView::removalByKeyIsCaseSensitive()
{
    MoveableIconView view;
    MoveableIconItem *photo = addTile(view, QStringLiteral("Photo"));
    // Looking up ignores case, removing does not. The test holds both, so that the removal cannot
    // quietly start to use findItem's match.
    QCOMPARE(view.findItem(QStringLiteral("photo")), photo);
    QSignalSpy removeRequests(&view, &MoveableIconView::requestRemoveMoveableItem);
    // Must exist before the removal in order to catch its messages.
    LogCapture log;

    QVERIFY(!view.removeItemSilently(QStringLiteral("photo")));
    // The request goes out with the key as asked for, even though the removal then fails and the
    // tile stays.
    QCOMPARE(removeRequests.count(), 1);
    QCOMPARE(removeRequests.first().first().toString(), QStringLiteral("photo"));
    // The wording is compared literally, including the bare t, so a change of the message has to
    // be made here too.
    QVERIFY(log.contains(QStringLiteral("can t remove MoveableIconViewport key= photo"),
                         LogProgrammingError));
    QVERIFY(log.contains(QStringLiteral("Photo"), LogProgrammingError));
    QCOMPARE(view.count(), 1);
    QCOMPARE(view.itemAt(0), photo);
}

void TestIconView::transferNeedsSourceRemoval_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("sourceKeys");
    QTest::addColumn<QStringList>("targetKeys");

    // On yes, X lands in front of Q and leaves the source; on no, both views keep what they had.
    QTest::newRow("accepted") << int(QMessageBox::Yes) << QStringList({"Y"})
                              << QStringList({"P", "X", "Q", "R"});
    QTest::newRow("declined") << int(QMessageBox::No) << QStringList({"X", "Y"})
                              << QStringList({"P", "Q", "R"});
}

void TestIconView::transferNeedsSourceRemoval()
{
    QFETCH(int, answer);
    QFETCH(QStringList, sourceKeys);
    QFETCH(QStringList, targetKeys);

    MoveableIconView source;
    // Only the source has ItemConfirmRemove, so the single question counted below comes from
    // giving X away and not from taking it in.
    source.setMoveableItemOptions(MoveableIconViewport::ItemDragOut
                                  | MoveableIconViewport::ItemConfirmRemove);
    addTile(source, QStringLiteral("X"), QStringLiteral("x.png"));
    addTile(source, QStringLiteral("Y"));
    MoveableIconView target;
    target.setMoveableItemOptions(MoveableIconViewport::ItemRemovable
                                  | MoveableIconViewport::ItemMoveInside
                                  | MoveableIconViewport::ItemDropIn);
    // Only the target is shown, since only its tile positions matter for the drop.
    showGrid(target);
    for (const QString &key : {"P", "Q", "R"})
        addTile(target, key);

    int questions = 0;
    DialogBase::setTestAnswerer([answer, &questions](QDialog &) {
        ++questions;
        return answer;
    });
    QStringList sourceLog;
    recordSignals(source, &sourceLog);
    QSignalSpy targetModified(&target, &MoveableIconView::modified);

    const QPoint point = target.findItem(QStringLiteral("Q"))->geometry().center();
    QScopedPointer<QMimeData> data(dragData(QStringLiteral("X")));
    hoverTo(target.viewport(), data.data(), point);
    QDropEvent drop(point, Qt::MoveAction, data.data(), Qt::LeftButton, Qt::NoModifier);
    dropFrom(target.viewport(), &drop, &source);

    QCOMPARE(questions, 1);
    QCOMPARE(keys(source), sourceKeys);
    QCOMPARE(keys(target), targetKeys);
    // The receiving view does not report itself as modified, even when X was added; the source
    // view does.
    QCOMPARE(targetModified.count(), 0);
    if (answer == QMessageBox::Yes) {
        // The drag data held only the key, so the icon must have been taken from the tile in the
        // source view.
        QCOMPARE(target.itemAt(1)->iconSource(), QStringLiteral("x.png"));
        QCOMPARE(sourceLog, QStringList({"remove X", "reorder Y 0", "modified"}));
    } else {
        // A refusal must be silent: no removal, no new indexes, no modified.
        QVERIFY(sourceLog.isEmpty());
    }
}

void TestIconView::trashButtonRemoves_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");

    QTest::newRow("confirmed yes") << true << int(QMessageBox::Yes) << 1;
    QTest::newRow("confirmed no") << true << int(QMessageBox::No) << 2;
    // The answer is No on purpose: the tile has to go without being asked about, so one tile is
    // left and no question is counted.
    QTest::newRow("no confirmation") << false << int(QMessageBox::No) << 1;
}

void TestIconView::trashButtonRemoves()
{
    QFETCH(bool, confirm);
    QFETCH(int, answer);
    QFETCH(int, left);

    MoveableIconView view;
    view.setMoveableItemOption(MoveableIconViewport::ItemConfirmRemove, confirm);
    showGrid(view);
    MoveableIconItem *first = addTile(view, QStringLiteral("A"));
    addTile(view, QStringLiteral("B"));
    int questions = 0;
    DialogBase::setTestAnswerer([answer, &questions](QDialog &) {
        ++questions;
        return answer;
    });

    // The trash button: 16 x 16, 3 pixels inside the top-right corner of the content.
    const QPoint trash(first->width() - 5 - 3 - 8, 5 + 3 + 8);
    // The press alone triggers the removal. No release is sent, as the tile may be gone by then,
    // and from here on only the view is asked.
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, trash);
    QCOMPARE(questions, confirm ? 1 : 0);
    QCOMPARE(view.count(), left);
    // A press on the button must not select the tile, not even when the question was declined.
    QVERIFY(view.selectedKeys().isEmpty());
}

void TestIconView::pressSelectsAndDoubleClickEdits()
{
    MoveableIconView view;
    showGrid(view);
    MoveableIconItem *a = addTile(view, QStringLiteral("A"));
    MoveableIconItem *b = addTile(view, QStringLiteral("B"));
    // The signal is overloaded; this picks the form that carries the number of selected tiles.
    QSignalSpy counted(&view, QOverload<int>::of(&MoveableIconView::selectionChanged));
    QSignalSpy edits(&view, &MoveableIconView::requestEditMoveableItem);

    QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, a->rect().center());
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    // A plain click replaces the selection, so the count is 1 and not 2.
    QCOMPARE(view.selectedKeys(), QStringList({"B"}));
    QCOMPARE(counted.last().first().toInt(), 1);

    QTest::mouseDClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits.first().first().toString(), QStringLiteral("B"));

    view.setMoveableItemOption(MoveableIconViewport::ItemEditable, false);
    QTest::mouseDClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    // With editing switched off the second double click adds nothing, and the count stays at 1.
    QCOMPARE(edits.count(), 1);
}

void TestIconView::columnsFollowWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QPoint>("third");

    // 450 / 200 gives two columns, so the third tile starts the second row.
    QTest::newRow("450 wide") << 450 << 2 << QPoint(0, 200);
    // The division gives 0, but one column is kept and the third tile lies two rows down.
    QTest::newRow("150 wide") << 150 << 1 << QPoint(0, 400);
    QTest::newRow("600 wide") << 600 << 3 << QPoint(400, 0);
}

void TestIconView::columnsFollowWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(QPoint, third);

    MoveableIconView view;
    view.setItemSizeHint(QSize(200, 200));
    for (const QString &key : {"A", "B", "C"})
        addTile(view, key);
    // The view is never shown, so the viewport keeps exactly this width until the layout is asked
    // for.
    view.viewport()->resize(width, 100);
    view.updateViewportGeometry();

    QCOMPARE(view.viewport()->columns(), columns);
    QCOMPARE(view.itemAt(2)->pos(), third);
    // Tiles keep their full size even where the viewport is only 150 wide.
    QCOMPARE(view.itemAt(2)->size(), QSize(200, 200));
}

void TestIconView::markerShowsWithFirstTile()
{
    MoveableIconView view;
    showGrid(view);
    // Enabled while the view is still empty: the first tile must already leave 40 pixels above it
    // for the marker.
    view.enabledDisplayMarker(QStringLiteral("Cover"));
    MoveableIconItem *tile = addTile(view, QStringLiteral("A"));
    QVERIFY(tile->y() >= 40);

    // Clearing must not lose the marker setting, so the next first tile has to leave the same
    // room.
    view.clear();
    auto *again = new MoveableIconItem(&view);
    again->setKey(QStringLiteral("B"));
    view.addItem(again);
    QVERIFY(again->y() >= 40);
}

void TestIconView::markerCaptionShrinksOrEmpties_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");

    QTest::newRow("short") << "Cover" << true;
    // Text that does not fit even at the smallest size is dropped altogether, not cut off.
    QTest::newRow("too long even at 7 pixels") << QString(60, QLatin1Char('W')) << false;
}

void TestIconView::markerCaptionShrinksOrEmpties()
{
    QFETCH(QString, text);
    QFETCH(bool, shown);

    QWidget viewport;
    DisplayMarkerWidget marker(&viewport);
    marker.setWidthMarker(100);
    marker.setTextMarker(text);
    const QList<QLabel *> labels = marker.findChildren<QLabel *>();
    QLabel *caption = nullptr;
    for (QLabel *label : labels) {
        // The caption is told apart by its height limit alone. Another label with a limit other
        // than 3 would be taken for it.
        if (label->maximumHeight() != 3)
            caption = label;
    }
    QVERIFY(caption);
    QCOMPARE(caption->text(), shown ? text : QString());
    // Setting width and text does not show the marker.
    QVERIFY(marker.isHidden());
}

void TestIconView::addButtonVisibility_data()
{
    QTest::addColumn<bool>("adjust");
    QTest::addColumn<bool>("dropIn");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("shown");

    // Each further row switches on one condition, and each of them is enough to hide the button.
    QTest::newRow("plain empty view") << false << false << false << true;
    QTest::newRow("adjusting view") << true << false << false << false;
    QTest::newRow("drop target") << false << true << false << false;
    QTest::newRow("read only") << false << false << true << false;
}

void TestIconView::addButtonVisibility()
{
    QFETCH(bool, adjust);
    QFETCH(bool, dropIn);
    QFETCH(bool, readOnly);
    QFETCH(bool, shown);

    MoveableIconView view;
    view.enabledViewAdjustToViewport(adjust);
    view.setMoveableItemOption(MoveableIconViewport::ItemDropIn, dropIn);
    view.setReadOnly(readOnly);
    view.clear();
    // Asks isHidden, because the view is never shown and isVisible would be false in every row.
    QCOMPARE(!view.newItemCentralButton()->isHidden(), shown);

    addTile(view, QStringLiteral("A"));
    QVERIFY(view.newItemCentralButton()->isHidden());
    // Removing the last tile has to bring back the state of an empty view, so the button returns
    // only where it was shown before.
    QVERIFY(view.removeItemSilently(QStringLiteral("A")));
    QCOMPARE(!view.newItemCentralButton()->isHidden(), shown);
}

void TestIconView::viewAdjustsHeightToContent()
{
    MoveableIconView view;
    view.enabledViewAdjustToViewport(true);
    view.setItemSizeHint(QSize(100, 100));
    // 400 pixels hold both tiles in one row, so the view is expected to be 10 higher than a row of
    // 100.
    view.viewport()->resize(400, 10);
    addTile(view, QStringLiteral("A"));
    addTile(view, QStringLiteral("B"));
    QCOMPARE(view.height(), 110);

    QVERIFY(view.removeItemSilently(QStringLiteral("A")));
    QVERIFY(view.removeItemSilently(QStringLiteral("B")));
    // An emptied view keeps a height of 40 instead of shrinking to nothing.
    QCOMPARE(view.height(), 40);
}

void TestIconView::tilePaintsFrameAndBackground()
{
    MoveableIconView view;
    view.setItemSizeHint(QSize(100, 100));
    // Without a text or an icon, the sampled points show only the frame and the background.
    MoveableIconItem *tile = addTile(view, QString());
    view.updateViewportGeometry();
    QCOMPARE(tile->size(), QSize(100, 100));

    QImage image(100, 100, QImage::Format_RGB32);
    // A new QImage has undefined content, so it is filled before the tile is drawn on it.
    image.fill(Qt::white);
    tile->render(&image);

    const QColor frame(QStringLiteral("#d3d8db"));
    const QColor background(QStringLiteral("#eff1f2"));
    // The outline runs along the edges of the filled box, 5 pixels inside the tile.
    QCOMPARE(image.pixelColor(5, 50), frame);
    QCOMPARE(image.pixelColor(50, 5), frame);
    // With 100 pixels the last column is 99, and 99 - 5 = 94 mirrors the left edge at 5.
    QCOMPARE(image.pixelColor(94, 50), frame);
    QCOMPARE(image.pixelColor(50, 94), frame);
    // One pixel further in is already background, so the outline is one pixel wide.
    QCOMPARE(image.pixelColor(93, 50), background);
    QCOMPARE(image.pixelColor(50, 50), background);
    // Rendering may paint the widget's own backdrop outside the box, so the test rules out the two
    // tile colours instead of expecting white.
    QVERIFY(image.pixelColor(95, 50) != frame);
    QVERIFY(image.pixelColor(95, 50) != background);
}

int main(int argc, char *argv[])
{
    // Test mode and the application name are set before the QApplication is created, which is why
    // main is written out here.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestIconView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_iconview.moc"
