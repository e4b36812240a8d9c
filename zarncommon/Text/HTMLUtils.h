#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QColor;

// Turns model values into text that is safe where it lands in a generated site.
class ZARNCOMMON_EXPORT HTMLUtils
{
public:
    static QString base64ForImageTagSource(const QByteArray &bytes);
    static QString base64ForSvgImageTagSource(const QByteArray &bytes);
    static bool codeCharMustBeEncoded(int code);
    static QString colorToCss(const QColor &color);
    // A font family name as a CSS font-family value: bare when it is one identifier that names
    // no keyword, else a quoted CSS string in which quotes, backslashes, control characters
    // and < > & { } ; : , / * are escaped, so that it stays one family in a style sheet, a
    // style element and a style attribute, and in the page sheets' own rule reader. Every
    // writer of a family name goes through it.
    static QString cssFontFamilyName(const QString &name);
    // A family list as a font box stores it ("Open Sans, Arial, sans-serif"), each family
    // written by cssFontFamilyName; a generic family stays bare. Empty for an empty list.
    static QString cssFontFamilyList(const QString &families);
    // The families of a font-family value as CSS reads them, whichever way they were written: a
    // quoted family with its escapes read, a bare one as it is spelt with its blanks made single.
    // Empty families are left out.
    static QStringList cssFontFamilies(const QString &families);
    // The first family as cssFontFamilies() reads it (empty when the list starts with a comma),
    // and in end where its text ends: at the comma after it, or at the end of the list.
    static QString cssFirstFontFamily(const QString &families, int *end = nullptr);
    // False for a name that cssFontFamilyName cannot give back as it is: a blank one, or one
    // holding a NUL or a lone surrogate.
    static bool isCssFontFamilyName(const QString &name);
    static QString decodeFromHtmlText(const QString &text);
    static QString encodeSrcUrl(const QString &text);
    static QString encodeSrcUrlWithFullyAmpersands(const QString &text);
    // Content of a JavaScript string literal, safe inside an inline <script> element too.
    static QString encodeToJavascriptText(const QString &text);
    static QString formatCompliantFolder(const QString &text);
    static QString formatCompliantcssClassName(const QString &text);
    static QString formatCompliantcssId(const QString &text);
    static QString formatHtmlMetaHttpEqui(const QString &name, const QString &content);
    static QString formatHtmlMetaName(const QString &name, const QString &content);
    static QString formatHtmlToPlainText(const QString &html);
    static QString formatedLocalFile(const QString &path);
    static QString generateUUID();
    static QString &htmlBRreplace(QString &text);
    // Plain text made safe inside HTML text and attribute values.
    static QString textWithoutHtmlTags(const QString &text, bool spacesAsNoBreak = false);
    static QString tiniestInlineGifImage();
};
