#pragma once

#include "widgetry/widgetry_global.h"

#include <QWidget>

class Slider;
class SpinBox;

// A slider and a spin box showing one integer, optionally bound to a caller's variable.
class WIDGETRY_EXPORT SliderSpinBox : public QWidget
{
    Q_OBJECT

public:
    explicit SliderSpinBox(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    void setValue(int value);
    void setValueMuted(int value);
    // Binds the variable, which must outlive this widget: every change is written into it.
    void sync(int *variable);
    int value() const;

signals:
    void modified();

private slots:
    void onValueChanged(int value);

private:
    int mValue = 0;
    int *mBoundValue = &mValue;
    SpinBox *mSpinBox = nullptr;
    Slider *mSlider = nullptr;
    bool mSyncing = false;
};
