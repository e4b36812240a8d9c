/*
 * Paints a track and a knob over it from values handed in by the caller, keeping no state; pen and
 * render hint stay changed on the painter.
 */
#include "SwitchPainter.h"

#include <QPainter>
#include <QWidget>

namespace SwitchPainter {

void paint(QPainter *painter, const QWidget *widget, bool on, const QBrush &knobBrush, int knobX,
           int knobY)
{
    const int w = widget->width();
    const int h = widget->height();
    // At the hinted 38 x 22 the track is 32 x 16, so a corner radius of 8 rounds its ends fully.
    const QRect track(Margin, Margin, w - 2 * Margin, h - 2 * Margin);

    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (widget->isEnabled()) {
        painter->setBrush(on ? QBrush(onColor()) : QBrush(Qt::black));
        painter->setOpacity(on ? 0.5 : 0.38);
        painter->drawRoundedRect(track, 8, 8);
        // Opacity applies to what is drawn next, so it returns to full for the knob.
        painter->setOpacity(1.0);
        painter->setBrush(knobBrush);
    } else {
        painter->setBrush(Qt::black);
        painter->setOpacity(0.12);
        painter->drawRoundedRect(track, 8, 8);
        painter->setOpacity(1.0);
        painter->setBrush(disabledKnobColor());
    }
    painter->drawEllipse(QRect(knobX - KnobDiameter / 2, knobY - KnobDiameter / 2, h, h));
}

} // namespace SwitchPainter
