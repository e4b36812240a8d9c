#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QString>

#include <typeinfo>

// Class names as written in source ("Foo", "ns::Foo*", "HTTPCurl::Error") from run-time type
// names: the registries and error domains are keyed by them.
class ZARNCOMMON_EXPORT TypeUtils
{
public:
    // A run-time type name (mangled or not) in its plain C++ spelling.
    static QString name(const char *typeName);

    template<typename T>
    static QString name()
    {
        return name(typeid(T).name());
    }

    template<typename T>
    static QString nameOf(const T &object)
    {
        return name(typeid(object).name());
    }

private:
    static QString demangle(const char *typeName);
};
