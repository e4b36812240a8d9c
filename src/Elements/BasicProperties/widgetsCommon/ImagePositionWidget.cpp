/*
 * Lets the user pick one of nine positions by clicking a small cell in a 3x3 grid. The cells are
 * plain child widgets without logic of their own: the parent filters their events, colours them
 * and emits indexChanged() on a press. mSelected is the one piece of state, and setIndex() moves
 * the highlight along with it.
 */
#include "ImagePositionWidget.h"

#include "zarncommon/Drawing/DrawUtils.h"

#include <QEvent>
#include <QPainter>

namespace {

const int InnerMargin = 8;
const int CellSize = 15;
const int WidgetSize = 60;

} // namespace

ImagePositionWidget::ImagePositionWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(WidgetSize, WidgetSize);
    const int step = (WidgetSize - 2 * InnerMargin) / 2;
    for (int index = 0; index < 9; ++index) {
        auto *cell = new QWidget(this);
        cell->setFixedSize(CellSize, CellSize);
        // Centres each cell on a grid point. The step is (60 - 16) / 2 = 22, so index 5 (column 2,
        // row 1) lands at x = 8 - 7 + 44 = 45, y = 8 - 7 + 22 = 23.
        cell->move(InnerMargin - CellSize / 2 + (index % 3) * step, InnerMargin - CellSize / 2 + (index / 3) * step);
        cell->installEventFilter(this);
        DrawUtils::setWidgetColorBackground(cell, normalColor());
        mCells << cell;
    }
    DrawUtils::setWidgetColorBackground(mCells.first(), selectedColor());
}

QColor ImagePositionWidget::normalColor() const
{
    return QColor(Qt::white).darker(180);
}

QColor ImagePositionWidget::selectedColor() const
{
    return QColor(Qt::red);
}

void ImagePositionWidget::setIndex(int index)
{
    // An index outside the grid leaves the selection as it was.
    if (index < 0 || index >= mCells.size())
        return;
    DrawUtils::setWidgetColorBackground(mCells.at(mSelected), normalColor());
    mSelected = index;
    DrawUtils::setWidgetColorBackground(mCells.at(mSelected), selectedColor());
}

void ImagePositionWidget::clearHighlight(bool clear)
{
    // mSelected stays, so index() still answers; passing false does not bring the colour back, a
    // call to setIndex() does.
    if (clear)
        DrawUtils::setWidgetColorBackground(mCells.at(mSelected), normalColor());
}

QSize ImagePositionWidget::sizeHint() const
{
    return QSize(WidgetSize, WidgetSize);
}

QSize ImagePositionWidget::minimumSizeHint() const
{
    return sizeHint();
}

bool ImagePositionWidget::eventFilter(QObject *watched, QEvent *event)
{
    const int index = mCells.indexOf(qobject_cast<QWidget *>(watched));
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        // The selected cell keeps its colour while the pointer passes over it.
        if (index != mSelected)
            DrawUtils::setWidgetColorBackground(mCells.at(index), selectedColor().lighter(125));
        break;
    case QEvent::Leave:
        if (index != mSelected)
            DrawUtils::setWidgetColorBackground(mCells.at(index), normalColor());
        break;
    case QEvent::MouseButtonPress:
        // The selection moves before the signal, so a slot that reads index() gets the new cell.
        setIndex(index);
        emit indexChanged(index);
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ImagePositionWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2));
    // The frame runs from 8 to 52, through the centres of the outer cells.
    painter.drawRect(rect().adjusted(InnerMargin, InnerMargin, -InnerMargin, -InnerMargin));
}
