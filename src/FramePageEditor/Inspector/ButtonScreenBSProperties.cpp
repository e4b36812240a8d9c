/*
 * Paints the check state of a screen button over its normal look; a checked button that is
 * disabled gets no mark.
 */
#include "ButtonScreenBSProperties.h"

#include "src/common/Theme/GuiTheme.h"

#include <QPainter>
#include <QPainterPath>

ButtonScreenBSProperties::ButtonScreenBSProperties(QWidget *parent)
    : ButtonSlrc(parent)
{
    setCheckable(true);
}

void ButtonScreenBSProperties::paintOverlay(QPainter *painter)
{
    // The Lg button of ButtonScreenGroupBSProperties is made non-checkable and so stays unmarked.
    if (!isCheckable())
        return;
    painter->save();
    if (!isChecked()) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(GuiTheme::colorActive());
        painter->setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so a 30
        // by 30 button is outlined with 29 by 29.
        painter->drawRect(rect().adjusted(0, 0, -1, -1));
    } else if (isEnabled()) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QPointF corner = QRectF(rect()).bottomRight() - QPointF(0.5, 0.5);
        QPainterPath triangle;
        triangle.moveTo(corner);
        triangle.lineTo(corner - QPointF(9, 0));
        triangle.lineTo(corner - QPointF(0, 9));
        triangle.closeSubpath();
        painter->setPen(Qt::black);
        painter->setBrush(Qt::yellow);
        painter->drawPath(triangle);
    }
    painter->restore();
}
