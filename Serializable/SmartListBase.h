#pragma once

#include "serializable_global.h"

#include <QString>

class Serializable;

// What a Serializable knows of the SmartList that owns it, whatever the list's item type.
class SERIALIZABLE_EXPORT SmartListBase
{
public:
    virtual ~SmartListBase();

protected:
    SmartListBase() = default;
    SmartListBase(const SmartListBase &) = default;
    SmartListBase &operator=(const SmartListBase &) = default;

    // Takes the pointer out of the list without deleting anything.
    virtual void removeFromList(Serializable *item) = 0;

    // Makes this list the item's owner, taking it out of the list that held it before.
    void adopt(Serializable *item);
    static Serializable *newInstance(const QString &className);

private:
    friend class Serializable;
};
