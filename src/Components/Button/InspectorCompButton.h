/*
 * Property panel whose two overrides divide the work: enterDatas() binds the settings that all
 * languages share, enterLangData() binds the label and tooltip of one language.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

namespace BasicControls {
class CheckBox;
}
class ColorPickerButton;
class ComboBox;
class LineEditSLRC;
class LinkWidget;
class StringPropAccordingToScreenWidget;

// The inspector of the first button: label and tooltip of the language being edited,
// indexing, colours, font, size and alignment per screen, and the link.
class SITELUNE_EXPORT InspectorCompButton : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompButton(QWidget *parent = nullptr);

    LineEditSLRC *labelEdit() const { return mLabel; }
    LineEditSLRC *tooltipEdit() const { return mTooltip; }
    StringPropAccordingToScreenWidget *sizeWidget() const { return mSize; }
    StringPropAccordingToScreenWidget *alignWidget() const { return mAlign; }

protected:
    void enterDatas() override;
    void enterLangData(LocalizedData *data) override;

private:
    // Creates the picker, adds its labelled row and connects it, so the caller only has to keep
    // the pointer.
    ColorPickerButton *newColorButton(bool transparency, const QString &label);

    // The widgets are created with this inspector as their parent, so Qt deletes them along with
    // it.
    LineEditSLRC *mLabel;
    LineEditSLRC *mTooltip;
    BasicControls::CheckBox *mIndexed;
    // Starts null, like the other colour pointers, until the constructor body fills it through
    // newColorButton().
    ColorPickerButton *mTextColor = nullptr;
    ComboBox *mFontFamily;
    ColorPickerButton *mBackground = nullptr;
    ColorPickerButton *mBorder = nullptr;
    ColorPickerButton *mActiveBackground = nullptr;
    StringPropAccordingToScreenWidget *mSize;
    StringPropAccordingToScreenWidget *mAlign;
    LinkWidget *mLink;
};
