#include "SliderFlatWidget.h"

#include "SliderBorder.h"
#include "widgetry/Widgets/Controls/Slider.h"

#include <QHBoxLayout>
#include <QTimer>

SliderFlatWidget::SliderFlatWidget(QWidget *parent, bool withEndButtons)
    : QWidget(parent)
    , mSlider(new Slider(Qt::Horizontal, this))
    , mDelayTimer(new QTimer(this))
{
    mDelayTimer->setSingleShot(true);
    mDelayTimer->setInterval(200);
    connect(mDelayTimer, &QTimer::timeout, this, &SliderFlatWidget::emitDelayedSignal);
    connect(mSlider, &QSlider::valueChanged, mDelayTimer, QOverload<>::of(&QTimer::start));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    if (!withEndButtons) {
        layout->addWidget(mSlider);
        return;
    }
    auto *minimumButton = new SliderBorder(this, mEndButtonColor, 8);
    connect(minimumButton, &QAbstractButton::clicked, this, &SliderFlatWidget::setMinimumValue);
    auto *maximumButton = new SliderBorder(this, mEndButtonColor, 12);
    connect(maximumButton, &QAbstractButton::clicked, this, &SliderFlatWidget::setMaximumValue);
    layout->addWidget(minimumButton);
    layout->addWidget(mSlider);
    layout->addWidget(maximumButton);
}

void SliderFlatWidget::setMutedValue(int value)
{
    const bool wasBlocked = mSlider->blockSignals(true);
    mSlider->setValue(value);
    mSlider->blockSignals(wasBlocked);
}

void SliderFlatWidget::setRange(int minimum, int maximum)
{
    mSlider->setRange(minimum, maximum);
}

int SliderFlatWidget::value() const
{
    return mSlider->value();
}

void SliderFlatWidget::setValue(int value)
{
    mSlider->setValue(value);
}

void SliderFlatWidget::setMinimumValue()
{
    mSlider->setValue(mSlider->minimum());
}

void SliderFlatWidget::setMaximumValue()
{
    mSlider->setValue(mSlider->maximum());
}

void SliderFlatWidget::emitDelayedSignal()
{
    emit valueChanged(mSlider->value());
}

QString SliderFlatWidget::sliderCss()
{
    return QStringLiteral(
            "QSlider::groove:horizontal {"
            "border: 1px solid #999999;"
            "height: 4px;"
            "margin: 2px 0;"
            "}"
            "QSlider::handle:horizontal {"
            "background: #ffffff;"
            "border: 1px solid #5c5c5c;"
            "width: 10px;"
            "margin: -4px 0;"
            "border-radius: 5px;"
            "}"
            "QSlider::groove:vertical {"
            "background: red;"
            "}"
            "QSlider::handle:vertical {"
            "height: 10px;"
            "background: green;"
            "margin: 0 -4px;"
            "}");
}
