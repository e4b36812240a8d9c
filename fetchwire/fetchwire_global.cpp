#include "fetchwire_global.h"

#include <QString>

// Name of this library; keeps the library non-empty until its first classes land.
FETCHWIRE_EXPORT QString fetchwireLibraryName()
{
    return QStringLiteral("Fetchwire");
}
