/*
 * Supplies the designer with a menu's data object and inspector, and leads a double click through
 * doubleClick() to editMenu(), which leaves opening the entries editor to the inspector.
 */
#include "ItemCompMenu.h"

#include "DataCompMenu.h"
#include "InspectorCompMenu.h"

ItemCompMenu::ItemCompMenu(QGraphicsItem *parent)
    : ItemComponentWebView(parent)
{
    connect(this, &ItemComponent::backgroundChanged, this, &ItemComponent::refreshComponent);
    // Once a menu is shown, a reload keeps it in view rather than the placeholder.
    connect(this, &ItemComponentWebView::loaded, this, [this] { setShowLoading(false); });
}

DataComponent *ItemCompMenu::newData() const
{
    return new DataCompMenu;
}

InspectorComponent *ItemCompMenu::newInspector() const
{
    return new InspectorCompMenu;
}

void ItemCompMenu::onDoubleClicked()
{
    doubleClick();
}

DataCompMenu *ItemCompMenu::menuData() const
{
    return dataAs<DataCompMenu>();
}

void ItemCompMenu::doubleClick()
{
    editMenu();
}

void ItemCompMenu::editMenu()
{
    // The cast gives null when there is no inspector or it belongs to another component; the
    // double click then has no effect.
    if (auto *inspector = qobject_cast<InspectorCompMenu *>(inspectorComponent()))
        inspector->editMenu();
}
