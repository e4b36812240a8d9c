/*
 * Loads tax rates from an embedded JSON resource and answers lookups by country and category. The
 * first europeanTax() call runs init(), which turns each entry of the "rates" object into a map
 * from category number to rate; later calls only read that table.
 */
#include "TaxeRatesUtils.h"

#include "zarncommon/Files/FileUtils.h"

#include <QJsonDocument>
#include <QJsonObject>

bool TaxeRatesUtils::mInitialized = false;
QMap<QString, QMap<int, double>> TaxeRatesUtils::mMapEuropeanRates;

static double rateValue(const QJsonObject &country, const char *key)
{
    const QJsonValue value = country.value(QLatin1String(key));
    // A missing key and a value that is not a number both give -1, so a real rate of 0 stays
    // distinct.
    return value.isDouble() ? value.toDouble() : -1.0;
}

void TaxeRatesUtils::init()
{
    if (mInitialized)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(
        FileUtils::readFileContent(QStringLiteral(":/zarncommon/ue_tax_rates/taxes_ue.json"), true));
    if (!document.isNull()) {
        const QJsonObject rates = document.object().value(QStringLiteral("rates")).toObject();
        for (auto it = rates.constBegin(); it != rates.constEnd(); ++it) {
            const QJsonObject country = it.value().toObject();
            QMap<int, double> categories;
            categories.insert(0, rateValue(country, "standard_rate"));
            categories.insert(1, rateValue(country, "reduced_rate_alt"));
            categories.insert(2, rateValue(country, "reduced_rate"));
            categories.insert(3, rateValue(country, "super_reduced_rate"));
            categories.insert(4, rateValue(country, "parking_rate"));
            mMapEuropeanRates.insert(it.key().toLower(), categories);
        }
    }
    // Set even when the JSON cannot be parsed: loading is not retried, and lookups then return -1.
    mInitialized = true;
}

QList<int> TaxeRatesUtils::europeanTaxCategories()
{
    return {0, 1, 2, 3, 4};
}

double TaxeRatesUtils::europeanTax(const QString &countryCode, int category)
{
    init();
    // Keys are stored in lower case, so "FR" and "fr" find the same country.
    const auto country = mMapEuropeanRates.constFind(countryCode.toLower());
    if (country == mMapEuropeanRates.constEnd())
        return -1.0;
    return country.value().value(category, -1.0);
}
