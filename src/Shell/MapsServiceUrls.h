#pragma once

#include "src/sitelune_global.h"

#include <QString>

// Addresses of the maps service. Both hosts are settings ("MapsHosts/geocoding" and
// "MapsHosts/script") whose defaults are the service's published endpoints.

// The typed address as the value of the request's "address" parameter: white space
// simplified, blanks as "+", and the characters that would end or add a parameter encoded.
SITELUNE_EXPORT QString geocodingAddress(const QString &typed);
// The geocoding request; the address as geocodingAddress gives it.
SITELUNE_EXPORT QString geocodingUrl(const QString &address, const QString &key, const QString &lang);
// The Maps JavaScript address: "https:" for the editor, whose web view must not run code fetched
// without protection; protocol-relative for the site.
SITELUNE_EXPORT QString mapsApiScriptUrl(bool forEditor, const QString &key);
