/*
 * Sets up a view of fixed 110 by 110 tiles that can be removed, edited and dragged, asks for
 * confirmation before a removal, and gives a hint for the empty list only while the view is
 * enabled.
 */
#include "ListViewSocial.h"

#include "widgetry/InputValidatorUtils.h"

using BasicControls::MoveableIconView;

ListViewSocial::ListViewSocial(QWidget *parent)
    : MoveableIconView(parent)
{
    setItemFixedSize(QSize(110, 110));
    setMoveableItemOptions(ItemRemovable | ItemEditable | ItemDraggable);
}

bool ListViewSocial::confirmRemoval()
{
    return InputValidatorUtils::confirmDeleteElement(this, QString(), QString());
}

QString ListViewSocial::messageNoItems() const
{
    return isEnabled() ? tr("Please add social elements !") : QString();
}
