/*
 * Builds the service addresses from one process-wide origin that setOrigin() can replace;
 * adminUrl() alone ignores that setting.
 */
#include "RecaptchaService.h"

namespace {

QString defaultOrigin()
{
    return QStringLiteral("https://www.google.com");
}

QString &currentOrigin()
{
    static QString origin = defaultOrigin();
    return origin;
}

} // namespace

QString RecaptchaService::origin()
{
    return currentOrigin();
}

void RecaptchaService::setOrigin(const QString &origin)
{
    QString cleaned = origin.trimmed();
    // The paths appended later begin with a slash, so trailing ones are cut: "host//" becomes
    // "host", and a lone "/" becomes empty and restores the default.
    while (cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    currentOrigin() = cleaned.isEmpty() ? defaultOrigin() : cleaned;
}

QString RecaptchaService::scriptUrl()
{
    return origin() + QStringLiteral("/recaptcha/api.js?render=explicit");
}

QString RecaptchaService::verificationUrl()
{
    return origin() + QStringLiteral("/recaptcha/api/siteverify");
}

QString RecaptchaService::adminUrl()
{
    return QStringLiteral("https://www.google.com/recaptcha/admin");
}
