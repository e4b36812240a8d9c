/*
 * Declares a pane of three controls, created in the constructor and bound to one text area item in
 * fillProperties(). CheckBox and NumberLineEdit are only forward-declared, so code that uses those
 * getters includes their headers itself.
 */
#pragma once

#include "src/sitelune_global.h"

#include "ItemFormPropertiesWidget.h"

namespace BasicControls {
class CheckBox;
}
class NumberLineEdit;

// The pane of a text area: label, maximum length, mandatory.
class SITELUNE_EXPORT ItemFormTextAreaPropertiesWidget : public ItemFormPropertiesWidget
{
    Q_OBJECT
public:
    explicit ItemFormTextAreaPropertiesWidget(QWidget *parent = nullptr);

    void fillProperties(ItemData *item, bool first, ItemWidget *widget) override;

    LineEditSLRC *labelEdit() const { return mLabelEdit; }
    BasicControls::CheckBox *mandatoryCheck() const { return mMandatory; }
    NumberLineEdit *maxCharEdit() const { return mMaxChar; }

private:
    LineEditSLRC *mLabelEdit;
    BasicControls::CheckBox *mMandatory;
    NumberLineEdit *mMaxChar;
};
