#pragma once

#include "widgetry/widgetry_global.h"

#include "DashBoardGrid.h"

#include <QWidget>

class TuileItemWidget;

// A board of tile widgets built from a DashBoardGrid.
class WIDGETRY_EXPORT TuileBoardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TuileBoardWidget(QWidget *parent = nullptr);

    // Tiles of an earlier call stay: a board is built once.
    void setGrid(const DashBoardGrid &grid);
    DashBoardGrid grid() const;

    void setDefaultFont(const QString &family);
    QString defaultFont() const;

    TuileItemWidget *getTuile(const QString &identifier) const;

private:
    DashBoardGrid mGrid;
    QString mDefaultFont;
};
