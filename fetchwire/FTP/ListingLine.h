#pragma once

#include "fetchwire/fetchwire_global.h"

#include <QtGlobal>

// One entry of a server's folder listing. The name points into the parsed bytes.
struct FETCHWIRE_EXPORT ListingLine
{
    const char *name = nullptr;
    int nameLength = 0;
    qint64 size = 0;
    // Seconds since 1970, UTC.
    qint64 modificationTime = 0;
    bool directory = false;
    bool file = false;
    bool link = false;
};

// Reads one line of a "LIST -a" (or "ls -a") answer: EPLF, UNIX long listings (with their
// NetWare and NetPresenz forms), MultiNet/VMS and MS-DOS. Returns 1 when the line parsed, 0
// otherwise; a line that is not understood does not parse. The record is cleared first.
FETCHWIRE_EXPORT int parseListingLine(ListingLine *line, const char *bytes, int count);
