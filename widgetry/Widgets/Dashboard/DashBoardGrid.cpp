/*
 * Lays out buttons on a grid of columns and rows with individual sizes. position() sums those
 * sizes into grid line coordinates, rectButton() turns a cell and its span into a rectangle, and
 * the tile generators and paintGrid() all use that rectangle. Columns and rows must be added
 * before rectangles are requested.
 */
#include "DashBoardGrid.h"

#include "TuileBoardScene.h"
#include "TuileBoardWidget.h"
#include "TuileItem.h"
#include "TuileItemWidget.h"

void DashBoardGrid::addColumn(int width)
{
    mColumns.append(GridLineDef(width));
}

void DashBoardGrid::addRow(int height)
{
    mRows.append(GridLineDef(height));
}

GridButtonDef *DashBoardGrid::addButton(int column, int row, int columnSpan, int rowSpan)
{
    GridButtonDef button;
    button.position = QPoint(column, row);
    button.span = QSize(columnSpan, rowSpan);
    mButtons.append(button);
    // Points at the stored element, so edits reach later tiles; finish them before the next
    // addButton(), which may move the elements.
    return &mButtons.last();
}

QPointF DashBoardGrid::position(int column, int row) const
{
    // An index equal to the count is valid and means the far edge: columns of 100 and 150 put
    // position(2, 0) at x = 250.
    if (column < 0 || row < 0 || column > mColumns.size() || row > mRows.size())
        return QPointF(-1, -1);
    int x = 0;
    for (int i = 0; i < column; ++i)
        x += mColumns.at(i).size();
    int y = 0;
    for (int i = 0; i < row; ++i)
        y += mRows.at(i).size();
    return QPointF(x, y);
}

QRectF DashBoardGrid::rectButton(const GridButtonDef &button) const
{
    const int half = mSpacing / 2;
    const QPoint cell = button.position;
    QPointF topLeft = position(cell.x(), cell.y());
    // Neighbours each give up half the spacing, while the grid's left and top edges stay flush.
    // With spacing 10 and cells of 100, column 0 covers 0 to 95 and column 1 covers 105 to 195.
    topLeft += QPointF(cell.x() > 0 ? half : 0, cell.y() > 0 ? half : 0);
    QPointF bottomRight = position(cell.x() + button.span.width(), cell.y() + button.span.height());
    bottomRight -= QPointF(half, half);
    return QRectF(topLeft, bottomRight);
}

QSizeF DashBoardGrid::size() const
{
    // Drops the half spacing after the last column and row, so two columns of 100 with spacing 10
    // are 195 wide.
    const QPointF end = position(mColumns.size(), mRows.size())
                        - QPointF(mSpacing * 0.5, mSpacing * 0.5) - position(0, 0);
    return QSizeF(end.x(), end.y());
}

QRectF DashBoardGrid::rect() const
{
    return QRectF(QPointF(0, 0), size());
}

void DashBoardGrid::generateTuiles(TuileBoardWidget *board) const
{
    if (!board)
        return;
    for (const GridButtonDef &button : mButtons) {
        auto *tile = new TuileItemWidget(board, rectButton(button), button);
        tile->show();
    }
    board->setMinimumSize(size().toSize());
}

void DashBoardGrid::generateTuiles(TuileBoardScene *scene) const
{
    if (!scene)
        return;
    scene->setSceneRect(rect());
    for (const GridButtonDef &button : mButtons) {
        auto *item = new TuileItem(rectButton(button));
        item->setButtonDef(button);
        item->setVisible(true);
        // The scene takes ownership of the item.
        scene->addItem(item);
    }
}

void DashBoardGrid::paintGrid(const QPointF &origin, QPainter *painter) const
{
    TuileItemState normal;
    for (const GridButtonDef &button : mButtons)
        button.paint(rectButton(button).translated(origin), &normal, painter);
}
