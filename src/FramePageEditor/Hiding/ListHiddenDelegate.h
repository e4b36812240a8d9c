#pragma once

#include "src/sitelune_global.h"

#include <QItemDelegate>

class QWidget;

// Paints a row of the hidden-elements list: a bar of the element's marker colour, the palette
// icon of its kind and its name. Each row holds its element item's address in the user role.
class SITELUNE_EXPORT ListHiddenDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit ListHiddenDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // ":/Components/toolbar/" and the item class without "ItemComp", then without "Item".
    static QString iconPath(const QString &itemClassName);

private:
    QWidget *mParentWidget = nullptr;
};
