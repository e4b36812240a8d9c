#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QString>

class ZARNKIT_EXPORT LocalizationHelpers
{
public:
    // The language's own name, capitalised, with " (code)" when asked.
    static QString labelLanguage(const QString &code, bool withCode);
};
