/*
 * Looks up currency codes and symbols and turns amounts into price texts. Two static tables back
 * the lookups; init() fills them on first use, and each lookup method calls it before reading. The
 * numeric codes are a short fixed list, while the symbols come from the locales Qt knows. Price
 * texts are rounded first and then printed with two decimals.
 */
#include "CurrencyUtils.h"

#include "zarncommon/Text/StringUtils.h"

#include <cmath>

QMap<QString, int> CurrencyUtils::mMapNumericCodes;
QMap<QString, QLocale> CurrencyUtils::mMapCurrencies;

void CurrencyUtils::init()
{
    // Each table is guarded by its own emptiness, so repeated calls do not rebuild a filled one.
    if (mMapNumericCodes.isEmpty()) {
        mMapNumericCodes.insert(QStringLiteral("EUR"), 978);
        mMapNumericCodes.insert(QStringLiteral("USD"), 840);
        mMapNumericCodes.insert(QStringLiteral("GBP"), 826);
    }
    if (!mMapCurrencies.isEmpty())
        return;

    // Country 0 matches every locale; later English locales win over earlier ones.
    for (int country = 0; country < 500; ++country) {
        const QList<QLocale> locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, static_cast<QLocale::Country>(country));
        for (const QLocale &locale : locales) {
            const QString code = locale.currencySymbol(QLocale::CurrencyIsoCode);
            const QString name = locale.currencySymbol(QLocale::CurrencyDisplayName);
            // Every stored locale can thus supply both a code and a display name.
            if (code.isEmpty() || name.isEmpty())
                continue;
            const auto it = mMapCurrencies.find(code);
            if (it == mMapCurrencies.end()) {
                mMapCurrencies.insert(code, locale);
                continue;
            }
            const bool storedIsC = it.value().language() == QLocale::C;
            const bool newIsPreferred = locale.language() == QLocale::C
                                        || locale.language() == QLocale::English;
            // Prefers English display names: a currency first met in a German locale moves to an
            // English one when that is found. A stored C locale is kept.
            if (!storedIsC && newIsPreferred)
                it.value() = locale;
        }
    }
}

int CurrencyUtils::currencyNumericCode(const QString &isoCode)
{
    init();
    // Codes outside the fixed list give 0, even when their symbol is known.
    return mMapNumericCodes.value(isoCode, 0);
}

QString CurrencyUtils::currencySymbol(const QString &isoCode, QLocale::CurrencySymbolFormat format)
{
    init();
    const auto it = mMapCurrencies.constFind(isoCode);
    if (it == mMapCurrencies.constEnd())
        return QString();
    QString symbol = it.value().currencySymbol(format);
    if (symbol.isEmpty())
        symbol = isoCode.toUpper();
    if (format == QLocale::CurrencyDisplayName)
        symbol = StringUtils::capitalize(symbol);
    return symbol;
}

QStringList CurrencyUtils::listIsoCodes()
{
    init();
    return mMapCurrencies.keys();
}

double CurrencyUtils::roundPrice(double value)
{
    // Compared on the fraction itself so that x.4999... never becomes x + 1 through the sum.
    const double hundredths = value * 100.0;
    // 0.125 gives 12.5, floor 12 and fraction 0.5, hence 0.13. For -0.125 the floor is -13 and the
    // fraction again 0.5, hence -0.12.
    const double lower = std::floor(hundredths);
    const double rounded = hundredths - lower >= 0.5 ? lower + 1.0 : lower;
    return rounded / 100.0;
}

QString CurrencyUtils::formatPrice(double value, const QString &isoCode)
{
    return formatPriceWithoutSymbol(value, isoCode) + QLatin1Char(' ')
           + currencySymbol(isoCode, QLocale::CurrencySymbol);
}

// QString::number() ignores the locale: 1234.5 gives "1234.50", with a point and no grouping.
QString CurrencyUtils::formatPriceWithoutSymbol(double value, const QString &isoCode)
{
    Q_UNUSED(isoCode)
    return QString::number(roundPrice(value), 'f', 2);
}

QString CurrencyUtils::formatPrecisionPriceForInputLineEdit(double value)
{
    return StringUtils::formatRealForInput(value, 6);
}
