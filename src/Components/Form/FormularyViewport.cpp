/*
 * Turns off sub-items so that form fields stay in one flat list.
 */
#include "FormularyViewport.h"

FormularyViewport::FormularyViewport(QWidget *parent)
    : ItemViewport(parent)
{
    setSubItemsAllowed(false);
}
