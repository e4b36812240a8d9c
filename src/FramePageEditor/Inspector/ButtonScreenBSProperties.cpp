#include "ButtonScreenBSProperties.h"

ButtonScreenBSProperties::ButtonScreenBSProperties(QWidget *parent)
    : ButtonSlrc(parent)
{
    setCheckable(true);
}
