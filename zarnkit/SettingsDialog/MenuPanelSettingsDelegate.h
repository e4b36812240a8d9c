#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QItemDelegate>

// Draws a settings menu entry: a bold title over an italic, possibly coloured, sub-title.
class ZARNKIT_EXPORT MenuPanelSettingsDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit MenuPanelSettingsDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
