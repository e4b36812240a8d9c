#pragma once

#include "zarnkit_global.h"

#include <QString>

// Country tables and flags.
class ZARNKIT_EXPORT CountryChooserDialog
{
public:
    // Resource path of the large flag of a country (or "qc"); the picture may be missing.
    static QString pixmapFlag(const QString &code);
};
