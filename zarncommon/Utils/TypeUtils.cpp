#include "TypeUtils.h"

#include <cxxabi.h>

#include <cstdlib>

namespace {

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Removes every keyword followed by a space where it stands as a word of its own, so that a
// name ending in it ("Subclass const*") is left whole.
void removeKeyword(QString &text, const QString &keyword)
{
    int from = 0;
    int at;
    while ((at = text.indexOf(keyword, from)) >= 0) {
        if (at > 0 && isIdentifierChar(text.at(at - 1))) {
            from = at + 1;
            continue;
        }
        text.remove(at, keyword.length());
        from = at;
    }
}

} // namespace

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
    if (!typeName)
        return QString();
    QString text = demangle(typeName);
    removeKeyword(text, QStringLiteral("class "));
    removeKeyword(text, QStringLiteral("struct "));
    removeKeyword(text, QStringLiteral("enum "));
    text.replace(QStringLiteral(" *"), QStringLiteral("*"));
    return text;
}
