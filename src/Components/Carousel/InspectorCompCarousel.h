/*
 * Declares the carousel's inspector as a set of controls that live as long as the widget and are
 * rebound whenever enterDatas runs. Changes leave it along two paths: slots that write to the
 * record or redraw the item through refreshItem, and the modified signal sent after gallery
 * editing.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

class Button;
namespace BasicControls {
class CheckBox;
}
class ColorPickerButton;
class ComboBox;
class DataCompCarousel;
class IntPropAccordingScreenLineEditWidget;
class Label;

// The inspector of the carousel component: the album's photos, their scaling, the format,
// the display mode, the colour behind the photos and the slide show settings.
class SITELUNE_EXPORT InspectorCompCarousel : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompCarousel(QWidget *parent = nullptr);

    // May return null when there is no carousel record, so callers test the result before use.
    DataCompCarousel *carouselData() const;
    // The accessors from here on hand out the live controls. They are owned through their Qt
    // parents, so callers must not delete them.
    Button *editButton() const { return mEdit; }
    ComboBox *scalingCombo() const { return mScaling; }
    Label *noScalingWarning() const { return mNoScalingWarning; }
    Label *doubleScalingWarning() const { return mDoubleScalingWarning; }
    ComboBox *formatCombo() const { return mFormat; }
    IntPropAccordingScreenLineEditWidget *fixedHeightEdit() const { return mFixedHeight; }
    ComboBox *displayModeCombo() const { return mDisplayMode; }
    ColorPickerButton *colorButton() const { return mColor; }
    BasicControls::CheckBox *hideThumbsCheck() const { return mHideThumbs; }
    BasicControls::CheckBox *autostartCheck() const { return mAutostart; }
    BasicControls::CheckBox *overlayCheck() const { return mOverlay; }
    ComboBox *delayCombo() const { return mDelay; }

public slots:
    void editImages();

protected slots:
    void onChangeSkipScaling(bool);
    // Runs on a user's choice in the scaling box and again at the end of enterDatas.
    void recomputeImageWarning();
    void onGenericModified();
    void onRatioComboChanged();
    void onFixedHeightModified();

protected:
    void enterDatas() override;

private:
    void refreshItem();

    // The control pointers are null only until the constructor body assigns them, and they are not
    // replaced later.
    Button *mEdit = nullptr;
    ComboBox *mScaling = nullptr;
    Label *mNoScalingWarning = nullptr;
    Label *mDoubleScalingWarning = nullptr;
    ComboBox *mFormat = nullptr;
    IntPropAccordingScreenLineEditWidget *mFixedHeight = nullptr;
    ComboBox *mDisplayMode = nullptr;
    ColorPickerButton *mColor = nullptr;
    BasicControls::CheckBox *mHideThumbs = nullptr;
    BasicControls::CheckBox *mAutostart = nullptr;
    BasicControls::CheckBox *mOverlay = nullptr;
    ComboBox *mDelay = nullptr;
};
