#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

// ISO 4217 currency codes, their symbols and price texts.
class ZARNCOMMON_EXPORT CurrencyUtils
{
public:
    static int currencyNumericCode(const QString &isoCode);
    // Empty for a code that is not in the table (codes are upper case).
    static QString currencySymbol(const QString &isoCode, QLocale::CurrencySymbolFormat format);
    static QStringList listIsoCodes();

    // Hundredths, halves towards positive infinity.
    static double roundPrice(double value);
    static QString formatPrice(double value, const QString &isoCode);
    static QString formatPriceWithoutSymbol(double value, const QString &isoCode);
    static QString formatPrecisionPriceForInputLineEdit(double value);

private:
    static void init();

    static QMap<QString, int> mMapNumericCodes;
    static QMap<QString, QLocale> mMapCurrencies;
};
