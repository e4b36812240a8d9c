/*
 * Declares a pane of four controls that are created in the constructor and bound to one field item
 * in fillProperties(). Only the label depends on the editing language.
 */
#pragma once

#include "src/sitelune_global.h"

#include "ItemFormPropertiesWidget.h"

namespace BasicControls {
class CheckBox;
}
class NumberLineEdit;
class QComboBox;

// The pane of a one-line text field: label, specialisation, maximum length, mandatory.
class SITELUNE_EXPORT ItemFormLineEditPropertiesWidget : public ItemFormPropertiesWidget
{
    Q_OBJECT
public:
    explicit ItemFormLineEditPropertiesWidget(QWidget *parent = nullptr);

    void fillProperties(ItemData *item, bool first, ItemWidget *widget) override;

    LineEditSLRC *labelEdit() const { return mLabelEdit; }
    BasicControls::CheckBox *mandatoryCheck() const { return mMandatory; }
    QComboBox *typeCombo() const { return mTypeField; }
    NumberLineEdit *maxCharEdit() const { return mMaxChar; }

private:
    // Members are initialised in this order, which the constructor's initializer list repeats;
    // keep the two in step.
    LineEditSLRC *mLabelEdit;
    BasicControls::CheckBox *mMandatory;
    QComboBox *mTypeField;
    NumberLineEdit *mMaxChar;
};
