#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QString>

class QObject;

// Calls signals and slots named by text, and looks up methods by signature. Texts may carry
// the code character of SLOT() ("1") or SIGNAL() ("2").
class ZARNCOMMON_EXPORT MetaObjectUtils
{
public:
    // True when the object's class, base classes included, has a method of that signature.
    static bool hasMethod(const QObject *object, const char *signature);
    // Invokes a method without arguments (queued when the object lives in another thread).
    static bool invokeSignalOrSlot(QObject *object, const QString &name);
    static bool invokeSignalOrSlot(QObject *object, const char *name);
    // Calls a slot answering a bool; result is left untouched on failure.
    static bool invokeSlotReturningBoolean(QObject *object, const QString &name, bool &result);
};
