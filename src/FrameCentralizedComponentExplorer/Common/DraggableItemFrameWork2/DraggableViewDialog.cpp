/*
 * Fills a scroll area with ten default nodes, which become ten childless top-level rows, and puts
 * it above the OK and Cancel buttons.
 */
#include "DraggableViewDialog.h"

#include "ItemScrollArea2.h"

#include <QVBoxLayout>

DraggableViewDialog::DraggableViewDialog(QWidget *parent)
    : Dialog(parent)
    , mItemArea(new ItemScrollArea2(this))
{
    auto *layout = new QVBoxLayout(this);
    QList<ItemNode2> nodes;
    for (int i = 0; i < 10; ++i)
        nodes.append(ItemNode2());
    mItemArea->setItems(nodes);
    layout->addWidget(mItemArea);
    addDialogBox_OkCancel(layout);
    setMinimumSize(500, 500);
    enableAutoSaveGeometry(QString());
}

ItemScrollArea2 *DraggableViewDialog::itemArea() const
{
    return mItemArea;
}
