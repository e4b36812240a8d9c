/*
 * Names a language in its own tongue through QLocale, falling back to Qt's English name when the
 * locale data has no native one.
 */
#include "LocalizationHelpers.h"

#include "zarncommon/Text/StringUtils.h"

#include <QLocale>

QString LocalizationHelpers::labelLanguage(const QString &code, bool withCode)
{
    const QLocale locale(code);
    QString name = locale.nativeLanguageName();
    if (name.isEmpty())
        name = QLocale::languageToString(locale.language());
    name = StringUtils::capitalize(name);
    if (withCode)
        name += QStringLiteral(" (") + code + QLatin1Char(')');
    return name;
}
