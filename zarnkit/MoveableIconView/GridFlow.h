#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVector>

// The flow of the reorderable tile grids (the moveable icon views, the photo grid): cells
// filled row by row, a gap before the drop index while an item is dragged, the index under a
// point, and the reordering of a drop. Written once so that every grid moves items the same way.
class ZARNKIT_EXPORT GridFlow
{
public:
    // The cells of one layout pass.
    struct Cells
    {
        // The size of each item's cell and whether the item is being dragged, one entry each.
        QVector<QSize> sizes;
        QVector<bool> dragged;
        // The size of the gap when no item is placed; otherwise the gap has the average size.
        QSize cell;
        // Cells in a row, and the y of the first row.
        int columns = 1;
        int top = 0;
        // The free row kept below a completed last row while an item is dragged and no gap shows.
        int freeRowHeight = 0;
    };

    struct Placement
    {
        // One entry per item; the position of a dragged item is left null and not used.
        QVector<QPoint> positions;
        int minimumHeight = 0;
    };

    // The format of an internal drag of the grids that do not name it after their view.
    static QString mimeTypeSl() { return QStringLiteral("sl5"); }

    // Whole columns that fit in the width, at least one.
    static int columns(int width, int cellWidth);

    // Cells of one size, as many columns as fit in the width, a free row of one cell.
    static Cells uniform(const QVector<bool> &dragged, const QSize &cell, int width);

    // Places the items that are not dragged from (0, top); a row ends after `columns` cells, at
    // the height of the cell that ends it. A gap opens before the item at dropIndex (-1 or the
    // item count: none).
    static Placement place(const Cells &cells, int dropIndex);
    static Placement place(const QVector<bool> &dragged, int dropIndex, const QSize &cell, int width);

    // The index of the item whose cell holds the point in the flow without gap, dragged items
    // skipped; -1 when none.
    static int detectIndex(const Cells &cells, const QPointF &pos);
    static int detectIndex(const QVector<bool> &dragged, const QSize &cell, int width, const QPointF &pos);

    // The dragged flag of each item, as place() and detectIndex() take it.
    template<typename T>
    static QVector<bool> draggedFlags(const QList<T *> &items)
    {
        QVector<bool> flags;
        flags.reserve(items.size());
        for (const T *item : items)
            flags.append(item->isDragged());
        return flags;
    }

    // The selected, or the dragged, items in list order.
    template<typename T>
    static QList<T *> selectedOf(const QList<T *> &items)
    {
        QList<T *> found;
        for (T *item : items) {
            if (item->isSelected())
                found.append(item);
        }
        return found;
    }
    template<typename T>
    static QList<T *> draggedOf(const QList<T *> &items)
    {
        QList<T *> found;
        for (T *item : items) {
            if (item->isDragged())
                found.append(item);
        }
        return found;
    }

    // Moves the dragged items, in their list order, before the item that was at dropIndex
    // (to the end for -1 or past the end); returns the number of items moved.
    template<typename T>
    static int moveItems(QList<T> &items, const QList<T> &dragged, int dropIndex)
    {
        QList<T> kept;
        QList<T> taken;
        int target = -1;
        for (int i = 0; i < items.size(); ++i) {
            if (i == dropIndex)
                target = kept.size();
            if (dragged.contains(items.at(i)))
                taken.append(items.at(i));
            else
                kept.append(items.at(i));
        }
        if (target < 0)
            target = kept.size();
        for (int i = 0; i < taken.size(); ++i)
            kept.insert(target + i, taken.at(i));
        items = kept;
        return taken.size();
    }
};
