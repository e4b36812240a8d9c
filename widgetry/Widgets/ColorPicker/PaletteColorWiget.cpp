/*
 * Offers a grid of colours sampled from a gradient image and reports the one under the pointer.
 * generatedGradientGrid fills both the picture and mColors in a single pass, row by row, and the
 * hit tests turn a position into a cell and then into an index of that list. Mouse moves emit
 * colorHighlighted, presses colorPressed and releases colorClicked. Painting lays the ready
 * picture down, then the hover outline and the mark of the initial colour.
 */
#include "PaletteColorWiget.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Step and offset in the source image, independent of the cell size on screen: column 2, row 1 is
// sampled at (25, 15).
const int SAMPLE_STEP = 10;
const int SAMPLE_OFFSET = 5;

// Compares at 8 bits per channel, so colours that differ only in QColor's finer internal precision
// or colour model still match. name() leaves the alpha out, hence the separate test.
bool sameColor(const QColor &a, const QColor &b)
{
    const QString nameA = a.isValid() ? a.name() : QString();
    const QString nameB = b.isValid() ? b.name() : QString();
    if (nameA.isEmpty() || nameB.isEmpty())
        return a == b;
    return nameA.compare(nameB, Qt::CaseInsensitive) == 0 && a.alpha() == b.alpha();
}

} // namespace

PaletteColorWiget::PaletteColorWiget(QWidget *parent)
    : QWidget(parent)
    , mSourceImage(QStringLiteral(":/color_picker/gradient.png"))
    , mCellBorderColor(Qt::red)
    , mInitialMarkColor(Qt::red)
{
    setMouseTracking(true);
    setCursor(QCursor(QPixmap(QStringLiteral(":/color_picker/cursor.png")), 8, 23));
    // Both sizes must be set before the grid is generated, since the image and the rectangles are
    // computed from them.
    mGridSize = defaultGradientGridSize();
    mCellSize = QSize(10, 10);
    mGridImage = generatedGradientGrid();
    mGridPixmap = QPixmap::fromImage(mGridImage);
}

QSize PaletteColorWiget::defaultGradientGridSize()
{
    return QSize(27, 9);
}

void PaletteColorWiget::setGridSize(const QSize &size)
{
    mGridSize = size;
    update();
}

void PaletteColorWiget::setCellSize(const QSize &size)
{
    mCellSize = size;
}

void PaletteColorWiget::setImage(const QImage &)
{
    mGridPixmap = QPixmap::fromImage(mGridImage);
    update();
}

void PaletteColorWiget::setCellBorderColor(const QColor &color)
{
    mCellBorderColor = color;
    update();
}

void PaletteColorWiget::setInitialColor(const QColor &color)
{
    mInitialColor = color;
    mInitialMarkColor = color;
    update();
}

QImage PaletteColorWiget::generatedGradientGrid()
{
    mColors.clear();
    // The extra pixel holds the closing line on the right and at the bottom: 27 by 9 cells of 10
    // pixels make 271 by 91.
    QImage grid(mGridSize.width() * mCellSize.width() + 1,
                mGridSize.height() * mCellSize.height() + 1, QImage::Format_ARGB32);
    grid.fill(Qt::white);

    QPainter painter(&grid);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    for (int row = 0; row < mGridSize.height(); ++row) {
        for (int column = 0; column < mGridSize.width(); ++column) {
            const QPoint sample(SAMPLE_STEP * column + SAMPLE_OFFSET, SAMPLE_STEP * row + SAMPLE_OFFSET);
            const QColor color = mSourceImage.valid(sample) ? QColor::fromRgba(mSourceImage.pixel(sample))
                                                            : QColor();
            // A sample outside the source is stored as an invalid colour, not skipped, so that an
            // entry's index stays row times width plus column.
            mColors.append(color);
            painter.setBrush(color.isValid() ? color : QColor(Qt::transparent));
            painter.drawRect(rectForIndex(column, row));
        }
    }
    return grid;
}

QRect PaletteColorWiget::pixmapRect() const
{
    return rect();
}

QRect PaletteColorWiget::rectForIndex(int column, int row) const
{
    if (column < 0 || column >= mGridSize.width() || row < 0 || row >= mGridSize.height())
        return QRect();
    return QRect(column * mCellSize.width(), row * mCellSize.height(), mCellSize.width(),
                 mCellSize.height());
}

// Cells are scanned from the top left and the first match wins, so a shared line goes to the left
// or upper cell: x = 10 is column 0 and x = 11 column 1. Outside the grid the result is (-1, -1),
// which rectForIndex turns into a null rectangle.
QPoint PaletteColorWiget::indexForPos(const QPoint &pos, bool relative) const
{
    const QPoint p = relative ? pos - pixmapRect().topLeft() : pos;
    for (int row = 0; row < mGridSize.height(); ++row) {
        for (int column = 0; column < mGridSize.width(); ++column) {
            const QRect cell = rectForIndex(column, row);
            // The line right of and below a cell is drawn with it, so it belongs to it.
            if (p.x() >= cell.left() && p.x() <= cell.left() + cell.width() && p.y() >= cell.top()
                && p.y() <= cell.top() + cell.height()) {
                return QPoint(column, row);
            }
        }
    }
    return QPoint(-1, -1);
}

QRect PaletteColorWiget::rectForPos(const QPoint &pos, bool relative) const
{
    const QPoint index = indexForPos(pos, relative);
    return rectForIndex(index.x(), index.y());
}

QColor PaletteColorWiget::colorAt(const QPoint &pos, bool relative) const
{
    const QPoint index = indexForPos(pos, relative);
    if (index.x() < 0)
        return QColor();
    // Row 1, column 2 of a 27 column grid is entry 29; value() gives an invalid colour for an
    // index beyond the list.
    return mColors.value(index.y() * mGridSize.width() + index.x());
}

// Finds the first cell with this colour, testing each at its centre. The rectangle is cleared
// first, so it is null whenever (-1, -1) is returned.
QPoint PaletteColorWiget::colorIndex(const QColor &color, QRect *rect) const
{
    if (rect)
        *rect = QRect();
    if (mGridPixmap.isNull())
        return QPoint(-1, -1);
    for (int row = 0; row < mGridSize.height(); ++row) {
        for (int column = 0; column < mGridSize.width(); ++column) {
            const QRect cell = rectForIndex(column, row);
            if (!sameColor(colorAt(cell.center(), false), color))
                continue;
            if (rect)
                *rect = cell;
            return QPoint(column, row);
        }
    }
    return QPoint(-1, -1);
}

// At this size the grid is painted one to one, which the hit tests, counting in mCellSize pixels,
// rely on.
QSize PaletteColorWiget::sizeHint() const
{
    return mGridImage.size();
}

QSize PaletteColorWiget::minimumSizeHint() const
{
    return mGridImage.size();
}

void PaletteColorWiget::drawColorHighlight(QPainter *painter)
{
    // Taken from the live cursor, so any repaint puts the outline where the pointer is now.
    const QRect cell = rectForPos(mapFromGlobal(QCursor::pos()));
    if (cell.isNull())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(mCellBorderColor, 1));
    painter->drawRect(cell);
    painter->restore();
}

void PaletteColorWiget::drawColorInitial(QPainter *painter)
{
    QRect cell;
    if (colorIndex(mInitialColor, &cell).x() < 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(mInitialMarkColor, 1));
    painter->drawRect(cell);
    // QRect's right and bottom lie one pixel inside the drawn border. For the cell at (0, 0)
    // bottomRight() is (9, 9), and the added point takes the diagonal to the corner at (10, 10).
    painter->drawLine(cell.topLeft(), cell.bottomRight() + QPoint(1, 1));
    painter->drawLine(cell.topRight() + QPoint(1, 0), cell.bottomLeft() + QPoint(0, 1));
    painter->restore();
}

// The invalid colour tells listeners that no cell is under the pointer any more; the repaint
// removes the outline.
void PaletteColorWiget::customLeaveEvent()
{
    emit colorHighlighted(QColor());
    update();
}

void PaletteColorWiget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(pixmapRect(), mGridPixmap);
    // No hover outline while a widget has grabbed the mouse.
    if (!QWidget::mouseGrabber())
        drawColorHighlight(&painter);
    if (mInitialColor.isValid())
        drawColorInitial(&painter);
}

void PaletteColorWiget::mouseMoveEvent(QMouseEvent *event)
{
    // Beyond the cells this is invalid and is still emitted, so listeners must accept an invalid
    // colour.
    mCurrentColor = colorAt(event->pos());
    emit colorHighlighted(mCurrentColor);
    update();
}

void PaletteColorWiget::mousePressEvent(QMouseEvent *event)
{
    const QColor color = colorAt(event->pos());
    if (!color.isValid())
        return;
    mCurrentColor = color;
    emit colorPressed(color);
    emit colorPressed(color, event->button(), event->buttons(), event->modifiers());
}

// The cell under the release decides: pressing on one cell and releasing on another selects the
// second, and releasing outside the grid selects nothing.
void PaletteColorWiget::mouseReleaseEvent(QMouseEvent *event)
{
    const QColor color = colorAt(event->pos());
    if (!color.isValid())
        return;
    mCurrentColor = color;
    emit colorClicked(color);
    emit colorClicked(color, event->button(), event->buttons(), event->modifiers());
}

void PaletteColorWiget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    customLeaveEvent();
}
