/*
 * Draws a hidden-elements row from the live element whose address the row carries in its user
 * role, not from the row's own text. Painting goes from left to right, bar, icon and label, each
 * placed from the edge of the one before. The element must still exist when its row is painted,
 * which the list ensures by removing rows on destruction.
 */
#include "ListHiddenDelegate.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {
const int RowHeight = 30;
const int BarWidth = 5;
}

ListHiddenDelegate::ListHiddenDelegate(QObject *parent)
    : QItemDelegate(parent)
    , mParentWidget(qobject_cast<QWidget *>(parent))
{
}

QString ListHiddenDelegate::iconPath(const QString &itemClassName)
{
    QString name = itemClassName;
    // The longer prefix goes first: removing "Item" first would leave "Comp" in the name.
    // "ItemRowJump" has only the short one and gives ":/Components/toolbar/RowJump.png".
    name.remove(QStringLiteral("ItemComp"));
    name.remove(QStringLiteral("Item"));
    return QStringLiteral(":/Components/toolbar/") + name + QStringLiteral(".png");
}

void ListHiddenDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QColor background = selected ? QColor(Qt::lightGray) : QColor(Qt::white);
    const QColor textColor = selected ? QColor(Qt::white) : QColor(Qt::black);
    const QRect rect = option.rect;
    auto *item = reinterpret_cast<ItemGeneric *>(static_cast<qintptr>(index.data(Qt::UserRole).toLongLong()));

    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->fillRect(rect, background);
    if (!item) {
        // This early way out must also undo the save above.
        painter->restore();
        return;
    }

    QRect bar = rect.adjusted(0, 2, 0, -2);
    bar.setWidth(BarWidth);
    painter->fillRect(bar, item->frameColor());

    QRect icon(rect.left(), rect.top(), rect.height(), rect.height());
    icon.adjust(2, 2, -2, -2);
    // QRect::right() is left + width - 1, hence the + 1. In a 30 pixel row at x 0 the bar ends at
    // 4, the 26 pixel icon covers 7 to 32 and the text starts at 38.
    icon.moveLeft(bar.right() + 1 + 2);
    painter->drawPixmap(icon, QPixmap(iconPath(item->itemClassName())));

    QRect text = rect;
    text.setLeft(icon.right() + 1 + 5);
    painter->setPen(textColor);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, item->usualName());
    painter->restore();
}

QSize ListHiddenDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    size.setHeight(RowHeight);
    return size;
}
