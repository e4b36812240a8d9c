#pragma once

#include "src/sitelune_global.h"

#include <QString>

// Addresses of the reCAPTCHA service that generated pages and form handlers call. The paths
// are the service's; only the origin can change, so that tests point the site at a local
// stand-in.
class SITELUNE_EXPORT RecaptchaService
{
public:
    RecaptchaService() = delete;

    // Scheme, host and port without a trailing "/"; the service's https address by default.
    static QString origin();
    // Set before a generation starts: runs read it from their own thread. An empty origin
    // restores the default.
    static void setOrigin(const QString &origin);

    // The API script, rendered explicitly by the form script.
    static QString scriptUrl();
    // The endpoint that checks a visitor's answer.
    static QString verificationUrl();
    // Where the user registers a site and gets its keys; shown in the form editor.
    static QString adminUrl();
};
