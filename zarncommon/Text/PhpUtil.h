#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QString>

// PHP string literals.
class ZARNCOMMON_EXPORT PhpUtil
{
public:
    // A double-quoted PHP literal whose content is never interpreted: no variable, no escape.
    static QString formatPhpString(const QString &text);
    static QString escapeAndQuotedPhpStringVariable(const QString &text);
    static QString formatPhpSimplifiedString(const QString &text);
};
