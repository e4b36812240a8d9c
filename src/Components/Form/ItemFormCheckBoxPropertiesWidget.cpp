/*
 * Shows the label and the mandatory flag of a checkbox field. The constructor lays out the two
 * controls, and fillProperties() later binds them to the selected field.
 */
#include "ItemFormCheckBoxPropertiesWidget.h"

#include "FormCheckBoxObjectItem.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"

#include <QCoreApplication>

using BasicControls::CheckBox;

ItemFormCheckBoxPropertiesWidget::ItemFormCheckBoxPropertiesWidget(QWidget *parent)
    : ItemFormPropertiesWidget(parent)
    , mLabelEdit(new LineEditSLRC(this))
    , mMandatory(new CheckBox(this))
{
    // The texts use the form editor's translation context, so both share one set of translations.
    addTitle(QCoreApplication::translate("FormularyEditionWidget", "CheckBox type"), contentLayout());
    addCaption(QCoreApplication::translate("FormularyEditionWidget", "Field label"));
    mLabelEdit->setMaximumWidth(300);
    contentLayout()->addWidget(mLabelEdit);
    mMandatory->setText(QCoreApplication::translate("FormularyEditionWidget", "Field is mandatory"));
    contentLayout()->addWidget(mMandatory);
    finishLayout();
}

void ItemFormCheckBoxPropertiesWidget::fillProperties(ItemData *item, bool first, ItemWidget *)
{
    auto *field = qobject_cast<FormCheckBoxObjectItem *>(item);
    // An item of another type leaves the controls bound as they were.
    if (!field)
        return;
    bindLabel(field, mLabelEdit, first);
    // The checkbox writes straight into the field, which must outlive the binding.
    mMandatory->bindValue(field->mandatoryValue(), &synchronizer());
}
