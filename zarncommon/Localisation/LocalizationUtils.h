#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QString>

// The system's language code and display names of language codes.
class ZARNCOMMON_EXPORT LocalizationUtils
{
public:
    static QString currentSystemLangCode();
    static QString isoLangCodeToString(const QString &code);
};
