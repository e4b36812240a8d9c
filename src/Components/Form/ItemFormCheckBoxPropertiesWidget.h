/*
 * Declares a pane with a label edit and a check box, both reachable through getters, and overrides
 * fillProperties() to take the field item to edit. CheckBox is only forward-declared, so callers
 * that use it include its header themselves.
 */
#pragma once

#include "src/sitelune_global.h"

#include "ItemFormPropertiesWidget.h"

namespace BasicControls {
class CheckBox;
}

// The pane of a check box: label, mandatory.
class SITELUNE_EXPORT ItemFormCheckBoxPropertiesWidget : public ItemFormPropertiesWidget
{
    Q_OBJECT
public:
    explicit ItemFormCheckBoxPropertiesWidget(QWidget *parent = nullptr);

    void fillProperties(ItemData *item, bool first, ItemWidget *widget) override;

    LineEditSLRC *labelEdit() const { return mLabelEdit; }
    BasicControls::CheckBox *mandatoryCheck() const { return mMandatory; }

private:
    LineEditSLRC *mLabelEdit;
    BasicControls::CheckBox *mMandatory;
};
