#pragma once

#include "MObject/MObjectContainer.h"

#include <QList>
#include <QPointer>
#include <QString>

// What an owning list of styles or fonts holds before a change, to give it back when the change
// cannot be written: the items in their order, each with its values. The items stay the same
// objects, so that what shows them keeps its pointers; none is deleted.
template <typename T>
class ManagedListSnapshot
{
public:
    explicit ManagedListSnapshot(MObjectContainer<T> &list)
        : mList(list)
    {
        for (T *item : list.list())
            mItems.append({item, item->toString(), item->name()});
    }

    // Each item as it was, with the name it had then.
    struct Item
    {
        QPointer<T> object;
        QString values;
        QString name;
    };
    const QList<Item> &items() const { return mItems; }

    // Items added since are taken out again, items removed since are put back in their place.
    void restore()
    {
        for (T *item : mList.list())
            mList.remove(item);
        for (const Item &item : qAsConst(mItems)) {
            if (!item.object)
                continue;
            if (item.object->toString() != item.values)
                item.object->fromString(item.values);
            mList.append(item.object);
        }
    }

private:
    MObjectContainer<T> &mList;
    QList<Item> mItems;
};
