#pragma once

#include "platform/log/Log.h"
#include "Serializable.h"
#include "SmartListBase.h"

#include <QList>

template<typename T>
class SmartList;

// Owning list of Serializable pointers of several classes: it deletes its items when cleared
// or destroyed, and an item deleted elsewhere leaves the list by itself. An item belongs to
// one list at a time; appending it to another list moves it. Not copyable: two lists would
// delete the same items.
template<typename T>
class SmartList<T *> : public QList<T *>, public SmartListBase
{
public:
    SmartList() = default;
    ~SmartList() override { clear(); }
    SmartList(const SmartList &) = delete;
    SmartList &operator=(const SmartList &) = delete;

    void append(T *item)
    {
        if (QList<T *>::contains(item)) {
            SLLOG(LogProgrammingError) << QStringLiteral("Attempt to add a duplicate to a smartlist");
            return;
        }
        adopt(item);
        QList<T *>::append(item);
    }

    // Appends copies of the items, made through the registry; the items stay the caller's.
    void appendNewList(const QList<T *> &items)
    {
        for (const T *item : items) {
            Serializable *created = newInstance(item->classNameForInstMap());
            T *clone = dynamic_cast<T *>(created);
            if (!clone) {
                delete created;
                SLLOG(LogProgrammingError) << QStringLiteral(" %1 is not POLY_USE").arg(item->className());
                continue;
            }
            clone->copy(*item);
            append(clone);
        }
    }

    void clear()
    {
        while (!this->isEmpty()) {
            T *item = this->first();
            item->clearSmartListParent();
            delete item;
            this->removeFirst();
        }
    }

protected:
    void removeFromList(Serializable *item) override
    {
        for (int i = 0; i < this->size(); ++i) {
            if (static_cast<Serializable *>(this->at(i)) == item) {
                this->removeAt(i);
                return;
            }
        }
    }
};
