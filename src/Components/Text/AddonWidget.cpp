/*
 * Places a dialog above or below its parent each time it is shown, its right edge counted from the
 * parent's top-right corner, and shifts it on request.
 */
#include "AddonWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

AddonWidget::AddonWidget(QWidget *parent)
    : Dialog(parent)
{
}

void AddonWidget::placeNearParent()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    const QPoint a = parent->mapToGlobal(parent->rect().topRight());
    const bool ownWidth = mPositionMode == AboveOwnWidth || mPositionMode == BelowOwnWidth;
    const int w = ownWidth ? width() : parent->width();
    // With the corner at x 500 and a width of 200, the dialog starts at 300; an offset of 50 makes
    // that 350.
    const int x = mHorizontalOffset == -1 ? a.x() - w : a.x() + mHorizontalOffset - w;
    int y = 0;
    if (mPositionMode == AboveParentWidth || mPositionMode == AboveOwnWidth) {
        // Too little room above sends the dialog below: with the corner at y 100 and a height of
        // 120, its top would be at -25.
        if (a.y() - height() - 5 > 0)
            y = a.y() - height() - 5;
        else
            y = a.y() + parent->height() + 5;
    } else {
        QScreen *screen = nullptr;
        if (QWidget *active = QApplication::activeWindow())
            screen = active->screen();
        if (!screen)
            screen = parent->screen();
        const int screenHeight = screen ? screen->geometry().height() : 0;
        if (a.y() + parent->height() + height() + 5 < screenHeight)
            y = a.y() + parent->height() + 5;
        else
            y = a.y() - height() - 5;
    }
    move(x, y);
}

void AddonWidget::onDeltaMoveRequest(QPoint delta)
{
    move(pos() - delta);
}

void AddonWidget::showEvent(QShowEvent *event)
{
    placeNearParent();
    Dialog::showEvent(event);
    emit shown();
}
