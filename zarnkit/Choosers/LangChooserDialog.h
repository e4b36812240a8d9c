#pragma once

#include "zarnkit_global.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// Flag lookups for language codes.
class ZARNKIT_EXPORT LangChooserDialog
{
public:
    // Resource path of the large flag of the language, or empty when no flag suits it.
    static QString pixmapFlagFromLang(const QString &lang);
    // Flag codes that suit the language code, best first.
    static QStringList searchBestFlagForLanguage(const QString &lang);
    // The same; without a country in the code, the locale's name gives it.
    static QStringList searchBestFlagForLanguage(const QString &lang, const QLocale &locale);
};
