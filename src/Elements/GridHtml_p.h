#pragma once

#include "zarncommon/Text/HTMLUtils.h"

#include <QString>

// Element ids and custom classes come from page files: escaped for where they land in the
// grid's HTML and CSS. Generated ids (letters, digits, "-") come out unchanged.
namespace GridHtml {

inline QString attribute(const QString &text)
{
    // Generated ids and plain class lists come out as they are: no new text for them.
    for (const QChar c : text) {
        const ushort code = c.unicode();
        const bool plain = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')
                           || code == '-' || code == '_' || code == ' ';
        if (!plain)
            return HTMLUtils::textWithoutHtmlTags(text);
    }
    return text;
}

// The text as part of a CSS identifier (never its first character).
inline QString cssIdentifier(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort code = c.unicode();
        const bool plain = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')
                           || code == '-' || code == '_' || code >= 0x80;
        if (plain)
            out += c;
        else if (code < 0x20 || code == 0x7f)
            out += QLatin1Char('\\') + QString::number(code, 16) + QLatin1Char(' ');
        else
            out += QLatin1Char('\\') + c;
    }
    return out;
}

} // namespace GridHtml
