#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QWidget>

class Slider;
class QTimer;

// Slider reporting its value once the user has stopped moving it, optionally between two
// buttons that jump to its ends.
class WIDGETRY_EXPORT SliderFlatWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SliderFlatWidget(QWidget *parent = nullptr, bool withEndButtons = false);

    // Moves the slider without any valueChanged to follow.
    void setMutedValue(int value);
    void setRange(int minimum, int maximum);
    int value() const;

    static QString sliderCss();

signals:
    void valueChanged(int value);

public slots:
    void setValue(int value);
    void setMinimumValue();
    void setMaximumValue();

private slots:
    void emitDelayedSignal();

private:
    Slider *mSlider = nullptr;
    QTimer *mDelayTimer = nullptr;
    QColor mEndButtonColor = QColor(Qt::white);
};
