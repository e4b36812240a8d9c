/*
 * Maps resource kinds to folders and builds the Google API addresses. Folder paths are joined
 * afresh on each call and not checked for existence; they rely on the data path ending with "/".
 * The address functions build on one another, from scheme to host base to script URL, while the
 * geocoding query is assembled separately through QUrl.
 */
#include "AppBundledResourceMgr.h"

#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QUrl>
#include <QUrlQuery>

// Named as a friend by the manager, whose constructor is private. It stays outside the unnamed
// namespace, where it would be a different type without that access.
struct AppBundledResourceMgrHolder
{
    AppBundledResourceMgr manager;
};

namespace {
AppBundledResourceMgrHolder holder;
}

AppBundledResourceMgr *AppBundledResourceMgr::instance()
{
    return &holder.manager;
}

QString AppBundledResourceMgr::path(int kind) const
{
    switch (kind) {
    case DataRoot:
        return ApplicationUtils::pathDatas();
    case Docs:
        return ApplicationUtils::pathDatas() + QStringLiteral("docs/");
    case Version:
        return ApplicationUtils::pathDatas() + QStringLiteral("version/");
    case PageTemplates:
        return ApplicationUtils::pathDatas() + QStringLiteral("templates/pages/");
    case ProjectTemplates:
        return ApplicationUtils::pathDatas() + QStringLiteral("templates/projects/");
    case Help:
        return ApplicationUtils::pathDatas() + QStringLiteral("help/");
    case WebResources:
        return ApplicationUtils::pathDatas() + QStringLiteral("web_resources/");
    case WebResourcesAll:
        return path(WebResources) + QStringLiteral("all/");
    case WebResourcesPreview:
        return path(WebResources) + QStringLiteral("preview/");
    case WebFonts:
        return ApplicationUtils::pathDatas() + QStringLiteral("webfonts/");
    // Reached by 9 too, which has no enumerator.
    default:
        return QString();
    }
}

QString googleApiScheme(bool withScheme)
{
    // Generated pages load the maps script and the font style sheets from these addresses:
    // never over plain HTTP.
    return withScheme ? QStringLiteral("https:") : QString();
}

QString googleFontsApiBase(bool withScheme)
{
    return googleApiScheme(withScheme) + QStringLiteral("//") + CoreApplicationUtils::hostGoogleFontsApi();
}

QString googleMapsApiBase(bool withScheme)
{
    return googleApiScheme(withScheme) + QStringLiteral("//") + CoreApplicationUtils::hostGoogleMapsApi();
}

QString googleMapsJsUrl(bool withScheme, const QString &key)
{
    QString url = googleMapsApiBase(withScheme) + QStringLiteral("/maps/api/js");
    // Encoded so that the key stays one value: "a&b" gives "?key=a%26b". The encoded bytes are
    // plain ASCII, so fromLatin1() loses nothing.
    if (!key.isEmpty())
        url += QStringLiteral("?key=") + QString::fromLatin1(QUrl::toPercentEncoding(key));
    return url;
}

QString googleGeocodeUrl(const QString &address, const QString &language, const QString &key)
{
    // QUrlQuery leaves "&", "#", "+" and "=" of a value as they are: encode each value whole.
    const auto encoded = [](const QString &value) {
        // Non-ASCII text is encoded as its UTF-8 bytes: "é" becomes "%C3%A9".
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("address"), encoded(address));
    query.addQueryItem(QStringLiteral("sensor"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("language"), encoded(language));
    // Without a key the parameter is left out rather than sent empty.
    if (!key.isEmpty())
        query.addQueryItem(QStringLiteral("key"), encoded(key));
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(CoreApplicationUtils::hostGoogleMapsApi());
    url.setPath(QStringLiteral("/maps/api/geocode/json"));
    url.setQuery(query);
    // FullyEncoded keeps the escapes made above; the default form would turn "%20" back into a
    // space.
    return url.toString(QUrl::FullyEncoded);
}
