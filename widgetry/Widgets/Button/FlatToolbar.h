#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;

// Dark horizontal bar of flat buttons, separators and widgets.
class WIDGETRY_EXPORT FlatToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit FlatToolbar(QWidget *parent = nullptr);

    QAbstractButton *addButton(const QString &text, const QString &iconPath);
    QAbstractButton *addCheckableButton(const QString &text, const QString &iconPath);
    QWidget *addSeparator();
    void addStretch();
    void addWidget(QWidget *widget);

private:
    QHBoxLayout *mLayout = nullptr;
    QColor mSeparatorColor = QColor(QStringLiteral("#313536"));
};
