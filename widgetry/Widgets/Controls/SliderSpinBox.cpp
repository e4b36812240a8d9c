/*
 * Keeps both controls and the bound integer equal. Either control's valueChanged() enters
 * onValueChanged(), which updates the other control, stores the value and emits modified(). Until
 * sync() is called the binding is the internal mValue.
 */
#include "SliderSpinBox.h"

#include "Slider.h"
#include "SpinBox.h"

#include <QHBoxLayout>

SliderSpinBox::SliderSpinBox(QWidget *parent)
    : QWidget(parent)
    , mSpinBox(new SpinBox(this))
    , mSlider(new Slider(Qt::Horizontal, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSlider);
    layout->addWidget(mSpinBox);

    connect(mSlider, &QSlider::valueChanged, this, &SliderSpinBox::onValueChanged);
    connect(mSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &SliderSpinBox::onValueChanged);
}

void SliderSpinBox::setRange(int minimum, int maximum)
{
    // Narrowing the range can change the value: 80 under a new maximum of 50 becomes 50, is stored
    // and announced.
    mSlider->setRange(minimum, maximum);
    mSpinBox->setRange(minimum, maximum);
}

void SliderSpinBox::setValue(int value)
{
    mSlider->setValue(value);
    mSpinBox->setValue(value);
}

void SliderSpinBox::setValueMuted(int value)
{
    // Only this widget's signals are blocked; the controls still reach onValueChanged(), so the
    // bound variable is updated.
    const bool wasBlocked = blockSignals(true);
    setValue(value);
    blockSignals(wasBlocked);
}

void SliderSpinBox::sync(int *variable)
{
    mSyncing = true;
    // Bound before setValue(), so the resulting write goes to the new variable and not the
    // previous one. The pointer must not be null.
    mBoundValue = variable;
    const bool wasBlocked = blockSignals(true);
    setValue(*variable);
    blockSignals(wasBlocked);
    mSyncing = false;
}

int SliderSpinBox::value() const
{
    return *mBoundValue;
}

void SliderSpinBox::onValueChanged(int value)
{
    // The nested valueChanged of the other part comes back here; the blocking swallows its
    // modified().
    const bool wasBlocked = blockSignals(true);
    mSlider->setValue(value);
    mSpinBox->setValue(value);
    blockSignals(wasBlocked);

    *mBoundValue = value;
    if (!mSyncing)
        emit modified();
}
