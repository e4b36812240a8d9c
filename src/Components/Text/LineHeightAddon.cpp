/*
 * Builds a frameless pop-up in which a slider and a spin box show one percentage. A drag is passed
 * from the slider to the spin box, so a listener needs only the spin box to hear of it. setRange()
 * and setValue() update both controls from outside and keep the slider from passing its own signal
 * on. The reset button alters no value here and only emits resetRequested().
 */
#include "LineHeightAddon.h"

#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "src/common/BasicControls/ButtonSlrc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

using InspectorControls::SpinBox;

LineHeightAddon::LineHeightAddon(QWidget *parent)
    : AddonWidget(parent)
{
    setObjectName(QStringLiteral("LineHeightAddon"));
    resize(133, 61);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QVBoxLayout(this);
    mLabel = new QLabel(tr("Set line height"), this);
    mLabel->setObjectName(QStringLiteral("label"));
    mSliderLayout = new QHBoxLayout;
    mSliderLayout->setObjectName(QStringLiteral("sliderLayout"));
    mSliderLayout->setSpacing(0);
    mSlider = new QSlider(Qt::Horizontal, this);
    mSlider->setObjectName(QStringLiteral("horizontalSlider"));
    mSpinBox = new SpinBox(this);
    // A temporary spin box supplies the style's usual height. A hint of 22 px makes the button 19
    // by 23 and its icon 19 by 19.
    const int h = QSpinBox().sizeHint().height();
    mReset = new ButtonSlrc(this);
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(h - 3, h + 1);
    style.iconSize = QSize(h - 3, h - 3);
    style.setIconPath(QStringLiteral(":/BasicControls/line_edit_restore.png"));
    style.setBackgroundColor(ButtonSlrcStyle::Normal, QColor(QStringLiteral("#E1E1E1")));
    mReset->setStyle(style);
    mSliderLayout->addWidget(mSlider);
    mSliderLayout->addSpacing(6);
    mSliderLayout->addWidget(mSpinBox);
    mSliderLayout->addWidget(mReset);
    layout->addWidget(mLabel);
    layout->addLayout(mSliderLayout);

    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setPositionMode(BelowOwnWidth);
    setMinimumWidth(200);

    connect(mSlider, &QSlider::valueChanged, mSpinBox, &QSpinBox::setValue);
    connect(mReset, &ButtonSlrc::clicked, this, &LineHeightAddon::resetRequested);
}

void LineHeightAddon::setRange(int min, int max)
{
    mSpinBox->setRange(min, max);
    // A narrower range can move the slider's value, which the connection would otherwise write to
    // the spin box.
    const QSignalBlocker blocker(mSlider);
    mSlider->setRange(min, max);
}

void LineHeightAddon::setValue(int value)
{
    mSpinBox->mutedSetValue(value);
    // The spin box has been set already, so the slider's move must not reach it a second time.
    const QSignalBlocker blocker(mSlider);
    mSlider->setValue(value);
}
