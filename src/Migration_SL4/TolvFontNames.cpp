/*
 * Turns a percent-encoded font name into a CSS font-family value. The name is decoded first, then
 * its style words set the caller's flags, and only then are unsafe characters and those words
 * removed. Reading a weight from a variant is separate work that shares no state with this.
 */
#include "TolvFontNames.h"

#include "zarncommon/Text/HTMLUtils.h"

#include <QByteArray>
#include <QRegularExpression>

QString removeFontStyleWords(const QString &name)
{
    static const char *const words[] = {" Bold", " Italic", " SemiBold", "-Regular", " Regular", " Bold", " Italic"};
    QString result = name;
    for (const char *word : words)
        result.remove(QLatin1String(word), Qt::CaseInsensitive);
    // The leading blank is required, so " 10.5" goes from "Arial 10.5" while a digit joined to a
    // word stays.
    static const QRegularExpression sizes(QStringLiteral(" [0-9]+[\\.0-9]*"));
    result.remove(sizes);
    return result;
}

int fontWeightOf(const QString &variant)
{
    QString digits;
    for (const QChar c : variant) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    // An empty string converts to 0, which is how a variant without digits gets its result.
    return digits.toInt();
}

QString decodeFontName(const QString &name, bool *bold, bool *italic)
{
    // Decoding has to come first: "Arial%20Bold" holds " Bold" only once "%20" is a blank, and an
    // encoded quote must be a real one for the removal below to catch it.
    QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(name.toUtf8()));
    if (bold && (decoded.contains(QLatin1String(" Bold"), Qt::CaseInsensitive)
                 || decoded.contains(QLatin1String(" SemiBold"), Qt::CaseInsensitive)))
        *bold = true;
    if (italic && decoded.contains(QLatin1String(" Italic")))
        *italic = true;
    static const QRegularExpression unsafe(QStringLiteral("[\"'\\\\;<>]"));
    decoded.remove(unsafe);
    return removeFontStyleWords(decoded);
}

QString cssFontFamily(const QString &name, bool *bold, bool *italic)
{
    const QString family = decodeFontName(name, bold, italic);
    if (family.contains(QLatin1Char(' '))) {
        QString joined = family;
        joined.remove(QRegularExpression(QStringLiteral("\\s")));
        return HTMLUtils::cssFontFamilyName(family) + QStringLiteral(", ") + HTMLUtils::cssFontFamilyName(joined);
    }
    return HTMLUtils::cssFontFamilyName(family);
}
