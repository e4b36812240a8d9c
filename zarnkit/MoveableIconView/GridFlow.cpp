/*
 * Lays out tiles by walking the items once with a running x, y and count of filled cells; dragged
 * items take no cell. place() and detectIndex() repeat the same walk and must wrap rows alike, or
 * a point would be matched to another tile than the one laid out there.
 */
#include "GridFlow.h"

#include <algorithm>

int GridFlow::columns(int width, int cellWidth)
{
    if (cellWidth <= 0)
        return 1;
    return std::max(1, width / cellWidth);
}

GridFlow::Cells GridFlow::uniform(const QVector<bool> &dragged, const QSize &cell, int width)
{
    Cells cells;
    cells.sizes = QVector<QSize>(dragged.size(), cell);
    cells.dragged = dragged;
    cells.cell = cell;
    cells.columns = columns(width, cell.width());
    cells.freeRowHeight = cell.height();
    return cells;
}

GridFlow::Placement GridFlow::place(const Cells &cells, int dropIndex)
{
    const int count = cells.dragged.size();
    QSize gap = cells.cell;
    QSize total(0, 0);
    int placed = 0;
    for (int i = 0; i < count; ++i) {
        if (cells.dragged.at(i))
            continue;
        total += cells.sizes.at(i);
        ++placed;
    }
    // The gap is an integer average: placed widths of 100 and 121 give 110. With every item
    // dragged, the default cell stays and no division by zero occurs.
    if (placed > 0)
        gap = QSize(total.width() / placed, total.height() / placed);

    Placement placement;
    placement.positions.resize(count);
    const int columns = std::max(1, cells.columns);
    int x = 0;
    int y = cells.top;
    int filled = 0;
    int bottom = 0;
    const auto advance = [&](const QSize &size) {
        x += size.width();
        ++filled;
        // With 3 columns, the third cell ends the row and its own height alone moves y down.
        if (filled % columns == 0) {
            x = 0;
            y += size.height();
        }
    };
    for (int i = 0; i < count; ++i) {
        if (dropIndex != -1 && i == dropIndex)
            advance(gap);
        if (cells.dragged.at(i))
            continue;
        const QSize size = cells.sizes.at(i);
        placement.positions[i] = QPoint(x, y);
        bottom = std::max(bottom, y + size.height());
        advance(size);
    }
    placement.minimumHeight = bottom;
    // Fewer cells than items are filled when a dragged item has no gap standing in for it. With 4
    // items, one dragged, 3 columns and no gap, filled is 3 and x is 0, so a free row is added.
    if (filled < count && x == 0)
        placement.minimumHeight = std::max(bottom, y + cells.freeRowHeight);
    return placement;
}

GridFlow::Placement GridFlow::place(const QVector<bool> &dragged, int dropIndex, const QSize &cell, int width)
{
    return place(uniform(dragged, cell, width), dropIndex);
}

int GridFlow::detectIndex(const Cells &cells, const QPointF &pos)
{
    const int columns = std::max(1, cells.columns);
    int x = 0;
    int y = cells.top;
    int filled = 0;
    for (int i = 0; i < cells.dragged.size(); ++i) {
        if (cells.dragged.at(i))
            continue;
        const QSize size = cells.sizes.at(i);
        if (pos.x() >= x && pos.x() < x + size.width() && pos.y() >= y && pos.y() < y + size.height())
            return i;
        x += size.width();
        ++filled;
        if (filled % columns == 0) {
            x = 0;
            y += size.height();
        }
    }
    return -1;
}

int GridFlow::detectIndex(const QVector<bool> &dragged, const QSize &cell, int width, const QPointF &pos)
{
    return detectIndex(uniform(dragged, cell, width), pos);
}
