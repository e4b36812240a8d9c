#pragma once

#include "widgetry/widgetry_global.h"

#include <QCheckBox>

// Check box announcing every change of its state through modified().
class WIDGETRY_EXPORT CheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit CheckBox(QWidget *parent = nullptr);
    explicit CheckBox(const QString &text, QWidget *parent = nullptr);

    void initCheckbox();
    void setCheckedMuted(bool checked);

signals:
    void modified();
};
