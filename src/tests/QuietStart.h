#pragma once

// The program's start as the window tests need it, reaching no server of the maker: the
// interface messages loaded and the web-font catalogue fetched a moment ago.

#include "src/Core/Settings/AppSettings.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GoogleFontRetriever.h"
#include "testsupport/TestSupport.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QDateTime>

inline bool startWithoutServers()
{
    if (!LocalizedMessage::load())
        return false;
    GoogleFontRetriever::setSourceUrl(QStringLiteral("http://127.0.0.1:%1/google.json").arg(TestSupport::freePort()));
    if (!TestSupport::writeFile(
            GFontInfos::downloadedCatalogPath(),
            R"({"kind":"webfonts#webfontList","items":[{"family":"Open Sans","variants":["regular","700"]}]})"))
        return false;
    AppSettings::instance()->setLastGoogleFontsChecking(QDateTime::currentDateTime());
    return AppSettings::instance()->saveSettings();
}
