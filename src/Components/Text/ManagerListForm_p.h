#pragma once

#include "zarncommon/Drawing/DrawUtils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

// The form the style list and the web-font list share: add, delete and modify above a list of
// row widgets, with a message painted over the empty list.
struct ManagerListForm {
    QToolButton *pbAdd = nullptr;
    QToolButton *pbDelete = nullptr;
    QToolButton *pbModify = nullptr;
    QListWidget *listWidget = nullptr;

    void setupUi(QWidget *owner)
    {
        auto *layout = new QVBoxLayout(owner);
        auto *row = new QHBoxLayout;
        layout->addLayout(row);
        pbAdd = newButton(owner, "pbAdd", QStringLiteral(":/BasicControls/action_add.png"));
        pbDelete = newButton(owner, "pbDelete", QStringLiteral(":/BasicControls/action_remove.png"));
        pbModify = newButton(owner, "pbModify", QStringLiteral(":/BasicControls/action_edit.png"));
        pbDelete->setEnabled(false);
        pbModify->setEnabled(false);
        row->addWidget(pbAdd);
        row->addWidget(pbDelete);
        row->addWidget(pbModify);
        row->addStretch();
        listWidget = new QListWidget(owner);
        listWidget->setObjectName(QStringLiteral("listWidget"));
        listWidget->setFixedHeight(400);
        layout->addWidget(listWidget);
    }

    // Wires the buttons, the list's selection and the Delete key to the owner's slots; the owner
    // paints the empty message from its event filter with paintEmptyMessage().
    template <class Owner>
    void connectTo(Owner *owner)
    {
        QObject::connect(listWidget, &QListWidget::currentItemChanged, owner, &Owner::onCurrentItemChanged);
        QObject::connect(pbDelete, &QToolButton::clicked, owner, &Owner::onDelete);
        QObject::connect(pbAdd, &QToolButton::clicked, owner, &Owner::onAdd);
        QObject::connect(pbModify, &QToolButton::clicked, owner, &Owner::onModify);
        listWidget->viewport()->installEventFilter(owner);
        auto *shortcut = new QShortcut(QKeySequence::Delete, owner);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, owner, &Owner::onDelete);
    }

    void setEmpty(bool empty)
    {
        pbDelete->setEnabled(!empty);
        pbModify->setEnabled(!empty);
        listWidget->viewport()->update();
    }

    void addRow(QWidget *row, int height)
    {
        auto *item = new QListWidgetItem(listWidget);
        item->setSizeHint(QSize(0, height));
        listWidget->setItemWidget(item, row);
    }

    template <class Row>
    Row *rowOf(QListWidgetItem *item) const
    {
        return item ? qobject_cast<Row *>(listWidget->itemWidget(item)) : nullptr;
    }

    template <class Row>
    void moveSelection(QListWidgetItem *current, QListWidgetItem *previous) const
    {
        if (Row *row = rowOf<Row>(previous))
            row->setSelected(false);
        if (Row *row = rowOf<Row>(current))
            row->setSelected(true);
    }

    // After filling: the first row is current and the owner's parent grows to show the form.
    void finishFilling(QWidget *owner)
    {
        if (listWidget->count() > 0)
            listWidget->setCurrentRow(0);
        if (QWidget *parent = owner->parentWidget())
            parent->setMinimumHeight(parent->minimumSizeHint().height());
    }

    // True when the event was the empty list's paint, now done.
    bool paintEmptyMessage(QObject *watched, QEvent *event, bool empty, const QString &message) const
    {
        if (event->type() != QEvent::Paint || !empty || watched != listWidget->viewport())
            return false;
        QWidget *viewport = listWidget->viewport();
        QPainter painter(viewport);
        DrawUtils::drawInformativeMessage(&painter, viewport, message, viewport->rect());
        return true;
    }

    static QToolButton *newButton(QWidget *owner, const char *name, const QString &icon)
    {
        auto *button = new QToolButton(owner);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(30, 30);
        button->setIcon(QIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return button;
    }
};
