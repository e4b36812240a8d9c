#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QObject>
#include <QString>

// Identity of the running application, set by main() before the application object exists.
class ZARNCOMMON_EXPORT CoreApplicationUtils : public QObject
{
    Q_OBJECT
public:
    enum CodeApplication {
        CodeUndefined = 0,
        CodeSitelune = 1
    };

    explicit CoreApplicationUtils(QObject *parent = nullptr);

    static void setApplicationCode(int code);
    static void setApplicationCompanyName(const QString &name);
    static void setApplicationName(const QString &name);
    static void setApplicationVersion(const QString &version);
    static void setApplicationRevision(const QString &revision);

    static int applicationCode();
    static QString applicationCompanyName();
    static QString applicationName();
    static QString applicationVersion();
    static QString applicationRevision();

    static QString applicationKey();
    static QString applicationKeyToString(int code);
    static QString applicationShortName();
    static QString applicationGuiName();
    static QString iconApplication();

    // Pushes the identity into the application object; false when main() did not set it.
    static bool initStartupVars();
    static QString urlDocumentation(bool translated);
    static QString urlDocumentationAutoTranslated();

    // Hosts of the outside sites the program links to, each with its scheme where it has one
    // and without a trailing "/": the maker's documentation, the product site (its contact
    // pages), the page-translation service, and the two Google APIs (host names only, the
    // callers choose the scheme).
    static QString hostDocumentation();
    static QString hostProductWebsite();
    static QString hostTranslationService();
    static QString hostGoogleFontsApi();
    static QString hostGoogleMapsApi();
    static void fixOSXDialogFocusBug();

private:
    static int mCodeApplication;
    static QString mApplicationCompanyName;
    static QString mApplicationName;
    static QString mApplicationVersion;
    static QString mApplicationRevision;
};
