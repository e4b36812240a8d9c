#include "PhpUtil.h"

QString PhpUtil::formatPhpString(const QString &text)
{
    // Inside double quotes PHP reads "\" escapes and "$" variables ("{${...}}" even runs code),
    // so both are escaped along with the quote; the backslash goes first.
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('$') || c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QString PhpUtil::escapeAndQuotedPhpStringVariable(const QString &text)
{
    return formatPhpString(text);
}

QString PhpUtil::formatPhpSimplifiedString(const QString &text)
{
    return formatPhpString(text.simplified());
}
