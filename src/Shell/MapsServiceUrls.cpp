/*
 * Builds the addresses of the maps service from a host setting, encoded parameters and an optional
 * key; nothing here sends a request.
 */
#include "MapsServiceUrls.h"

#include <QSettings>
#include <QUrl>

namespace {

QString hostSetting(const char *key)
{
    return QSettings()
        .value(QStringLiteral("MapsHosts/") + QLatin1String(key), QStringLiteral("maps.googleapis.com"))
        .toString();
}

QString keyParameter(const QChar &separator, const QString &key)
{
    // An empty key gives no parameter at all. The caller picks the separator: "?" where the key is
    // the first parameter, "&" where others come before it.
    if (key.isEmpty())
        return QString();
    return separator + QStringLiteral("key=") + QString::fromLatin1(QUrl::toPercentEncoding(key));
}

} // namespace

QString geocodingAddress(const QString &typed)
{
    // " 5  Main St #3 " becomes "5+Main+St+%233". A typed "+" becomes "%2B", since a bare one
    // stands for a blank.
    QString address;
    for (const QChar &c : typed.simplified()) {
        if (c == QLatin1Char(' '))
            address += QLatin1Char('+');
        else if (c == QLatin1Char('%') || c == QLatin1Char('&') || c == QLatin1Char('#') || c == QLatin1Char('=')
                 || c == QLatin1Char('+'))
            address += QString::fromLatin1(QUrl::toPercentEncoding(QString(c)));
        else
            address += c;
    }
    return address;
}

QString geocodingUrl(const QString &address, const QString &key, const QString &lang)
{
    // The address goes in as it is: encoded a second time, its "%23" would become "%2523".
    return QStringLiteral("https://") + hostSetting("geocoding") + QStringLiteral("/maps/api/geocode/json?address=")
           + address + QStringLiteral("&sensor=true&language=") + QString::fromLatin1(QUrl::toPercentEncoding(lang))
           + keyParameter(QLatin1Char('&'), key);
}

QString mapsApiScriptUrl(bool forEditor, const QString &key)
{
    return (forEditor ? QStringLiteral("https:") : QString()) + QStringLiteral("//") + hostSetting("script")
           + QStringLiteral("/maps/api/js") + keyParameter(QLatin1Char('?'), key);
}
