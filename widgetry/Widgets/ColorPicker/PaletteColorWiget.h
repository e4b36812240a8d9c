#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QWidget>

// The fixed palette of the colour chooser: a grid of cells sampled from an embedded picture.
// Frames the hovered cell and marks the cell of the chooser's initial colour.
class WIDGETRY_EXPORT PaletteColorWiget : public QWidget
{
    Q_OBJECT
public:
    explicit PaletteColorWiget(QWidget *parent = nullptr);

    static QSize defaultGradientGridSize();

    void setCellSize(const QSize &size);
    QSize gridSize() const { return mGridSize; }
    QColor cellBorderColor() const { return mCellBorderColor; }
    QColor initialColor() const { return mInitialColor; }
    QImage image() const { return mGridImage; }

    QColor colorAt(const QPoint &pos, bool relative = true) const;
    // The cell (column, row) showing the colour, (-1, -1) when none does.
    QPoint colorIndex(const QColor &color, QRect *rect = nullptr) const;
    QImage generatedGradientGrid();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void colorHighlighted(const QColor &color);
    void colorPressed(const QColor &color);
    void colorPressed(const QColor &color, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers);
    void colorClicked(const QColor &color);
    void colorClicked(const QColor &color, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers);

public slots:
    void setGridSize(const QSize &size);
    // Shows the current grid image again; the argument is not adopted.
    void setImage(const QImage &image);
    void setCellBorderColor(const QColor &color);
    void setInitialColor(const QColor &color);

protected:
    // (column, row) of the cell holding the point, borders included, (-1, -1) outside.
    QPoint indexForPos(const QPoint &pos, bool relative = true) const;
    QRect rectForIndex(int column, int row) const;
    QRect rectForPos(const QPoint &pos, bool relative = true) const;
    QRect pixmapRect() const;
    void drawColorHighlight(QPainter *painter);
    void drawColorInitial(QPainter *painter);
    void customLeaveEvent();

    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QSize mGridSize;
    QSize mCellSize;
    QImage mSourceImage;
    QImage mGridImage;
    QPixmap mGridPixmap;
    QList<QColor> mColors;
    QColor mCurrentColor;
    QColor mCellBorderColor;
    QColor mInitialColor;
    QColor mInitialMarkColor;
};
