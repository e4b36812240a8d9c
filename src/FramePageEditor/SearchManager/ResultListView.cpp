/*
 * Derives the preferred height from the model's row count, and reports a gained focus after the
 * base view has handled it.
 */
#include "ResultListView.h"

ResultListView::ResultListView(QWidget *parent)
    : QListView(parent)
{
}

QSize ResultListView::sizeHint() const
{
    const int count = model() ? model()->rowCount() : 0;
    const int rowHeight = count > 0 ? qMax(sizeHintForRow(0), 1) : fontMetrics().height() + 4;
    // One row still asks for the height of three, and 20 rows for eight.
    const int rows = qBound(3, count, 8);
    return QSize(QListView::sizeHint().width(), rows * rowHeight + 2 * frameWidth());
}

void ResultListView::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    emit focusIn();
}
