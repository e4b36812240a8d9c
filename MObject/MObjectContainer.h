#pragma once

#include "MObjectBasicContainer.h"

#include <QList>

// Typed form of the owning list: appends T items, reads only T items and hands the items out as
// T, leaving out items of other classes.
template<typename T>
class MObjectContainer : public MObjectBasicContainer
{
public:
    MObjectContainer()
        : MObjectBasicContainer(&T::staticMetaObject)
    {
    }

    bool append(T *item) { return MObjectBasicContainer::append(item); }

    QList<T *> list() const
    {
        QList<T *> items;
        const QList<MObject *> all = MObjectBasicContainer::list();
        for (MObject *item : all) {
            if (T *typed = qobject_cast<T *>(item))
                items << typed;
        }
        return items;
    }

    // Null when out of range or of another class.
    T *at(int index) const { return qobject_cast<T *>(MObjectBasicContainer::at(index)); }
};
