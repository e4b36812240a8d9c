#pragma once

#include "serializable_global.h"

#include <QString>

// Which of the two builds of these sources a caller is bound to.
class SERIALIZABLE_EXPORT SerializableBuild
{
public:
    // "Modelcore" in the build with object-model support, "Serializable" otherwise.
    static QString name();
    static bool hasObjectModel();
};
