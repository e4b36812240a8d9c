#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QString>

// Folders of the resources delivered with the program, under its data folder
// (ApplicationUtils::pathDatas).
class SITELUNE_EXPORT AppBundledResourceMgr : public QObject
{
    Q_OBJECT
public:
    enum ResourceKind {
        DataRoot = 0,
        Docs = 1,
        Version = 2,
        PageTemplates = 3,
        ProjectTemplates = 4,
        Help = 5,
        WebResources = 6,
        // Copied into every generated site and used by the editor's page rendering.
        WebResourcesAll = 7,
        // Added to the generated site of a preview run only.
        WebResourcesPreview = 8,
        WebFonts = 10
    };

    // The one object, created before main() without a parent.
    static AppBundledResourceMgr *instance();

    // Ends with "/"; empty for a kind outside ResourceKind.
    QString path(int kind) const;

private:
    AppBundledResourceMgr() = default;
    friend struct AppBundledResourceMgrHolder;
};

// Addresses of the Google APIs that generated pages and the editor use. Without the scheme an
// address starts with "//" and takes the scheme of the page that holds it.
SITELUNE_EXPORT QString googleApiScheme(bool withScheme);
SITELUNE_EXPORT QString googleFontsApiBase(bool withScheme);
SITELUNE_EXPORT QString googleMapsApiBase(bool withScheme);
// "/maps/api/js" on the maps host, with "?key=" and the key when there is one.
SITELUNE_EXPORT QString googleMapsJsUrl(bool withScheme, const QString &key);
// The geocoding query of an address, over https; each value is percent-encoded, so an
// address holding "&", "#" or "?" stays one value.
SITELUNE_EXPORT QString googleGeocodeUrl(const QString &address, const QString &language, const QString &key);
