/*
 * Keeps rows that point at elements of the scene without owning them. Each added row stores its
 * element's address, and the element's destruction removes the rows that hold it. Refilling the
 * list may add the same element again, so that connection is unique.
 */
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
    // The list given as parent appends the row and owns it.
    auto *row = new QListWidgetItem(item->usualName(), this);
    row->setData(Qt::UserRole, QVariant::fromValue<qint64>(reinterpret_cast<qintptr>(item)));
    // The delegate paints from the item itself, so a row never outlives its item.
    connect(item, &QObject::destroyed, this, &ListHiddenItemWidget::removeRowsOf, Qt::UniqueConnection);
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

void ListHiddenItemWidget::removeRowsOf(QObject *item)
{
    // Backwards, because taking a row shifts the ones after it.
    for (int i = count() - 1; i >= 0; --i) {
        // Addresses are only compared: when destroyed is emitted, the ItemGeneric part is already
        // gone.
        if (static_cast<QObject *>(itemAddress(this->item(i))) == item)
            delete takeItem(i);
    }
}
