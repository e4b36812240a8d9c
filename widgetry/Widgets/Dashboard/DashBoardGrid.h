#pragma once

#include "widgetry/widgetry_global.h"

#include "GridButtonDef.h"
#include "GridLineDef.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;
class TuileBoardScene;
class TuileBoardWidget;

// Columns of fixed widths, rows of fixed heights and the tiles placed on them. The spacing
// lies inside the column widths and row heights.
class WIDGETRY_EXPORT DashBoardGrid
{
public:
    void addColumn(int width);
    void addRow(int height);
    // The pointer stays valid while the grid is neither copied nor changed.
    GridButtonDef *addButton(int column, int row, int columnSpan, int rowSpan);

    QList<GridLineDef> columns() const { return mColumns; }
    QList<GridLineDef> rows() const { return mRows; }
    QList<GridButtonDef> buttons() const { return mButtons; }
    int spacing() const { return mSpacing; }

    // (-1, -1) outside the grid.
    QPointF position(int column, int row) const;
    QRectF rectButton(const GridButtonDef &button) const;
    QSizeF size() const;
    QRectF rect() const;

    void generateTuiles(TuileBoardWidget *board) const;
    void generateTuiles(TuileBoardScene *scene) const;
    void paintGrid(const QPointF &origin, QPainter *painter) const;

private:
    QList<GridLineDef> mColumns;
    QList<GridLineDef> mRows;
    QList<GridButtonDef> mButtons;
    int mSpacing = 9;
};
