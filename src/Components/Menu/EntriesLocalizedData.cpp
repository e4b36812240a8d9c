/*
 * Finds out which of the two supported components the item holds and passes the copy on to that
 * component's own menu or form object.
 */
#include "EntriesLocalizedData.h"

#include "DataCompMenu.h"
#include "MenuObject.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

void copyEntriesLocalizedData(ItemComponent *item, const QString &from, const QString &to)
{
    if (!item || from.isEmpty() || to.isEmpty())
        return;
    // A null data component fails both casts, so such an item is left unchanged.
    if (auto *menu = qobject_cast<DataCompMenu *>(item->dataComponent())) {
        if (menu->menuData())
            menu->menuData()->copyLangData(from, to);
        return;
    }
    if (auto *form = qobject_cast<DataCompContactForm *>(item->dataComponent())) {
        if (form->form())
            form->form()->copyLangData(from, to);
    }
}
