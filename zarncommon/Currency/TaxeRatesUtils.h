#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QList>
#include <QMap>
#include <QString>

// Value-added-tax rates of the countries of the European Union, in percent.
// Categories: 0 standard, 1 alternative reduced, 2 reduced, 3 super-reduced, 4 parking.
class ZARNCOMMON_EXPORT TaxeRatesUtils
{
public:
    static QList<int> europeanTaxCategories();
    // -1 for an unknown country or category, or a rate the country does not have.
    static double europeanTax(const QString &countryCode, int category);

private:
    static void init();

    static bool mInitialized;
    static QMap<QString, QMap<int, double>> mMapEuropeanRates;
};
