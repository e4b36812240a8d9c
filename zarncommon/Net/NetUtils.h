#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QRegularExpression>
#include <QString>

// Expressions and checks for e-mail and web addresses, and the machine's address in the local
// network.
class ZARNCOMMON_EXPORT NetUtils
{
public:
    static const int MAX_EMAIL_LENTGH;

    static QRegularExpression emailAddressRx();
    // One address, then more after "," or ";".
    static QRegularExpression emailAddressMultiRx();
    static QRegularExpression webAddressRx(bool schemeRequired);

    static bool checkEmailAdress(const QString &text);
    static bool checkInternetAdress(const QString &text);
    static QString mainIpAddress();
};
