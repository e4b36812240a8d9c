#pragma once

#include "src/sitelune_global.h"

#include "AddonWidget.h"

class ButtonSlrc;
class QHBoxLayout;
class QLabel;
class QSlider;
namespace InspectorControls {
class SpinBox;
}

// The line-height pop-up of the editor's tool bar, in percent: the slider drives the spin box,
// whose changes the tool bar sends to the editor.
class SITELUNE_EXPORT LineHeightAddon : public AddonWidget
{
    Q_OBJECT
public:
    explicit LineHeightAddon(QWidget *parent);

    void setRange(int min, int max);
    // Shows the value without reporting a change.
    void setValue(int value);

    InspectorControls::SpinBox *spinBox() const { return mSpinBox; }
    QSlider *slider() const { return mSlider; }
    ButtonSlrc *resetButton() const { return mReset; }

signals:
    void resetRequested();

private:
    QLabel *mLabel = nullptr;
    QHBoxLayout *mSliderLayout = nullptr;
    QSlider *mSlider = nullptr;
    InspectorControls::SpinBox *mSpinBox = nullptr;
    ButtonSlrc *mReset = nullptr;
};
