#include "ComboBox.h"

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void ComboBox::setMixedValues(bool mixed)
{
    mMixedValues = mixed;
    update();
}
