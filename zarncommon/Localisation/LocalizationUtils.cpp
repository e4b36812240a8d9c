/*
 * Gives the system's language as a lower-case code, such as "fr_fr", and turns language codes into
 * names to display.
 */
#include "LocalizationUtils.h"

#include <QLocale>

QString LocalizationUtils::currentSystemLangCode()
{
    const QString name = QLocale::system().name().toLower();
    return name.isEmpty() ? QStringLiteral("en") : name;
}

QString LocalizationUtils::isoLangCodeToString(const QString &code)
{
    const QLocale locale(code);
    // A bare "fr" gives the English name "French"; "fr_FR" gives the language's name in that
    // language itself.
    if (!code.contains(QLatin1Char('_')))
        return QLocale::languageToString(locale.language());
    return locale.nativeLanguageName();
}
