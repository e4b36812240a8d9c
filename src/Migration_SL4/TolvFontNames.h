#pragma once

#include "src/sitelune_global.h"

#include <QString>

// Font names of the older text markup: percent-encoded UTF-8, possibly followed by style words
// (" Bold", " Italic", a size). The bold and italic outputs are only ever set to true, so the
// caller starts them at false.

// The name without its style words and trailing sizes.
SITELUNE_EXPORT QString removeFontStyleWords(const QString &name);
// The digits of a variant such as "700italic" read as a number; 0 when it has none.
SITELUNE_EXPORT int fontWeightOf(const QString &variant);
// The decoded name without style words; quotes, backslashes, ";", "<" and ">" are dropped, since
// the name ends up in a style attribute of a published page.
SITELUNE_EXPORT QString decodeFontName(const QString &name, bool *bold, bool *italic);
// The CSS font-family value, each family written by HTMLUtils::cssFontFamilyName: the name,
// then the name without its blanks when it has some ("'Open Sans', OpenSans").
SITELUNE_EXPORT QString cssFontFamily(const QString &name, bool *bold, bool *italic);
