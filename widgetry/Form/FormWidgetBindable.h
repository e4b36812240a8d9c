#pragma once

#include "widgetry/widgetry_global.h"

#include <QVariant>
#include <QWidget>

// Base of custom widgets that a Form can bind to a field. A subclass emits modified() whenever
// the user changes its value.
class WIDGETRY_EXPORT FormWidgetBindable : public QWidget
{
    Q_OBJECT
public:
    explicit FormWidgetBindable(QWidget *parent = nullptr);

public slots:
    virtual QVariant bindValue() = 0;
    virtual void setBindValue(const QVariant &value) = 0;
    virtual void setMaxLength(int length);
    // Called after the form gave the widget the keyboard focus.
    virtual void setFocus();

signals:
    void modified();
};
