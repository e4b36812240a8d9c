/*
 * Keeps a copy of a grid, has it generate tiles on this board and finds tiles by identifier.
 */
#include "TuileBoardWidget.h"

#include "TuileItemWidget.h"

TuileBoardWidget::TuileBoardWidget(QWidget *parent)
    : QWidget(parent)
{
}

void TuileBoardWidget::setGrid(const DashBoardGrid &grid)
{
    mGrid = grid;
    mGrid.generateTuiles(this);
}

DashBoardGrid TuileBoardWidget::grid() const
{
    return mGrid;
}

// Tiles read the family in their constructor, so set it before they are built.
void TuileBoardWidget::setDefaultFont(const QString &family)
{
    mDefaultFont = family;
}

QString TuileBoardWidget::defaultFont() const
{
    return mDefaultFont;
}

// With duplicate identifiers the first child found wins.
TuileItemWidget *TuileBoardWidget::getTuile(const QString &identifier) const
{
    const QList<TuileItemWidget *> tiles = findChildren<TuileItemWidget *>();
    for (TuileItemWidget *tile : tiles) {
        if (tile->identifier() == identifier)
            return tile;
    }
    return nullptr;
}
