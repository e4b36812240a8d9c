/*
 * Keeps a slider and a spin box on one percentage from 0 to 100 and reports it through
 * valueChanged(). A change in either control reaches onOpacityChanged(), which writes the value to
 * both; the spin box route also calls emitValueChange() on the slider. The echo between the two
 * stops because Qt's setValue() emits nothing for an unchanged value. Callers enter through
 * setValue(), where -1 selects the undefined display, while the two slots ignore -1.
 */
#include "TransparencySlider.h"

#include "CustomSlider.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>

TransparencySlider::TransparencySlider(QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent)
{
    setCursor(Qt::ArrowCursor);

    mSlider = new CustomSlider(Qt::Horizontal, this);
    mSlider->setRange(0, 100);
    mSlider->setPageStep(10);
    mSlider->setValue(0);
    mSlider->setTickPosition(QSlider::NoTicks);
    mSlider->setTickInterval(10);

    mSpinBox = new QSpinBox(this);
    mSpinBox->setRange(0, 100);
    mSpinBox->setSuffix(QStringLiteral("%"));
    // Typed input counts only once it is committed by Enter or loss of focus; with tracking on,
    // typing 45 would report 4 first.
    mSpinBox->setKeyboardTracking(false);

    mLabel = new QLabel(this);
    DrawUtils::setWidgetTextPixelSize(mLabel, 11);
    mLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    mSliderLayout = new QHBoxLayout;
    mSliderLayout->setContentsMargins(0, 0, 0, 0);
    mSliderLayout->setSpacing(6);
    mSliderLayout->addWidget(mSlider, 0, Qt::AlignLeft | Qt::AlignVCenter);
    mSliderLayout->addWidget(mSpinBox, 0, Qt::AlignLeft | Qt::AlignVCenter);

    mLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    mLayout->addWidget(mLabel);
    mLayout->addLayout(mSliderLayout);
    // Needs mLayout, so it comes after the layout is built.
    setOrientation(orientation);

    connect(mSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TransparencySlider::onOpacityEdited);
    connect(mSlider, &QSlider::valueChanged, this, &TransparencySlider::onOpacityChanged);

    setLabelMode(LabelText);
    onOpacityChanged(0);
    connect(mSlider, &CustomSlider::sliderChangedByUser, this, &TransparencySlider::sliderReleased);
}

int TransparencySlider::value() const
{
    return mSlider->value();
}

// The controls cannot deliver -1 with their range of 0 to 100; the guard is for direct callers of
// this public slot. The final emit is unconditional: going from the undefined display to 100 moves
// neither control, yet listeners still hear of it.
void TransparencySlider::onOpacityChanged(int value)
{
    if (value == -1)
        return;
    mSpinBox->setPrefix(QString());
    mSpinBox->setSuffix(QStringLiteral("%"));
    mSpinBox->setValue(value);
    mSlider->setValue(value);
    emit valueChanged(value);
}

void TransparencySlider::onOpacityEdited(int value)
{
    if (value == -1)
        return;
    onOpacityChanged(value);
    mSlider->emitValueChange();
}

void TransparencySlider::setValue(int value)
{
    if (value == -1) {
        // Without the blockers the 100 written below would run through both slots, bring back the
        // "%" suffix and be reported as a real value. value() returns 100 in this state.
        const QSignalBlocker blockSlider(mSlider);
        const QSignalBlocker blockSpinBox(mSpinBox);
        mSpinBox->setPrefix(QStringLiteral("#"));
        mSpinBox->setSuffix(QString());
        mSpinBox->setValue(100);
        mSlider->setValue(100);
        return;
    }
    mSpinBox->setPrefix(QString());
    mSpinBox->setSuffix(QStringLiteral("%"));
    onOpacityChanged(value);
}

void TransparencySlider::setLabelMode(LabelMode mode)
{
    mLabelMode = mode;
    switch (mode) {
    case LabelText:
        // A QLabel holds either a picture or a text, so the picture is cleared before the text is
        // set; the reverse order would lose the text.
        mLabel->setPixmap(QPixmap());
        mLabel->setText(tr("Opacity"));
        mLabel->setToolTip(QString());
        mLabel->setVisible(true);
        break;
    case LabelIcon:
        mLabel->setPixmap(QPixmap(QStringLiteral(":/color_picker/gradient-icon.png")));
        mLabel->setToolTip(tr("Opacity"));
        mLabel->setVisible(true);
        break;
    case LabelNone:
        mLabel->setVisible(false);
        break;
    }
}

void TransparencySlider::setOrientation(Qt::Orientation orientation)
{
    if (orientation == Qt::Vertical) {
        mLayout->setDirection(QBoxLayout::TopToBottom);
        return;
    }
    mLayout->setDirection(QApplication::layoutDirection() == Qt::RightToLeft ? QBoxLayout::RightToLeft
                                                                               : QBoxLayout::LeftToRight);
}

Qt::Orientation TransparencySlider::orientation() const
{
    const QBoxLayout::Direction direction = mLayout->direction();
    return direction == QBoxLayout::LeftToRight || direction == QBoxLayout::RightToLeft ? Qt::Horizontal
                                                                                      : Qt::Vertical;
}

void TransparencySlider::setSliderButtonSymbols(QAbstractSpinBox::ButtonSymbols symbols)
{
    mSpinBox->setButtonSymbols(symbols);
}

QAbstractSpinBox::ButtonSymbols TransparencySlider::sliderButtonSymbols() const
{
    return mSpinBox->buttonSymbols();
}

void TransparencySlider::setSliderVisible(bool visible)
{
    mSlider->setVisible(visible);
}

bool TransparencySlider::sliderIsVisible() const
{
    // isHidden() reflects only the slider's own flag, so this is already true before the parent
    // window is shown, when isVisible() would be false.
    return !mSlider->isHidden();
}

void TransparencySlider::setHorizontalAlignment(Qt::Alignment alignment)
{
    mLayout->setAlignment(mSliderLayout, alignment);
}

// QWidget::setAttribute() is not virtual: a call through a QWidget pointer bypasses this version
// and leaves the slider untouched.
void TransparencySlider::setAttribute(Qt::WidgetAttribute attribute, bool on)
{
    QWidget::setAttribute(attribute, on);
    mSlider->setAttribute(attribute, on);
}

QSize TransparencySlider::minimumSizeHint() const
{
    QSize hint = QWidget::minimumSizeHint();
    hint.setHeight(qMax(hint.height(), 25));
    return hint;
}
