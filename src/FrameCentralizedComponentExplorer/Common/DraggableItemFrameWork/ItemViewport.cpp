/*
 * Converts between item trees and rows that carry their item as XML text. Building goes from item
 * to text in createNewItem; filling loads the text back into fresh items and nests them as the
 * rows are nested. Dropped buttons and added children pass through createNewItem as well. Check
 * rowsWritten before fillContainer, since a row without valid text cannot give its item back.
 */
#include "ItemViewport.h"

#include "ButtonDragItem.h"
#include "MObject/MObject.h"
#include "src/Components/Menu/ItemData.h"
#include "src/Components/Menu/ItemDataContainer.h"

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<ItemData> loadItem(const QString &xml)
{
    // Ownership is released after the type check, so an object of another class is still deleted
    // here.
    std::unique_ptr<MObject> loaded(MObject::newInstanceFromXmlData(xml));
    if (!qobject_cast<ItemData *>(loaded.get()))
        return nullptr;
    return std::unique_ptr<ItemData>(static_cast<ItemData *>(loaded.release()));
}

// A default item of the row's item class, not a copy of it.
std::unique_ptr<ItemData> newChildItem(const ItemWidget *row)
{
    if (!row->data())
        return nullptr;
    // The class name comes from the row's actual item, so a subclass of ItemData yields a child of
    // that same subclass.
    std::unique_ptr<MObject> created(MObject::newInstance(row->data()->metaObject()->className()));
    if (!qobject_cast<ItemData *>(created.get()))
        return nullptr;
    return std::unique_ptr<ItemData>(static_cast<ItemData *>(created.release()));
}
}

const char *const ItemViewport::ClassName = "ItemViewport";

ItemViewport::ItemViewport(QWidget *parent)
    : ItemViewportTemplate(parent)
{
}

void ItemViewport::buildItemTree(ItemWidget *parentRow, const QList<ItemData *> &items)
{
    buildRows(parentRow, items);
}

QList<ItemData *> ItemViewport::childNodes(ItemData *item)
{
    return item->items();
}

void ItemViewport::fillContainer(const QList<ItemWidget *> &rows, ItemDataContainer *container)
{
    fillItem(rows, nullptr, container);
}

void ItemViewport::fillItem(const QList<ItemWidget *> &rows, ItemData *parent,
                            ItemDataContainer *container)
{
    // The container is used for top-level rows, where parent is null; the recursion passes a
    // parent and no container.
    for (const ItemWidget *row : rows) {
        std::unique_ptr<ItemData> item = loadItem(row->xml());
        if (!item)
            continue;
        ItemData *raw = item.get();
        const bool taken = parent ? parent->appendItem(raw) : container->appendItem(raw);
        if (!taken)
            continue;
        // The tree owns the item once appendItem has accepted it. A refused item is still held by
        // the unique_ptr and is deleted, and its child rows are skipped.
        item.release();
        // Children loaded from the row's own text are dropped, because the child rows are what
        // defines the current nesting; keeping both would duplicate them.
        raw->clearItems();
        fillItem(row->childItems(), raw, nullptr);
    }
}

ItemWidget *ItemViewport::createNewItem(ItemData *item)
{
    auto *row = new ItemWidget(this);
    // Starts as false, so the row gets its text just when itemXml reports success; otherwise it is
    // marked and rowsWritten returns false.
    bool written = false;
    const QString xml = item->itemXml(&written);
    if (written)
        row->setXml(xml);
    else
        row->setXmlUnwritten();
    row->syncWithData();
    row->show();
    return row;
}

bool ItemViewport::rowsWritten() const
{
    const QList<ItemWidget *> rows = allItems();
    return std::all_of(rows.cbegin(), rows.cend(), [](const ItemWidget *row) { return row->isWritten(); });
}

ItemWidget *ItemViewport::rowFromPayload(const QString &xml)
{
    std::unique_ptr<ItemData> item = loadItem(xml);
    // The temporary item is destroyed on return; the new row was given its text, not the item.
    return item ? createNewItem(item.get()) : nullptr;
}

bool ItemViewport::hasChildPrototype(ItemWidget *row) const
{
    // Builds a child item and discards it, which answers exactly what newChildRow would be able to
    // do.
    return newChildItem(row) != nullptr;
}

ItemWidget *ItemViewport::newChildRow(ItemWidget *row)
{
    std::unique_ptr<ItemData> item = newChildItem(row);
    return item ? createNewItem(item.get()) : nullptr;
}
