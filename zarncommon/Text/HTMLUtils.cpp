#include "HTMLUtils.h"

#include "StringUtils.h"

#include <QColor>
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
