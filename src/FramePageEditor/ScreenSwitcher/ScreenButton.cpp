/*
 * Lets the styled button paint itself and then draws the screen's name over it, in the style's
 * text color or, if that is invalid, the palette's.
 */
#include "ScreenButton.h"

#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"

#include <QPainter>

ScreenButton::ScreenButton(int screen, QWidget *parent)
    : ButtonSlrc(parent)
    , mScreen(screen)
{
}

void ScreenButton::paintEvent(QPaintEvent *event)
{
    ButtonSlrc::paintEvent(event);

    QColor color = buttonStyle().textColor(paintState());
    if (!color.isValid())
        color = palette().color(QPalette::ButtonText);
    // Darker by 150 divides the brightness by 1.5, so 240 becomes 160 on an unchecked button.
    if (!isChecked())
        color = color.darker(150);
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPixelSize(11);

    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(nameFont);
    painter.setPen(color);
    const QRect corner(0, height() - 20, 20, 20);
    painter.drawText(corner, Qt::AlignCenter, BScreenDefinition(mScreen).name());
}
