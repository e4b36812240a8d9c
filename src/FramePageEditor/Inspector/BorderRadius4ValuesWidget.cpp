/*
 * Places the four fields on the corners of the inner rectangle. The margins are set before
 * createEdits because the positions are computed from them.
 */
#include "BorderRadius4ValuesWidget.h"

BorderRadius4ValuesWidget::BorderRadius4ValuesWidget(QWidget *parent)
    : Abstract4ValuesWidget(parent)
{
    mFrameMargins = QSize(35, 25);
    createEdits();
}

QPoint BorderRadius4ValuesWidget::editPosition(NumberLineEdit *field, int index)
{
    // Corners in CSS order: top-left, top-right, bottom-right, bottom-left.
    const QRect inner = innerRect();
    const QPoint start = cornerStart(field);
    switch (index) {
    case 1:
        return start + QPoint(inner.width(), 0);
    case 2:
        // The 160 by 100 pop-up leaves 90 by 50 inside, so this corner is start plus 90,50.
        return start + QPoint(inner.width(), inner.height());
    case 3:
        return start + QPoint(0, inner.height());
    default:
        return start;
    }
}
