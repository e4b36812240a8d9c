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
        for (T *item : list.list()) {
            bool written = false;
            mItems.append({item, item->toString(QString(), true, true, &written), item->name()});
            mWhole = mWhole && written;
        }
    }

    // False when an item could not be written: restore() could not give it back, so no
    // change is made.
    bool isWhole() const { return mWhole; }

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
            bool written = false;
            if (item.object->toString(QString(), true, true, &written) != item.values || !written)
                item.object->fromString(item.values);
            mList.append(item.object);
        }
    }

private:
    MObjectContainer<T> &mList;
    QList<Item> mItems;
    bool mWhole = true;
};
