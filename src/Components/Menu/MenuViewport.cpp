/*
 * Allows sub-items and sets the message for an empty menu.
 */
#include "MenuViewport.h"

MenuViewport::MenuViewport(QWidget *parent)
    : ItemViewport(parent)
{
    setSubItemsAllowed(true);
    setEmptyMessage(tr("You can add items to menu"));
}
