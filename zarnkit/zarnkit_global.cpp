#include "zarnkit_global.h"

#include <QString>

// Name of this library; keeps the library non-empty until its first classes land.
ZARNKIT_EXPORT QString zarnkitLibraryName()
{
    return QStringLiteral("ZarnKit");
}
