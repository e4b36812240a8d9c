/*
 * Paints the inherited button as usual and, while the undefined flag is set, lays a
 * half-transparent white veil over it; changing the flag requests the repaint.
 */
#include "BgModeButton.h"

#include <QPainter>

BgModeButton::BgModeButton(QWidget *parent, const QString &text, const QString &iconPath)
    : ButtonSlrc(parent, text, iconPath)
{
}

void BgModeButton::setUndefined(bool undefined)
{
    mUndefined = undefined;
    update();
}

void BgModeButton::paintEvent(QPaintEvent *event)
{
    ButtonSlrc::paintEvent(event);
    if (!mUndefined)
        return;
    QPainter painter(this);
    QColor veil(Qt::white);
    veil.setAlphaF(0.5);
    painter.fillRect(rect(), veil);
}
