/*
 * Gives bindable widgets do-nothing defaults for maximum length and focus.
 */
#include "FormWidgetBindable.h"

FormWidgetBindable::FormWidgetBindable(QWidget *parent)
    : QWidget(parent)
{
}

void FormWidgetBindable::setMaxLength(int)
{
}

void FormWidgetBindable::setFocus()
{
}
