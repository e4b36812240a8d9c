/*
 * Declares a pane whose fillProperties() override binds a label, the entries and the mandatory box
 * to one list field. Label and entries follow the editing language, the mandatory flag does not.
 * CheckBox and PlainTextEdit are only forward-declared, so users of those getters include the
 * headers.
 */
#pragma once

#include "src/sitelune_global.h"

#include "ItemFormPropertiesWidget.h"

namespace BasicControls {
class CheckBox;
}
namespace BasicControls {
class PlainTextEdit;
}

// The pane of a drop-down list: label, entries of the editing language, mandatory.
class SITELUNE_EXPORT ItemFormComboBoxPropertiesWidget : public ItemFormPropertiesWidget
{
    Q_OBJECT
public:
    explicit ItemFormComboBoxPropertiesWidget(QWidget *parent = nullptr);

    void fillProperties(ItemData *item, bool first, ItemWidget *widget) override;

    LineEditSLRC *labelEdit() const { return mLabelEdit; }
    BasicControls::PlainTextEdit *valuesEdit() const { return mValues; }
    BasicControls::CheckBox *mandatoryCheck() const { return mMandatory; }

private:
    LineEditSLRC *mLabelEdit;
    BasicControls::PlainTextEdit *mValues;
    BasicControls::CheckBox *mMandatory;
};
