#include "ListHiddenDelegate.h"

#include <QPainter>
#include <QPixmap>

namespace {
const int RowHeight = 28;
const int SquareSize = 22;
const int Margin = 3;
}

ListHiddenDelegate::ListHiddenDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void ListHiddenDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect rect = option.rect;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(rect, option.palette.highlight());

    const QRect square(rect.left() + Margin, rect.center().y() - SquareSize / 2, SquareSize, SquareSize);
    const QColor frame = index.data(FrameColorRole).value<QColor>();
    painter->fillRect(square, frame.isValid() ? frame : QColor(Qt::gray));
    const QPixmap icon(index.data(IconPathRole).toString());
    if (!icon.isNull()) {
        const QRect iconRect = square.adjusted(2, 2, -2, -2);
        const QSize size = icon.size().scaled(iconRect.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(iconRect.center());
        painter->drawPixmap(target, icon);
    }

    const QRect textRect = rect.adjusted(square.right() + 1 - rect.left() + 2 * Margin, 0, -Margin, 0);
    painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                    Qt::ElideRight, textRect.width()));
    painter->restore();
}

QSize ListHiddenDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width() + SquareSize + 3 * Margin, RowHeight);
}
