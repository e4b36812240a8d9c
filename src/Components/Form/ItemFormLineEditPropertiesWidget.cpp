/*
 * Builds the controls of a one-line text field once and binds them to a field item in
 * fillProperties(). The label goes through bindLabel() and so depends on the editing language;
 * length, mandatory flag and specialization are taken from the field itself.
 */
#include "ItemFormLineEditPropertiesWidget.h"

#include "FormLineEditObjectItem.h"
#include "src/FramePageEditor/Inspector/NumberLineEdit.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"

#include <QComboBox>
#include <QCoreApplication>

using BasicControls::CheckBox;

namespace {

// Looks texts up in the FormularyEditionWidget context, which this class's own tr() would not
// search.
QString formTr(const char *text)
{
    return QCoreApplication::translate("FormularyEditionWidget", text);
}

} // namespace

ItemFormLineEditPropertiesWidget::ItemFormLineEditPropertiesWidget(QWidget *parent)
    : ItemFormPropertiesWidget(parent)
    , mLabelEdit(new LineEditSLRC(this))
    , mMandatory(new CheckBox(this))
    , mTypeField(new QComboBox(this))
    , mMaxChar(new NumberLineEdit(this))
{
    addTitle(formTr("Line edit type"), contentLayout());
    addCaption(formTr("Field label"));
    mLabelEdit->setMaximumWidth(300);
    contentLayout()->addWidget(mLabelEdit);

    addCaption(tr("Field specialization"));
    mTypeField->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // Each entry pairs a shown text with an untranslated key as its item data, so the keys stay
    // the same in any interface language.
    mTypeField->addItem(QStringLiteral("..."), QString());
    mTypeField->addItem(tr("Firstname field"), QStringLiteral("firstname"));
    mTypeField->addItem(tr("Lastname field"), QStringLiteral("lastname"));
    mTypeField->addItem(tr("Address field"), QStringLiteral("address"));
    mTypeField->addItem(tr("Phone field"), QStringLiteral("phone"));
    mTypeField->addItem(tr("Email field"), QStringLiteral("mail"));
    contentLayout()->addWidget(mTypeField);

    addCaption(formTr("Max chars"));
    mMaxChar->setRange(0, 9999, true);
    // The default has to lie within the range set above, 0 to 9999.
    mMaxChar->setDefaultValue(512);
    contentLayout()->addWidget(mMaxChar);

    mMandatory->setText(formTr("Field is mandatory"));
    contentLayout()->addWidget(mMandatory);
    finishLayout();
}

void ItemFormLineEditPropertiesWidget::fillProperties(ItemData *item, bool first, ItemWidget *)
{
    auto *field = qobject_cast<FormLineEditObjectItem *>(item);
    if (!field)
        return;
    bindLabel(field, mLabelEdit, first);
    // The synchronizer is handed over on the first filling only; later fillings bind the edit to
    // the new value without it.
    mMaxChar->bindValue(field->maxCharValue(), first ? &synchronizer() : nullptr);
    mMandatory->bindValue(field->mandatoryValue(), &synchronizer());
    synchronizer().synchronize(mTypeField, field->typeFieldValue());
}
