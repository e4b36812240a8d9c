#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QToolButton>

// Small square ring button at an end of a SliderFlatWidget.
class WIDGETRY_EXPORT SliderBorder : public QToolButton
{
    Q_OBJECT

public:
    SliderBorder(QWidget *parent, const QColor &color, int outerSide);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor mColor;
    int mOuterSide = 0;
    int mRingInset = 5;
};
