#pragma once

#include <QString>

// One unit of the generated site.
class EntitySynchronisable
{
public:
    // With the flag, a file name longer than 25 characters that has a suffix gets the MD5 hex
    // of its complete base name instead, keeping its folder, suffix and query.
    static QString shortenFileName(const QString &name, bool shorten);
};
