#pragma once

#include "widgetry/widgetry_global.h"

#include <QObject>

// An integer held outside any widget, bindable to a form field.
class WIDGETRY_EXPORT IntValueFormBinder : public QObject
{
    Q_OBJECT
public:
    explicit IntValueFormBinder(QObject *parent = nullptr);

    int value() const;

public slots:
    // With notify, valueChanged() then modified() follow.
    void setValue(int value, bool notify);
    void setValue(int value);

signals:
    void valueChanged(int value);
    void modified();

private:
    int mValue = 0;
};
