#include "TypeUtils.h"

#include <cxxabi.h>

#include <cstdlib>

QString TypeUtils::demangle(const char *typeName)
{
    int status = 0;
    char *demangled = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    if (status != 0 || !demangled)
        return QString::fromLatin1(typeName);
    const QString result = QString::fromLatin1(demangled);
    std::free(demangled);
    return result;
}

QString TypeUtils::name(const char *typeName)
{
    QString text = demangle(typeName);
    text.remove(QStringLiteral("class "));
    text.remove(QStringLiteral("struct "));
    text.remove(QStringLiteral("enum "));
    text.replace(QStringLiteral(" *"), QStringLiteral("*"));
    return text;
}
