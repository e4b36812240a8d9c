#include "LangChooserDialog.h"

#include "CountryChooserDialog.h"

QString LangChooserDialog::pixmapFlagFromLang(const QString &lang)
{
    const QStringList flags = searchBestFlagForLanguage(lang);
    if (flags.isEmpty())
        return QString();
    return CountryChooserDialog::pixmapFlag(flags.first());
}

QStringList LangChooserDialog::searchBestFlagForLanguage(const QString &lang)
{
    return searchBestFlagForLanguage(lang, QLocale(lang));
}

QStringList LangChooserDialog::searchBestFlagForLanguage(const QString &lang, const QLocale &locale)
{
    const QLatin1Char separator('_');
    QString language;
    QString country;
    QString explicitCountry;
    if (lang.contains(separator)) {
        language = lang.section(separator, 0, 0).toLower();
        country = lang.section(separator, 1).toLower();
        explicitCountry = country;
    } else {
        const QString name = locale.name();
        language = name.section(separator, 0, 0).toLower();
        if (name.contains(separator))
            country = name.section(separator, 1).toLower();
    }

    if (explicitCountry == QLatin1String("gb") || explicitCountry == QLatin1String("fr")
        || explicitCountry == QLatin1String("us"))
        return {explicitCountry};
    if (lang == QLatin1String("fr_CA"))
        return {QStringLiteral("qc"), QStringLiteral("fr")};
    if (language == QLatin1String("en"))
        return {QStringLiteral("us"), QStringLiteral("gb")};
    if (language == QLatin1String("fr"))
        return {QStringLiteral("fr"), QStringLiteral("qc")};
    return {country};
}
