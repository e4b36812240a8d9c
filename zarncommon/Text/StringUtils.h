#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Text helpers used by every deliverable.
class ZARNCOMMON_EXPORT StringUtils
{
public:
    static QString byteArrayToString(const QByteArray &bytes, int base);
    static QString capitalize(const QString &text);
    // False when a compared component does not start with a digit; result is 1, 0 or -1.
    // Only a's components are compared; one missing from b counts as 0.
    static bool compareVersion(const QString &a, const QString &b, int &result);
    static QString endl();
    static QString escapeQuotes(const QString &text);
    // The template with each occurrence of a key of values (the whole placeholder, such as
    // "{{NAME}}") replaced by its value, in one pass from left to right: an inserted value is
    // never read again, so a value holding placeholders keeps them as they are. Where keys
    // overlap the longest wins; text matching no key stays.
    static QString fillTemplate(const QString &text, const QHash<QString, QString> &values);
    static QString findNoExistantName(const QStringList &existing, const QString &base,
                                      const QString &pattern, const QString &extension);
    static QString formatDurationFromMSec(quint64 ms);
    static QString formatDurationFromSec(quint64 seconds);
    static QString formatRealForInput(double value, int decimals);
    static QString generateUUID();
    // Never repeats within a process.
    static QString generateUniqueId(const void *pointer);
    static QString getRandomString(int length);
    static QByteArray hexaStringToByteArray(const QString &text, int base);
    static QString joinWithSlashes(const QStringList &list);
    static QString normalizeTextForSearch(const QString &text);
    static QString removeAccents(const QString &text);
    static void removeLastChar(QString &text);
    static QString &replaceFirstOccurrence(QString &text, const QString &before, const QString &after);
    static QString &replaceFirstOccurrence(QString &text, const QRegularExpression &expression,
                                           const QString &captureName, const QString &after);
    static QString richTextToBold(const QString &text);
    static QStringList splitTextForSearch(const QString &text);
    static QString stringLoremIpsum();
    static QString systemMainFamily();
    // The text as an XML 1.0 document can hold it, for every writer and every field a user
    // types or pastes into: the C0 controls other than tab, line feed and carriage return,
    // U+FFFE, U+FFFF and lone surrogates are left out, and the two that separate words in
    // pasted text (vertical tab, form feed) become a space. A text without any comes back as
    // it is, without a copy.
    static QString xmlCharactersOnly(const QString &text);
    // Whether an XML 1.0 document can hold the character.
    static bool isXmlCharacter(char32_t code);
};
