/*
 * Maps language tags to texts; a locale is first turned into a tag, so both setEntry() overloads
 * write the same entries.
 */
#include "MultiLangString.h"

#include <QLocale>

namespace {

QString localeTag(const QLocale &locale)
{
    const QStringList languages = locale.uiLanguages();
    // A list of "fr", "fr-FR" gives "fr-FR", the tag that names the country too.
    if (languages.size() > 1)
        return languages.at(1);
    if (!languages.isEmpty())
        return languages.first();
    return locale.bcp47Name();
}

} // namespace

QString &MultiLangString::value(const QString &tag)
{
    return mMap[tag];
}

void MultiLangString::setEntry(const QString &tag, const QString &text)
{
    mMap.insert(tag, text);
}

void MultiLangString::setEntry(const QLocale &locale, const QString &text)
{
    setEntry(localeTag(locale), text);
}

const QMap<QString, QString> &MultiLangString::map() const
{
    return mMap;
}

