/*
 * Checks the layout arithmetic of GridFlow on plain data, without widgets or an application
 * object. Placing turns cell sizes, dragged flags and a drop index into positions and a minimum
 * height, detectIndex goes back from a point to an index, and moveItems reorders a list after a
 * drop. Most cases are tables over cells of 100 by 100 in three columns, described by the Cells
 * that cellsOf builds.
 */
#include "zarnkit/MoveableIconView/GridFlow.h"

#include <QtTest>

namespace {

// Turns the list of dragged indexes into one flag per cell, so each index must be below the number
// of sizes. The common cell size is the first size, or 100 by 100 when there are none.
GridFlow::Cells cellsOf(const QList<QSize> &sizes, const QList<int> &dragged, int columns, int top, int freeRow)
{
    GridFlow::Cells cells;
    cells.sizes = sizes.toVector();
    cells.dragged = QVector<bool>(sizes.size(), false);
    for (int index : dragged)
        cells.dragged[index] = true;
    cells.cell = sizes.value(0, QSize(100, 100));
    cells.columns = columns;
    cells.top = top;
    cells.freeRowHeight = freeRow;
    return cells;
}

QList<QSize> squares(int count)
{
    return QList<QSize>() << QVector<QSize>(count, QSize(100, 100)).toList();
}

} // namespace

// The flow shared by the moveable icon views and the photo grid.
class TestGridFlow : public QObject
{
    Q_OBJECT
private slots:
    void place_data();
    void place();
    void uniformWrapsByWholeColumns_data();
    void uniformWrapsByWholeColumns();
    void detectIndex_data();
    void detectIndex();
    void moveItems_data();
    void moveItems();
};

void TestGridFlow::place_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QList<int>>("dragged");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("dropIndex");
    QTest::addColumn<QList<QPoint>>("positions");
    QTest::addColumn<int>("minimumHeight");
    // Dragged cells are not placed; the tables expect the null point (0, 0) for them.
    const QPoint none;
    QTest::newRow("rows of three") << squares(5) << QList<int>() << 3 << 0 << -1
                                   << QList<QPoint>{{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}} << 200;
    // The gap takes (100, 0), so the second cell moves to (200, 0) and the third wraps to the next
    // row.
    QTest::newRow("gap before the second") << squares(4) << QList<int>() << 3 << 0 << 1
                                           << QList<QPoint>{{0, 0}, {200, 0}, {0, 100}, {100, 100}} << 200;
    // Index 2 equals the number of cells; there is no cell to open a gap before.
    QTest::newRow("drop index past the end opens no gap")
        << squares(2) << QList<int>() << 3 << 0 << 2 << QList<QPoint>{{0, 0}, {100, 0}} << 100;
    // Three cells remain and fill the row. The height is 100 plus the free row of 50, which leaves
    // room to drop below them.
    QTest::newRow("dragged leaves the flow, a full last row keeps a free row")
        << squares(4) << QList<int>{1} << 3 << 0 << -1 << QList<QPoint>{{0, 0}, none, {100, 0}, {200, 0}} << 150;
    // The gap at the front pushes the last cell into a second row, so the height is two rows and
    // nothing is added.
    QTest::newRow("dragged with a gap keeps no free row")
        << squares(4) << QList<int>{1} << 3 << 0 << 0 << QList<QPoint>{{100, 0}, none, {200, 0}, {0, 100}} << 200;
    // The height adds up as 30 for the offset, 100 for the row and 50 for the free row.
    QTest::newRow("below a top offset, a free row of its own height")
        << squares(4) << QList<int>{3} << 3 << 30 << -1 << QList<QPoint>{{0, 30}, {100, 30}, {200, 30}, none} << 180;
    QTest::newRow("a row is as high as the cell that ends it")
        << QList<QSize>{{300, 40}, {300, 60}, {300, 20}} << QList<int>() << 1 << 0 << -1
        << QList<QPoint>{{0, 0}, {0, 40}, {0, 100}} << 120;
    // The average height is (40 + 60) / 2 = 50, so the gap runs from 40 to 90 and the second cell
    // ends at 150.
    QTest::newRow("the gap has the average size")
        << QList<QSize>{{300, 40}, {300, 60}} << QList<int>() << 1 << 0 << 1 << QList<QPoint>{{0, 0}, {0, 90}} << 150;
}

void TestGridFlow::place()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(QList<int>, dragged);
    QFETCH(int, columns);
    QFETCH(int, top);
    QFETCH(int, dropIndex);
    QFETCH(QList<QPoint>, positions);
    QFETCH(int, minimumHeight);
    // The free row is 50, unlike the cell height of 100, so the expected heights show which of the
    // two was added.
    const GridFlow::Placement placement = GridFlow::place(cellsOf(sizes, dragged, columns, top, 50), dropIndex);
    QCOMPARE(placement.positions.toList(), positions);
    QCOMPARE(placement.minimumHeight, minimumHeight);
}

void TestGridFlow::uniformWrapsByWholeColumns_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("third");
    QTest::newRow("exact width") << 300 << QPoint(200, 0);
    // 250 / 100 gives two whole columns, so the third cell starts the second row.
    QTest::newRow("part of a column left over") << 250 << QPoint(0, 100);
    // Here the division gives 0, yet one column is kept and the cells stack, as they do at width
    // 0.
    QTest::newRow("narrower than a cell") << 60 << QPoint(0, 200);
    QTest::newRow("not laid out yet") << 0 << QPoint(0, 200);
}

void TestGridFlow::uniformWrapsByWholeColumns()
{
    QFETCH(int, width);
    QFETCH(QPoint, third);
    const QVector<bool> dragged(4, false);
    const GridFlow::Placement placement = GridFlow::place(dragged, -1, QSize(100, 100), width);
    QCOMPARE(placement.positions.at(2), third);
    // A point in a cell finds that cell again.
    QCOMPARE(GridFlow::detectIndex(dragged, QSize(100, 100), width, third + QPointF(50, 50)), 2);
}

void TestGridFlow::detectIndex_data()
{
    QTest::addColumn<QList<int>>("dragged");
    QTest::addColumn<int>("top");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<int>("index");
    QTest::newRow("first cell") << QList<int>() << 0 << QPointF(50, 50) << 0;
    // A cell owns its left edge but not its right one: 100 is in the second cell, 99.5 still in
    // the first.
    QTest::newRow("a shared edge belongs to the right cell") << QList<int>() << 0 << QPointF(100, 50) << 1;
    QTest::newRow("just left of the edge") << QList<int>() << 0 << QPointF(99.5, 50) << 0;
    QTest::newRow("second row") << QList<int>() << 0 << QPointF(50, 150) << 3;
    // With cell 1 out of the flow, cell 2 stands in the second place. The answer is its index in
    // the full list, not its place.
    QTest::newRow("dragged items are skipped, their index counted") << QList<int>{1} << 0 << QPointF(150, 50) << 2;
    // Five cells leave the third place of the second row empty, and that is where this point lies.
    QTest::newRow("below the last row") << QList<int>() << 0 << QPointF(250, 150) << -1;
    QTest::newRow("above the top offset") << QList<int>() << 30 << QPointF(50, 10) << -1;
    // 129 - 30 = 99, still within the first row.
    QTest::newRow("under the top offset") << QList<int>() << 30 << QPointF(50, 129) << 0;
}

void TestGridFlow::detectIndex()
{
    QFETCH(QList<int>, dragged);
    QFETCH(int, top);
    QFETCH(QPointF, pos);
    QFETCH(int, index);
    QCOMPARE(GridFlow::detectIndex(cellsOf(squares(5), dragged, 3, top, 50), pos), index);
}

void TestGridFlow::moveItems_data()
{
    QTest::addColumn<QStringList>("dragged");
    QTest::addColumn<int>("dropIndex");
    QTest::addColumn<QStringList>("order");
    // The drop index counts in the list before the move, and items go in front of the one found
    // there. B in front of C is where it already was.
    QTest::newRow("B on C stays") << QStringList{"B"} << 2 << QStringList{"A", "B", "C", "D"};
    // Taking B out shifts D from 3 to 2, so B ends at index 2.
    QTest::newRow("B on D") << QStringList{"B"} << 3 << QStringList{"A", "C", "B", "D"};
    QTest::newRow("B on A") << QStringList{"B"} << 0 << QStringList{"B", "A", "C", "D"};
    QTest::newRow("B below the last row") << QStringList{"B"} << -1 << QStringList{"A", "C", "D", "B"};
    QTest::newRow("D on A") << QStringList{"D"} << 0 << QStringList{"D", "A", "B", "C"};
    QTest::newRow("two keep their order") << QStringList{"A", "C"} << 3 << QStringList{"B", "A", "C", "D"};
}

void TestGridFlow::moveItems()
{
    QFETCH(QStringList, dragged);
    QFETCH(int, dropIndex);
    QFETCH(QStringList, order);
    QStringList items{"A", "B", "C", "D"};
    // The result counts the items found, even when the order stays the same, as for B on C.
    QCOMPARE(GridFlow::moveItems(items, dragged, dropIndex), dragged.size());
    QCOMPARE(items, order);
    // Items no longer in the list are not moved.
    QCOMPARE(GridFlow::moveItems(items, QStringList{"X"}, 0), 0);
    QCOMPARE(items, order);
}

QTEST_APPLESS_MAIN(TestGridFlow)
#include "tst_gridflow.moc"
