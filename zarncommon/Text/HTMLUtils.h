#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QByteArray>
#include <QString>

class QColor;

// Turns model values into text that is safe where it lands in a generated site.
class ZARNCOMMON_EXPORT HTMLUtils
{
public:
    static QString base64ForImageTagSource(const QByteArray &bytes);
    static QString base64ForSvgImageTagSource(const QByteArray &bytes);
    static bool codeCharMustBeEncoded(int code);
    static QString colorToCss(const QColor &color);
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
