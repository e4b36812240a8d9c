#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QString>

// An identifier of the computer, built from a network hardware address.
class ZARNCOMMON_EXPORT ComputerIdentifier
{
public:
    static QString uniqueIdentifier();
    // qHash of the identifier in lowercase hexadecimal.
    static QString hashedUniqueIdentifier();

protected:
    static QString productId();
    static QString primaryMACAddress();
    static void debug();
};
