/*
 * Holds the program's identity in static fields and derives names, keys and web addresses from it.
 * The setters have to run first; initStartupVars() then copies the values into Qt's application
 * settings, and refuses while the code is undefined. The getters and address builders read the
 * fields at call time and so follow a later change, whereas Qt's copy needs another
 * initStartupVars() call.
 */
#include "CoreApplicationUtils.h"

#include "zarncommon/Localisation/LocalisationTools.h"

#include <QGuiApplication>
#include <QDebug>
#include <QIcon>
#include <QUrl>

// Starts equal to CodeUndefined, which is how initStartupVars() notices that the code was not set.
int CoreApplicationUtils::mCodeApplication = 0;
QString CoreApplicationUtils::mApplicationCompanyName;
QString CoreApplicationUtils::mApplicationName;
QString CoreApplicationUtils::mApplicationVersion;
QString CoreApplicationUtils::mApplicationRevision;

namespace {
const char *const DOCUMENTATION_HOST = "https://www.zarnovia.com";
const char *const PRODUCT_WEBSITE_HOST = "https://www.zarnovia.com";
const char *const TRANSLATION_SERVICE_HOST = "https://translate.google.com";
// %1 receives the percent-encoded page address. The language pair is fixed: from French into
// English.
const char *const TRANSLATION_SERVICE = "/translate?hl=en&sl=fr&tl=en&u=%1";
const char *const GOOGLE_FONTS_API_HOST = "fonts.googleapis.com";
const char *const GOOGLE_MAPS_API_HOST = "maps.googleapis.com";
} // namespace

CoreApplicationUtils::CoreApplicationUtils(QObject *parent)
    : QObject(parent)
{
}

void CoreApplicationUtils::setApplicationCode(int code) { mCodeApplication = code; }
void CoreApplicationUtils::setApplicationCompanyName(const QString &name) { mApplicationCompanyName = name; }
void CoreApplicationUtils::setApplicationName(const QString &name) { mApplicationName = name; }
void CoreApplicationUtils::setApplicationVersion(const QString &version) { mApplicationVersion = version; }
void CoreApplicationUtils::setApplicationRevision(const QString &revision) { mApplicationRevision = revision; }

int CoreApplicationUtils::applicationCode() { return mCodeApplication; }
QString CoreApplicationUtils::applicationCompanyName() { return mApplicationCompanyName; }
QString CoreApplicationUtils::applicationName() { return mApplicationName; }
QString CoreApplicationUtils::applicationVersion() { return mApplicationVersion; }
QString CoreApplicationUtils::applicationRevision() { return mApplicationRevision; }

QString CoreApplicationUtils::applicationKey()
{
    return applicationKeyToString(mCodeApplication);
}

QString CoreApplicationUtils::applicationKeyToString(int code)
{
    if (code == CodeSitelune)
        return QStringLiteral("slrc");
    // Unknown codes give this visible text, not an empty string, so an isEmpty() test does not
    // detect them.
    return QStringLiteral("undefined key");
}

QString CoreApplicationUtils::applicationShortName()
{
    if (mCodeApplication == CodeSitelune)
        return QStringLiteral("Slrc");
    return QStringLiteral("undefined key");
}

QString CoreApplicationUtils::applicationGuiName()
{
    // Other codes fall back to the name that was set, unlike the key and the short name.
    if (mCodeApplication == CodeSitelune)
        return QStringLiteral("Sitelune");
    return applicationName();
}

QString CoreApplicationUtils::iconApplication()
{
    return QStringLiteral(":/app-icons/icon.png");
}

bool CoreApplicationUtils::initStartupVars()
{
    // Tested before anything is written, so a refused call leaves Qt's values as they were.
    if (mCodeApplication == CodeUndefined) {
        qDebug() << "initStartupVars FAILED ! initCoreApplication must be called in main !!!!";
        return false;
    }
    QCoreApplication::setOrganizationName(mApplicationCompanyName);
    // The domain is derived from the company name: "My Firm" becomes "myfirm.com".
    QCoreApplication::setOrganizationDomain(mApplicationCompanyName.toLower().remove(QLatin1Char(' '))
                                            + QStringLiteral(".com"));
    QCoreApplication::setApplicationName(mApplicationName);
    QCoreApplication::setApplicationVersion(mApplicationVersion);
    // The window icon belongs to GUI applications. The cast gives null for a console program, or
    // when no application object exists yet, and the icon is then skipped.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setWindowIcon(QIcon(iconApplication()));
    return true;
}

QString CoreApplicationUtils::urlDocumentation(bool translated)
{
    QString url;
    // Only this code has a documentation page; for others the address stays empty.
    if (mCodeApplication == CodeSitelune)
        url = hostDocumentation() + QStringLiteral("/documentations/SL_RC/index.html");
    if (translated)
        url = hostTranslationService()
            + QString::fromLatin1(TRANSLATION_SERVICE).arg(QString::fromLatin1(QUrl::toPercentEncoding(url)));
    return url;
}

QString CoreApplicationUtils::urlDocumentationAutoTranslated()
{
    // A French interface opens the page directly. Every other language goes through the
    // translation service, which produces English whatever the interface language is.
    return urlDocumentation(!LocalisationTools::currentLanguageMatch(QStringLiteral("fr")));
}

QString CoreApplicationUtils::hostDocumentation()
{
    return QLatin1String(DOCUMENTATION_HOST);
}

QString CoreApplicationUtils::hostProductWebsite()
{
    return QLatin1String(PRODUCT_WEBSITE_HOST);
}

QString CoreApplicationUtils::hostTranslationService()
{
    return QLatin1String(TRANSLATION_SERVICE_HOST);
}

QString CoreApplicationUtils::hostGoogleFontsApi()
{
    return QLatin1String(GOOGLE_FONTS_API_HOST);
}

QString CoreApplicationUtils::hostGoogleMapsApi()
{
    return QLatin1String(GOOGLE_MAPS_API_HOST);
}

void CoreApplicationUtils::fixOSXDialogFocusBug()
{
    // Nothing to work around on this platform.
}
