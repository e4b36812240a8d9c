#pragma once

#include "widgetry/widgetry_global.h"

#include <QSpinBox>

// Spin box that leaves the mouse wheel to the view around it, so scrolling a form does not
// change the values under the pointer.
class WIDGETRY_EXPORT SpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinBox(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void setValueMuted(int value);
};
