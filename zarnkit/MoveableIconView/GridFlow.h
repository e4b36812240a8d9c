#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVector>

// The flow of the program's reorderable grids (the photo grid, the reorderable icon view):
// fixed-size cells filled row by row, a gap before the drop index while an item is dragged,
// and the internal drag format. Written once so that both grids move items the same way.
class SITELUNE_EXPORT GridFlow
{
public:
    struct Placement
    {
        // One entry per item; the position of a dragged item is left null and not used.
        QVector<QPoint> positions;
        int minimumHeight = 0;
    };

    // The format of an internal drag, with empty data.
    static QString mimeTypeSl() { return QStringLiteral("sl5"); }

    // Whole columns that fit in the width, at least one.
    static int columns(int width, int cellWidth);

    // Places the items that are not dragged; a gap opens before the item at dropIndex (-1 or
    // the item count: none). While an item is dragged and no gap shows, a completed last row
    // keeps a free row below it.
    static Placement place(const QVector<bool> &dragged, int dropIndex, const QSize &cell, int width);

    // The index of the item whose cell holds the point in the flow without gap, dragged items
    // skipped; -1 when none.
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

    // Moves the dragged items before the item that was at dropIndex (appends them for -1),
    // in their list order; returns the number of items moved.
    template<typename T>
    static int moveItems(QList<T> &items, const QList<T> &dragged, int dropIndex)
    {
        QList<QPair<T, int>> taken;
        for (const T &item : dragged) {
            const int index = items.indexOf(item);
            if (index < 0)
                continue;
            items.removeAt(index);
            taken.append({item, index});
        }
        for (const auto &entry : taken) {
            if (dropIndex < 0) {
                items.append(entry.first);
                continue;
            }
            const int target = entry.second < dropIndex ? dropIndex - 1 : dropIndex;
            items.insert(qBound(0, target, items.size()), entry.first);
        }
        return taken.size();
    }
};
