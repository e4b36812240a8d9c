/*
 * Supplies the contact form's data and inspector to the layout designer, and turns a double click
 * into opening the form editor. The click passes through doubleClick() to editForm(), which relies
 * on the inspector to run the dialog.
 */
#include "ItemCompContactForm.h"

#include "DataCompContactForm.h"
#include "InspectorCompContactForm.h"

ItemCompContactForm::ItemCompContactForm(QGraphicsItem *parent)
    : ItemComponentWebView(parent)
{
    // A new background calls for the form to be rendered again.
    connect(this, &ItemComponent::backgroundChanged, this, &ItemComponent::refreshComponent);
}

DataComponent *ItemCompContactForm::newData() const
{
    return new DataCompContactForm;
}

InspectorComponent *ItemCompContactForm::newInspector() const
{
    return new InspectorCompContactForm;
}

void ItemCompContactForm::onDoubleClicked()
{
    doubleClick();
}

DataCompContactForm *ItemCompContactForm::dataContactForm() const
{
    return dataAs<DataCompContactForm>();
}

void ItemCompContactForm::doubleClick()
{
    editForm();
}

void ItemCompContactForm::editForm()
{
    // The cast gives null when no inspector is shown or it belongs to another component; the
    // double click then does nothing.
    if (auto *inspector = qobject_cast<InspectorCompContactForm *>(inspectorComponent()))
        inspector->editContactForm();
}
