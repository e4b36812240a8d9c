#pragma once

// The class registry as lists read it: one lookup by name gives both the factory and the
// meta-object of the class.

#include "MObject.h"

namespace MObjectRegistry {

struct Entry
{
    MObject::NewInstanceFunction factory = nullptr;
    // Null when the class was registered without one.
    const QMetaObject *metaObject = nullptr;
};

// Null when the name is not registered.
const Entry *find(const QString &className);

} // namespace MObjectRegistry
