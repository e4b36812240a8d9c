/*
 * Works out where a popup opens from the mouse position and shows it there, sizing it first
 * because the position depends on its size.
 */
#include "PopupPlacement_p.h"

#include "zarncommon/Drawing/WidgetUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace PopupPlacement {

QPoint position(const QWidget *popup, QWidget *mainWindow)
{
    QPoint anchor = QCursor::pos();
    if (auto *button = qobject_cast<QAbstractButton *>(QApplication::widgetAt(anchor)))
        anchor = button->mapToGlobal(button->rect().bottomLeft());

    QRect placed(anchor, popup->size());
    if (!mainWindow || WidgetUtils::rectToGlobal(mainWindow).contains(placed))
        return placed.topLeft();
    // With the anchor at x 900, a popup 200 wide now spans x 701 to 900; an overhang below leads
    // here too.
    placed.moveTopRight(anchor);
    return placed.topLeft();
}

void showPlaced(QWidget *popup, QWidget *mainWindow)
{
    if (!popup->testAttribute(Qt::WA_Resized))
        popup->adjustSize();
    popup->move(position(popup, mainWindow));
    popup->QWidget::show();
}

} // namespace PopupPlacement
