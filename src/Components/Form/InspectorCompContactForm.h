/*
 * Declares the controls of the contact form's inspector and the slots that open its dialogs. The
 * base calls enterDatas() for the component and enterLangData() for its texts in one language, and
 * both bind controls that the constructor has already made. The accessors hand out those same
 * controls, so a caller that changes one acts on the inspected form as a user would.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/FramePageEditor/Inspector/InspectorComponent.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "widgetry/Widgets/Controls/Label.h"

#include <QPointer>

class DataCompContactForm;

// The inspector page of a contact form: the mail's title and recipients, the success message
// and the look, with buttons that open the form editor and the project's mail configuration.
class SITELUNE_EXPORT InspectorCompContactForm : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompContactForm(QWidget *parent = nullptr);

    // Null when the inspector has no contact form data; the methods that use it check for that
    // first.
    DataCompContactForm *formData() const;

    // This and the accessors below return plain pointers that the inspector's widget tree owns;
    // callers must not delete them, and get null once the control is gone.
    LineEditSLRC *titleEdit() const { return mTitle; }
    LineEditSLRC *emailEdit() const { return mEmail; }
    // Shown while the form mails and has no address to send to, or one that is no e-mail address.
    Label *noRecipientLabel() const { return mNoRecipient; }
    LineEditSLRC *successEdit() const { return mSuccess; }
    ComboBox *fontFamilyCombo() const { return mFontFamily; }
    ComboBox *labelFontSizeCombo() const { return mLabelFontSize; }
    ColorPickerButton *labelColor() const { return mLabelColor; }
    ColorPickerButton *buttonTextColor() const { return mButtonTextColor; }
    ColorPickerButton *checkboxColor() const { return mCheckboxColor; }
    ComboBox *checkboxFontSizeCombo() const { return mCheckboxFontSize; }
    ColorPickerButton *buttonNormalColor() const { return mButtonNormal; }
    ColorPickerButton *buttonOverColor() const { return mButtonOver; }
    ColorPickerButton *buttonBorderColor() const { return mButtonBorder; }
    ColorPickerButton *backgroundColor() const { return mBackground; }
    ColorPickerButton *borderColor() const { return mBorder; }
    IntPropAccordingScreenLineEditWidget *borderWidthEdit() const { return mBorderWidth; }
    Button *mailConfigButton() const { return mMailConfigButton; }
    Button *editFormButton() const { return mEditFormButton; }

public slots:
    void editFormAdvancedOptions();
    void editContactForm();
    void onGenericPropertiesChanged();
    // Refreshes only the placeholder of the success message, never its text.
    void onLangChanged();
    void editMailConfig();

protected:
    void enterDatas() override;
    // Binds the success message, the one text here that differs by language.
    void enterLangData(LocalizedData *data) override;

private:
    ColorPickerButton *newColorButton();
    ComboBox *newFontSizeCombo();
    void refreshItem();
    // Needed after anything that can change the recipients: a newly entered component, an edited
    // address or accepted options.
    void updateRecipientWarning();

    // Guarded pointers do not own the controls; they turn null when Qt's parent deletes them,
    // which lets onLangChanged() test for a missing field.
    QPointer<LineEditSLRC> mTitle;
    QPointer<LineEditSLRC> mEmail;
    QPointer<Label> mNoRecipient;
    QPointer<LineEditSLRC> mSuccess;
    QPointer<ComboBox> mFontFamily;
    QPointer<ComboBox> mLabelFontSize;
    QPointer<ColorPickerButton> mLabelColor;
    QPointer<ColorPickerButton> mButtonTextColor;
    QPointer<ColorPickerButton> mCheckboxColor;
    QPointer<ComboBox> mCheckboxFontSize;
    QPointer<ColorPickerButton> mButtonNormal;
    QPointer<ColorPickerButton> mButtonOver;
    QPointer<ColorPickerButton> mButtonBorder;
    QPointer<ColorPickerButton> mBackground;
    QPointer<ColorPickerButton> mBorder;
    QPointer<IntPropAccordingScreenLineEditWidget> mBorderWidth;
    QPointer<Button> mMailConfigButton;
    QPointer<Button> mEditFormButton;
    // The recipients' text, written into the form's address as it changes.
    QString mEmailKey;
};
