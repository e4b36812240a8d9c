#pragma once

#include "src/sitelune_global.h"

#include <QStyledItemDelegate>

// Paints a row of the hidden-elements list: a square of the element's frame colour with the
// icon of its kind, then its name.
class SITELUNE_EXPORT ListHiddenDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Role {
        FrameColorRole = Qt::UserRole + 1,
        IconPathRole
    };

    explicit ListHiddenDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
