#include "ItemCompContactForm.h"

#include "DataCompContactForm.h"

ItemCompContactForm::ItemCompContactForm(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompContactForm::newData() const
{
    return new DataCompContactForm;
}
