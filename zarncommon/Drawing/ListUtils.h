#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QList>

class QObject;

// Tests over lists of objects; an empty list passes none of them.
class ZARNCOMMON_EXPORT ListUtils
{
public:
    static bool allObjectInherits(const QList<QObject *> &objects, const char *className);
    static bool allObjectIsSameClass(const QList<QObject *> &objects);
};
