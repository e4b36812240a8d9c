#include "ItemCompContactForm.h"

ItemCompContactForm::ItemCompContactForm(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}
