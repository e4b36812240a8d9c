/*
 * Builds the controls of a text area's pane once and binds them to a field item in
 * fillProperties(). The label comes from the record of the editing language, while length limit
 * and mandatory flag are taken from the field and hold for every language.
 */
#include "ItemFormTextAreaPropertiesWidget.h"

#include "FormTextAreaObjectItem.h"
#include "src/FramePageEditor/Inspector/NumberLineEdit.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"

#include <QCoreApplication>

using BasicControls::CheckBox;

ItemFormTextAreaPropertiesWidget::ItemFormTextAreaPropertiesWidget(QWidget *parent)
    : ItemFormPropertiesWidget(parent)
    , mLabelEdit(new LineEditSLRC(this))
    , mMandatory(new CheckBox(this))
    , mMaxChar(new NumberLineEdit(this))
{
    addTitle(QCoreApplication::translate("FormularyEditionWidget", "Text Area type"), contentLayout());
    addCaption(QCoreApplication::translate("FormularyEditionWidget", "Field label"));
    mLabelEdit->setMaximumWidth(300);
    contentLayout()->addWidget(mLabelEdit);
    addCaption(QCoreApplication::translate("FormularyEditionWidget", "Max chars"));
    mMaxChar->setRange(0, 9999, true);
    // The default has to stay within the range set above, 0 to 9999.
    mMaxChar->setDefaultValue(512);
    contentLayout()->addWidget(mMaxChar);
    mMandatory->setText(QCoreApplication::translate("FormularyEditionWidget", "Field is mandatory"));
    contentLayout()->addWidget(mMandatory);
    finishLayout();
}

void ItemFormTextAreaPropertiesWidget::fillProperties(ItemData *item, bool first, ItemWidget *)
{
    // A null item or one of another class leaves all bindings as they were.
    auto *field = qobject_cast<FormTextAreaObjectItem *>(item);
    if (!field)
        return;
    bindLabel(field, mLabelEdit, first);
    // Only the first filling passes the synchronizer; later ones just bind the edit to the new
    // value.
    mMaxChar->bindValue(field->maxCharValue(), first ? &synchronizer() : nullptr);
    mMandatory->bindValue(field->mandatoryValue(), &synchronizer());
}
