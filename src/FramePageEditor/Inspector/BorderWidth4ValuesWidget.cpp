/*
 * Places the four width fields at the middles of the sides of the inner rectangle.
 */
#include "BorderWidth4ValuesWidget.h"

BorderWidth4ValuesWidget::BorderWidth4ValuesWidget(QWidget *parent)
    : Abstract4ValuesWidget(parent)
{
    createEdits();
}

// With an inner rectangle of 100 by 60, index 1 gives start + (100, 30) and index 3 gives start +
// (0, 30).
QPoint BorderWidth4ValuesWidget::editPosition(NumberLineEdit *field, int index)
{
    // Sides in CSS order: top, right, bottom, left.
    const QRect inner = innerRect();
    const QPoint start = cornerStart(field);
    switch (index) {
    case 0:
        return start + QPoint(inner.width() / 2, 0);
    case 1:
        return start + QPoint(inner.width(), inner.height() / 2);
    case 2:
        return start + QPoint(inner.width() / 2, inner.height());
    default:
        return start + QPoint(0, inner.height() / 2);
    }
}
