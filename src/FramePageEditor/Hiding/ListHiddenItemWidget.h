#pragma once

#include "src/sitelune_global.h"

#include <QListWidget>

class ItemGeneric;

// The elements hidden on the current screen, one row each; a row keeps the address of its
// element item.
class SITELUNE_EXPORT ListHiddenItemWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit ListHiddenItemWidget(QWidget *parent = nullptr);

    QListWidgetItem *addHiddenItem(ItemGeneric *item);
    // The address the row was made for.
    static ItemGeneric *itemAddress(const QListWidgetItem *row);

signals:
    void doubleClic();

public slots:
    void onItemDoubleClicked(QListWidgetItem *row);

private slots:
    void removeRowsOf(QObject *item);
};
