/*
 * Draws a horizontal spacer in the layout designer as a blue double arrow. The paint step picks
 * the label and decides on the end bars from the row, the selection and the scene's resizer, then
 * passes them to a static drawing routine that needs nothing from the item. That routine leaves
 * out the label, the heads or the line when the rectangle is too small for them.
 */
#include "ItemCompSpacer.h"

#include "DataCompSpacer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/ResizerBlocIndicator.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

ItemCompSpacer::ItemCompSpacer(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompSpacer::newData() const
{
    return new DataCompSpacer;
}

double ItemCompSpacer::defaultHeight() const
{
    return 20;
}

bool ItemCompSpacer::needsPlaceholder() const
{
    return false;
}

void ItemCompSpacer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (isInsideSubPage())
        return;
    painter->save();
    QString text;
    const ItemRow *row = parentRow();
    // The label gives the weight out of twelve, such as "6 / 12"; without a row, or in a cascaded
    // one, it stays empty and the arrow is drawn alone.
    if (row && !row->isCascadedOnScreen(-1))
        text = QString::number(weight(-1)) + QStringLiteral(" / 12");
    // The end bars give way to the width handle while the mouse is over it.
    bool handleOver = false;
    if (auto *layoutScene = qobject_cast<PageLayoutScene *>(scene())) {
        const ResizerBlocIndicator *resizer = layoutScene->resizer();
        // Both rectangles are compared in scene coordinates, since the resizer and the spacer are
        // separate items with their own local coordinates.
        handleOver = resizer && resizer->isVisible() && resizer->sceneBoundingRect().intersects(sceneBoundingRect());
    }
    drawSpacerArrow(painter, localRect(), Horizontal, text, Qt::blue, !isSelected() && !handleOver);
    painter->restore();
    paintFrame(painter, option, widget);
}

void ItemCompSpacer::drawSpacerArrow(QPainter *painter, const QRectF &rect, int orientation, const QString &text,
                                     const QColor &color, bool endBars)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::HighQualityAntialiasing);
    painter->setPen(QPen(color, 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    const QPointF centre = rect.center();
    QRectF textRect;
    if (orientation == Horizontal) {
        const QPointF left(rect.left() + 3, centre.y());
        const QPointF right(rect.right() - 3, centre.y());
        if (rect.width() > 5)
            painter->drawLine(left, right);
        // The heads need room: at a width of 22 the line is 16 long and the two heads take 5 each,
        // which leaves 6 between them.
        if (rect.width() > 21) {
            painter->drawLine(left, left + QPointF(5, -5));
            painter->drawLine(left, left + QPointF(5, 5));
            painter->drawLine(right, right + QPointF(-5, -5));
            painter->drawLine(right, right + QPointF(-5, 5));
        }
        if (endBars) {
            painter->drawLine(QPointF(rect.left(), centre.y() - 15), QPointF(rect.left(), centre.y() + 15));
            painter->drawLine(QPointF(rect.right(), centre.y() - 15), QPointF(rect.right(), centre.y() + 15));
        }
        // The label lies above the line and starts at most 30 higher. In a rectangle 40 high from
        // 0, the centre is at 20 and the label gets 20, just enough for the height test below; in
        // one 20 high it gets 10 and is not drawn.
        const double top = qMax(centre.y() - 30, rect.top());
        textRect = QRectF(QPointF(rect.left(), top), QPointF(rect.right(), centre.y()));
    } else {
        const QPointF top(centre.x(), rect.top() + 2);
        const QPointF bottom(centre.x(), rect.bottom() - 2);
        if (rect.height() > 5)
            painter->drawLine(top, bottom);
        if (rect.height() > 15) {
            painter->drawLine(top, top + QPointF(-5, 5));
            painter->drawLine(top, top + QPointF(5, 5));
            painter->drawLine(bottom, bottom + QPointF(-5, -5));
            painter->drawLine(bottom, bottom + QPointF(5, -5));
        }
        textRect = QRectF(QPointF(centre.x() + 8, rect.top()), rect.bottomRight());
    }
    if (!text.isEmpty()) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(12);
        painter->setFont(font);
        const double textWidth
            = QFontMetricsF(font).boundingRect(QRectF(0, 0, 2000, 100), Qt::AlignLeft | Qt::AlignTop, text).width();
        // The factor leaves space beside the text: one that is 40 wide needs more than 52.
        if (textRect.height() >= 20 && textRect.width() > 1.3 * textWidth) {
            const Qt::Alignment alignment
                = orientation == Horizontal ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
            painter->drawText(textRect, int(alignment), text);
        }
    }
    painter->restore();
}
