/*
 * Builds the controls once in the constructor and points them at a field's data each time
 * fillProperties() runs. The label and the list entries come from the record of the editing
 * language, while the mandatory flag belongs to the field itself and so holds for every language.
 */
#include "ItemFormComboBoxPropertiesWidget.h"

#include "FormComboBoxObjectItem.h"
#include "LocalizedFormComboBoxItemData.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/BasicControls/PlainTextEdit.h"

#include <QCoreApplication>

using BasicControls::CheckBox;
using BasicControls::PlainTextEdit;

ItemFormComboBoxPropertiesWidget::ItemFormComboBoxPropertiesWidget(QWidget *parent)
    : ItemFormPropertiesWidget(parent)
    , mLabelEdit(new LineEditSLRC(this))
    , mValues(new PlainTextEdit(this))
    , mMandatory(new CheckBox(this))
{
    addTitle(QCoreApplication::translate("FormularyEditionWidget", "List type"), contentLayout());
    addCaption(QCoreApplication::translate("FormularyEditionWidget", "Field label"));
    mLabelEdit->setMaximumWidth(300);
    contentLayout()->addWidget(mLabelEdit);
    addCaption(tr("List Values"));
    mValues->setMaximumWidth(300);
    contentLayout()->addWidget(mValues);
    mMandatory->setText(QCoreApplication::translate("FormularyEditionWidget", "Field is mandatory"));
    contentLayout()->addWidget(mMandatory);
    // The entries edit is connected to the synchronizer once, here, which is why fillProperties()
    // binds it without passing the synchronizer along.
    synchronizer().connectControl(mValues);
    finishLayout();
}

void ItemFormComboBoxPropertiesWidget::fillProperties(ItemData *item, bool first, ItemWidget *)
{
    auto *field = qobject_cast<FormComboBoxObjectItem *>(item);
    if (!field)
        return;
    // A record that is missing or of another class leaves the entries edit as it was, yet the
    // mandatory box below is still bound.
    if (auto *record = qobject_cast<LocalizedFormComboBoxItemData *>(bindLabel(field, mLabelEdit, first)))
        mValues->bindValue(record->valuesValue());
    mMandatory->bindValue(field->mandatoryValue(), &synchronizer());
}
