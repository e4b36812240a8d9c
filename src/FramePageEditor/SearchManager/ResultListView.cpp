#include "ResultListView.h"

ResultListView::ResultListView(QWidget *parent)
    : QListView(parent)
{
}

void ResultListView::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    emit focusIn();
}
