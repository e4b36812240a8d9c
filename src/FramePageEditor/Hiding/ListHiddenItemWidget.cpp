#include "ListHiddenItemWidget.h"

#include "ListHiddenDelegate.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"

ListHiddenItemWidget::ListHiddenItemWidget(QWidget *parent)
    : QListWidget(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setMaximumHeight(400);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setItemDelegate(new ListHiddenDelegate(this));
    connect(this, &QListWidget::itemDoubleClicked, this, &ListHiddenItemWidget::onItemDoubleClicked);
}

QListWidgetItem *ListHiddenItemWidget::addHiddenItem(ItemGeneric *item)
{
    auto *row = new QListWidgetItem(item->usualName(), this);
    row->setData(Qt::UserRole, QVariant::fromValue<qint64>(reinterpret_cast<qintptr>(item)));
    row->setData(ListHiddenDelegate::FrameColorRole, item->frameColor());
    row->setData(ListHiddenDelegate::IconPathRole, ItemGeneric::toolbarIconPath(item->itemClassName()));
    return row;
}

ItemGeneric *ListHiddenItemWidget::itemAddress(const QListWidgetItem *row)
{
    if (!row)
        return nullptr;
    return reinterpret_cast<ItemGeneric *>(static_cast<qintptr>(row->data(Qt::UserRole).toLongLong()));
}

void ListHiddenItemWidget::onItemDoubleClicked(QListWidgetItem *)
{
    emit doubleClic();
}
