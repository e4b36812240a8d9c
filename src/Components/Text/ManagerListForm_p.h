#pragma once

#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

// The form the style list and the web-font list share: add, delete and modify above the list.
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
