/*
 * Property panel for the newer button, in which enterDatas() binds the settings common to all
 * languages and enterLangData() the texts of the language being edited.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

namespace BasicControls {
class CheckBox;
}
class ColorPickerButton;
class ComboBox;
class IntPropAccordingScreenLineEditWidget;
class LineEditSLRC;
class LinkWidget;
class StringPropAccordingToScreenWidget;

// The inspector of the newer button: label and tooltip, indexing, colours, font, the sizes
// per screen, alignment and link.
class SITELUNE_EXPORT InspectorCompButtonV2 : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompButtonV2(QWidget *parent = nullptr);

    LineEditSLRC *labelEdit() const { return mLabel; }

protected:
    void enterDatas() override;
    void enterLangData(LocalizedData *data) override;

private:
    // Adds the labelled row and connects the picker as well as creating it.
    ColorPickerButton *newColorButton(bool transparency, const QString &label);
    // Takes the untranslated title and translates it itself, so pass the plain source text and not
    // the result of tr().
    IntPropAccordingScreenLineEditWidget *newNumberSection(const char *title);

    LineEditSLRC *mLabel;
    LineEditSLRC *mTooltip;
    BasicControls::CheckBox *mIndexed;
    // This and the pointers below are null only until the constructor body creates the widgets, in
    // the order in which they are laid out.
    ColorPickerButton *mTextColor = nullptr;
    ColorPickerButton *mActiveTextColor = nullptr;
    ComboBox *mFontFamily = nullptr;
    StringPropAccordingToScreenWidget *mSize = nullptr;
    IntPropAccordingScreenLineEditWidget *mMinWidth = nullptr;
    IntPropAccordingScreenLineEditWidget *mMinHeight = nullptr;
    IntPropAccordingScreenLineEditWidget *mRadius = nullptr;
    ColorPickerButton *mBackground = nullptr;
    ColorPickerButton *mBorder = nullptr;
    ColorPickerButton *mActiveBackground = nullptr;
    StringPropAccordingToScreenWidget *mAlign = nullptr;
    LinkWidget *mLink = nullptr;
};
