#include "HTMLUtils.h"

#include "StringUtils.h"

#include <QColor>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

namespace {

bool isPrintable(uint code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

// The code point starting at index, and how many 16-bit units it takes; a lone surrogate
// comes back as itself (and is not printable).
uint codePointAt(const QString &text, int index, int &units)
{
    const QChar c = text.at(index);
    units = 1;
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text.at(index + 1));
    }
    return c.unicode();
}

bool isAsciiLetter(uint code)
{
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}

// A no-break or ideographic space is a name character to CSS but a blank to most readers of
// text, so a name holding one is written quoted.
bool isIdentifierStart(uint code)
{
    return isAsciiLetter(code) || code == '_' || (code >= 0x80 && isPrintable(code) && !QChar::isSpace(code));
}

bool isIdentifierPart(uint code)
{
    return isIdentifierStart(code) || (code >= '0' && code <= '9') || code == '-';
}

bool isGenericFamily(const QString &family)
{
    static const QStringList generic = {
        QStringLiteral("serif"),      QStringLiteral("sans-serif"),    QStringLiteral("monospace"),
        QStringLiteral("cursive"),    QStringLiteral("fantasy"),       QStringLiteral("system-ui"),
        QStringLiteral("ui-serif"),   QStringLiteral("ui-sans-serif"), QStringLiteral("ui-monospace"),
        QStringLiteral("ui-rounded"), QStringLiteral("emoji"),         QStringLiteral("math"),
        QStringLiteral("fangsong")};
    return generic.contains(family, Qt::CaseInsensitive);
}

// One CSS identifier that a font-family value can hold bare: it names no generic family and
// no CSS-wide keyword, which a bare word would mean instead of the font.
bool isBareFamily(const QString &name)
{
    static const QStringList keywords = {QStringLiteral("inherit"), QStringLiteral("initial"),
                                         QStringLiteral("unset"),   QStringLiteral("revert"),
                                         QStringLiteral("revert-layer"), QStringLiteral("default")};
    if (name.isEmpty() || isGenericFamily(name) || keywords.contains(name, Qt::CaseInsensitive))
        return false;
    int index = name.at(0) == QLatin1Char('-') ? 1 : 0;
    int units = 1;
    if (index >= name.size() || !isIdentifierStart(codePointAt(name, index, units)))
        return false;
    for (index += units; index < name.size(); index += units) {
        if (!isIdentifierPart(codePointAt(name, index, units)))
            return false;
    }
    return true;
}

// Blanks as CSS reads them; other spaces are characters of a name.
bool isCssBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
           || c == QLatin1Char('\f');
}

QString cssTrimmed(const QString &text)
{
    int from = 0;
    int to = text.size();
    while (from < to && isCssBlank(text.at(from)))
        ++from;
    while (to > from && isCssBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

// The text with CSS blanks taken off its ends and each run of them inside made one space.
QString cssSimplified(QStringView text)
{
    QString out;
    bool blank = false;
    for (const QChar c : text) {
        if (isCssBlank(c)) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out;
}

bool isHexDigit(QChar c)
{
    return c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The text of a quoted CSS string starting at a quote; false when the string does not close.
// The escapes are read back, so that a list written before is written again alike.
bool readCssString(const QString &text, int &index, QString &value)
{
    const QChar quote = text.at(index);
    value.clear();
    for (++index; index < text.size(); ++index) {
        const QChar c = text.at(index);
        if (c == quote) {
            ++index;
            return true;
        }
        if (c != QLatin1Char('\\')) {
            value += c;
            continue;
        }
        if (++index >= text.size())
            return false;
        if (text.at(index) == QLatin1Char('\n'))
            continue;
        if (!isHexDigit(text.at(index))) {
            value += text.at(index);
            continue;
        }
        int end = index;
        while (end < text.size() && end - index < 6 && isHexDigit(text.at(end)))
            ++end;
        const uint code = text.mid(index, end - index).toUInt(nullptr, 16);
        const bool valid = code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        value += valid ? QString::fromUcs4(&code, 1) : QString(QChar(0xFFFD));
        // One blank ends the escape and is part of it; a blank after it is text.
        if (end + 1 < text.size() && text.at(end) == QLatin1Char('\r') && text.at(end + 1) == QLatin1Char('\n'))
            end += 2;
        else if (end < text.size() && isCssBlank(text.at(end)))
            ++end;
        index = end - 1;
    }
    return false;
}

// One family of a font-family list from index on: a quoted one with its escapes read, anything
// else up to the next comma, however it is spelt (a font box stores names bare), with its CSS
// blanks made single. index then stands one past the comma, or past the end of the text;
// empty for an empty family.
QString readFontFamily(const QString &families, int &index, bool *quoted = nullptr)
{
    while (index < families.size() && isCssBlank(families.at(index)))
        ++index;
    if (quoted)
        *quoted = false;
    if (index >= families.size()) {
        index = families.size() + 1;
        return QString();
    }
    const QChar first = families.at(index);
    if (first == QLatin1Char('\'') || first == QLatin1Char('"')) {
        int end = index;
        QString value;
        if (readCssString(families, end, value)) {
            while (end < families.size() && isCssBlank(families.at(end)))
                ++end;
            if (end >= families.size() || families.at(end) == QLatin1Char(',')) {
                index = end + 1;
                if (quoted)
                    *quoted = true;
                return cssTrimmed(value);
            }
        }
    }
    int comma = families.indexOf(QLatin1Char(','), index);
    if (comma < 0)
        comma = families.size();
    const QString family = cssSimplified(QStringView(families).mid(index, comma - index));
    index = comma + 1;
    return family;
}

QString unicodeEscape(ushort unit)
{
    return QStringLiteral("\\u") + QString::number(unit, 16).rightJustified(4, QLatin1Char('0'));
}

QString numericReference(ushort unit)
{
    return QStringLiteral("&#") + QString::number(unit) + QLatin1Char(';');
}

QString percentEncoded(const QString &character)
{
    QString out;
    for (const char byte : character.toUtf8())
        out += QLatin1Char('%') + QString::number(quint8(byte), 16).rightJustified(2, QLatin1Char('0'));
    return out;
}

QString metaTag(const QString &attribute, const QString &name, const QString &content)
{
    return QStringLiteral("<meta %1=\"%2\" content=\"%3\"/>")
        .arg(attribute, name, HTMLUtils::textWithoutHtmlTags(content, false));
}

} // namespace

QString HTMLUtils::base64ForImageTagSource(const QByteArray &bytes)
{
    return QStringLiteral("data:image;base64,%1").arg(QString::fromLatin1(bytes.toBase64()));
}

QString HTMLUtils::base64ForSvgImageTagSource(const QByteArray &bytes)
{
    return QStringLiteral("data:image/svg+xml;base64,%1").arg(QString::fromLatin1(bytes.toBase64()));
}

bool HTMLUtils::codeCharMustBeEncoded(int code)
{
    return code > 125 || code == '"' || code == '&' || code == '<' || code == '>';
}

QString HTMLUtils::colorToCss(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name();
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF(), 'g', 6));
}

QString HTMLUtils::cssFontFamilyName(const QString &name)
{
    // Only what CSS takes for blanks is trimmed: a name may end in a no-break space.
    const QString family = cssTrimmed(name);
    if (isBareFamily(family))
        return family;
    QString out = QStringLiteral("'");
    int units = 1;
    for (int i = 0; i < family.size(); i += units) {
        uint code = codePointAt(family, i, units);
        // Besides what ends the string, what markup or a reader of rules would take for its own.
        static const QString escaped = QStringLiteral("'\"\\<>&{};:,/*");
        const bool special = code < 0x80 && escaped.contains(QChar(ushort(code)));
        if (!special && code >= 0x20 && code != 0x7F && (code < 0x80 || isPrintable(code))) {
            out += family.mid(i, units);
            continue;
        }
        // A NUL or a lone surrogate cannot be written: CSS reads them as the replacement character.
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        out += QLatin1Char('\\') + QString::number(code, 16) + QLatin1Char(' ');
    }
    return out + QLatin1Char('\'');
}

QString HTMLUtils::cssFontFamilyList(const QString &families)
{
    QStringList written;
    int index = 0;
    while (index < families.size()) {
        bool quoted = false;
        const QString family = readFontFamily(families, index, &quoted);
        if (family.isEmpty())
            continue;
        written << (!quoted && isGenericFamily(family) ? family : cssFontFamilyName(family));
    }
    return written.join(QStringLiteral(", "));
}

QStringList HTMLUtils::cssFontFamilies(const QString &families)
{
    QStringList read;
    int index = 0;
    while (index < families.size()) {
        const QString family = readFontFamily(families, index);
        if (!family.isEmpty())
            read << family;
    }
    return read;
}

QString HTMLUtils::cssFirstFontFamily(const QString &families, int *end)
{
    int index = 0;
    const QString family = readFontFamily(families, index);
    if (end)
        *end = index - 1;
    return family;
}

bool HTMLUtils::isCssFontFamilyName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    int units = 1;
    for (int i = 0; i < name.size(); i += units) {
        const uint code = codePointAt(name, i, units);
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

QString HTMLUtils::decodeFromHtmlText(const QString &text)
{
    const int size = text.size();
    QString out;
    out.reserve(size);
    int i = 0;
    while (i < size) {
        if (text.at(i) != QLatin1Char('&') || i >= size - 3) {
            out += text.at(i++);
            continue;
        }
        if (text.at(i + 1) == QLatin1Char('#')) {
            int j = i + 2;
            uint code = 0;
            while (j < size && text.at(j) >= QLatin1Char('0') && text.at(j) <= QLatin1Char('9')) {
                // Saturates: anything past the last code point is no character anyway.
                if (code <= 0x10FFFF)
                    code = code * 10 + uint(text.at(j).unicode() - '0');
                ++j;
            }
            if (code <= 0xFFFF)
                out += QChar(ushort(code));
            else if (code <= 0x10FFFF)
                out += QString::fromUcs4(&code, 1);
            else
                out += QChar(QChar::ReplacementCharacter);
            if (j < size) {
                if (text.at(j) != QLatin1Char(';'))
                    out += text.at(j);
                ++j;
            }
            i = j;
            continue;
        }
        if (text.midRef(i + 1, 5) == QLatin1String("nbsp;")) {
            out += QLatin1Char(' ');
            i += 6;
            continue;
        }
        out += text.at(i);
        out += text.at(i + 1);
        i += 2;
    }
    return out;
}

QString HTMLUtils::encodeSrcUrl(const QString &text)
{
    return QUrl(text, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
}

QString HTMLUtils::encodeSrcUrlWithFullyAmpersands(const QString &text)
{
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return text;

    static const QString kept = QStringLiteral("_-/.#?=");
    const QString name = text.left(dot);
    QString out;
    out.reserve(text.size() * 2);
    for (int i = 0; i < name.size();) {
        int units = 1;
        const uint code = codePointAt(name, i, units);
        const QString character = name.mid(i, units);
        i += units;
        if (QChar::isLetterOrNumber(code) || (code < 0x80 && kept.contains(QChar(code))))
            out += character;
        else
            out += percentEncoded(character);
    }
    return out + text.mid(dot);
}

QString HTMLUtils::encodeToJavascriptText(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (int i = 0; i < text.size();) {
        int units = 1;
        const uint code = codePointAt(text, i, units);
        const int start = i;
        i += units;
        if (code == '\n') {
            out += QStringLiteral("\\n");
            continue;
        }
        if (!isPrintable(code))
            continue;
        // "<" is escaped so that neither "</script>" nor "<!--" can end or confuse an inline
        // script; U+2028 and U+2029 end a line in older engines and fall under the rule below.
        const bool plain = code >= 31 && code <= 126 && code != '"' && code != '\'' && code != '\\'
                           && code != '<';
        if (plain) {
            out += QChar(code);
            continue;
        }
        for (int u = start; u < i; ++u)
            out += unicodeEscape(text.at(u).unicode());
    }
    return out;
}

QString HTMLUtils::formatCompliantFolder(const QString &text)
{
    return formatCompliantcssId(text);
}

QString HTMLUtils::formatCompliantcssClassName(const QString &text)
{
    QString out = text.trimmed();
    out.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return out.replace(QLatin1Char('_'), QLatin1Char('-'));
}

QString HTMLUtils::formatCompliantcssId(const QString &text)
{
    QString out = text.trimmed();
    out.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return out.replace(QLatin1Char('-'), QLatin1Char('_'));
}

QString HTMLUtils::formatHtmlMetaHttpEqui(const QString &name, const QString &content)
{
    return metaTag(QStringLiteral("http-equiv"), name, content);
}

QString HTMLUtils::formatHtmlMetaName(const QString &name, const QString &content)
{
    return metaTag(QStringLiteral("name"), name, content);
}

QString HTMLUtils::formatHtmlToPlainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString HTMLUtils::formatedLocalFile(const QString &path)
{
    // Absolute paths start with "/" here: "file:///" already holds it.
    return QStringLiteral("file:///") + (path.startsWith(QLatin1Char('/')) ? path.mid(1) : path);
}

QString HTMLUtils::generateUUID()
{
    return formatCompliantcssId(StringUtils::generateUUID());
}

QString &HTMLUtils::htmlBRreplace(QString &text)
{
    return text.replace(QLatin1String("\n"), QLatin1String("<br>"));
}

QString HTMLUtils::textWithoutHtmlTags(const QString &text, bool spacesAsNoBreak)
{
    QString out;
    out.reserve(text.size() * 2);
    for (int i = 0; i < text.size();) {
        int units = 1;
        const uint code = codePointAt(text, i, units);
        const int start = i;
        i += units;
        if (code == '\n') {
            out += QStringLiteral("&#10;");
        } else if (code == ' ' && spacesAsNoBreak) {
            out += QStringLiteral("&nbsp;");
        } else if (code == '"' || code == '&' || code == '<' || code == '>') {
            out += numericReference(ushort(code));
        } else if (isPrintable(code)) {
            out += text.midRef(start, units);
        }
    }
    return out;
}

QString HTMLUtils::tiniestInlineGifImage()
{
    return QStringLiteral("data:image/gif;base64,R0lGODlhAQABAAAAACH5BAEKAAEALAAAAAABAAEAAAICTAEAOw==");
}
