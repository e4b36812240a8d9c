#include "ViewDirectoryExplorer.h"

ViewDirectoryExplorer::ViewDirectoryExplorer(QWidget *parent)
    : QListView(parent)
{
}

void ViewDirectoryExplorer::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListView::mouseDoubleClickEvent(event);
    emit doubleClicked();
}
