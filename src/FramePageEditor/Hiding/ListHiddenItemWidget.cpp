#include "ListHiddenItemWidget.h"

#include "ListHiddenDelegate.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"

namespace {

QString toolbarIconPath(const ItemGeneric *item)
{
    QString kind = QString::fromLatin1(item->metaObject()->className());
    kind.remove(QStringLiteral("ItemComp"));
    kind.remove(QStringLiteral("Item"));
    return QStringLiteral(":/Components/toolbar/") + kind + QStringLiteral(".png");
}

} // namespace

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
    row->setData(ListHiddenDelegate::IconPathRole, toolbarIconPath(item));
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
