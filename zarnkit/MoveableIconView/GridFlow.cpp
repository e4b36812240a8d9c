#include "GridFlow.h"

#include <QRect>

#include <algorithm>

int GridFlow::columns(int width, int cellWidth)
{
    if (cellWidth <= 0)
        return 1;
    return std::max(1, width / cellWidth);
}

GridFlow::Placement GridFlow::place(const QVector<bool> &dragged, int dropIndex, const QSize &cell, int width)
{
    Placement placement;
    placement.positions.resize(dragged.size());
    int x = 0;
    int y = 0;
    int lowest = 0;
    int shown = 0;
    const auto advance = [&]() {
        x += cell.width();
        if (x >= width) {
            y += cell.height();
            x = 0;
        }
    };
    for (int i = 0; i < dragged.size(); ++i) {
        if (dropIndex != -1 && i == dropIndex) {
            ++shown;
            advance();
        }
        if (dragged.at(i))
            continue;
        ++shown;
        placement.positions[i] = QPoint(x, y);
        lowest = std::max(lowest, y + cell.height());
        advance();
    }
    placement.minimumHeight = lowest;
    if (shown < dragged.size() && x == 0)
        placement.minimumHeight = std::max(lowest, y + cell.height());
    return placement;
}

int GridFlow::detectIndex(const QVector<bool> &dragged, const QSize &cell, int width, const QPointF &pos)
{
    int x = 0;
    int y = 0;
    for (int i = 0; i < dragged.size(); ++i) {
        if (dragged.at(i))
            continue;
        if (QRectF(QRect(QPoint(x, y), cell)).contains(pos))
            return i;
        x += cell.width();
        if (x >= width) {
            y += cell.height();
            x = 0;
        }
    }
    return -1;
}
