#include "widgetry_global.h"

#include <QString>

// Name of this library; keeps the library non-empty until its first classes land.
WIDGETRY_EXPORT QString widgetryLibraryName()
{
    return QStringLiteral("Widgetry");
}
