/*
 * Checks the currency, tax-rate and unit-symbol helpers by calling them directly and comparing
 * what they return. Most tests come in pairs: a slot ending in _data fills a table, and QtTest
 * runs the slot of the plain name once per row, where QFETCH reads the columns back by name. A
 * column's name and type must therefore agree in both slots. QtTest runs the slots in the order of
 * their declaration, which the numeric-code test depends on.
 */
#include "zarncommon/Currency/CurrencyUtils.h"
#include "zarncommon/Currency/MetricSystemUtils.h"
#include "zarncommon/Currency/TaxeRatesUtils.h"

#include <QRegularExpression>
#include <QtTest>

class TestCurrency : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: the numeric table must be filled by the lookup itself.
    void numericCodeOnFirstCall();
    void currencySymbol_data();
    void currencySymbol();
    void isoCodesSorted();
    void roundPrice_data();
    void roundPrice();
    void formatPrice();
    void formatPrecisionForInput_data();
    void formatPrecisionForInput();

    void europeanTax_data();
    void europeanTax();
    void duplicateCountryCodesAgree();

    void unitSymbol_data();
    void unitSymbol();
};

void TestCurrency::numericCodeOnFirstCall()
{
    QCOMPARE(CurrencyUtils::currencyNumericCode("GBP"), 826);
    QCOMPARE(CurrencyUtils::currencyNumericCode("EUR"), 978);
    QCOMPARE(CurrencyUtils::currencyNumericCode("USD"), 840);
    // Zero means that there is no numeric code. CHF gets it although listIsoCodes() contains CHF,
    // and "gbp" gets it because the match is case-sensitive.
    QCOMPARE(CurrencyUtils::currencyNumericCode("CHF"), 0);
    QCOMPARE(CurrencyUtils::currencyNumericCode("gbp"), 0);
}

void TestCurrency::currencySymbol_data()
{
    QTest::addColumn<QString>("code");
    // The format is carried as an int and cast back to the QLocale enum in currencySymbol().
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("iso form") << "EUR" << int(QLocale::CurrencyIsoCode) << "EUR";
    QTest::newRow("euro symbol") << "EUR" << int(QLocale::CurrencySymbol) << QStringLiteral("€");
    QTest::newRow("pound symbol") << "GBP" << int(QLocale::CurrencySymbol) << QStringLiteral("£");
    QTest::newRow("display name from English") << "EUR" << int(QLocale::CurrencyDisplayName)
                                                << "Euro";
    // A code that is not found gives an empty string rather than the code itself.
    QTest::newRow("lower case code unknown") << "eur" << int(QLocale::CurrencySymbol) << "";
    QTest::newRow("unknown code") << "XYZ" << int(QLocale::CurrencySymbol) << "";
    QTest::newRow("empty code") << "" << int(QLocale::CurrencyIsoCode) << "";
}

void TestCurrency::currencySymbol()
{
    QFETCH(QString, code);
    QFETCH(int, format);
    QFETCH(QString, expected);

    QCOMPARE(CurrencyUtils::currencySymbol(code, QLocale::CurrencySymbolFormat(format)), expected);
}

void TestCurrency::isoCodesSorted()
{
    const QStringList codes = CurrencyUtils::listIsoCodes();
    QVERIFY(codes.contains("EUR"));
    QVERIFY(codes.contains("USD"));
    QVERIFY(codes.contains("CHF"));
    // Comparing the list with a sorted copy of itself checks the order without a fixed list of
    // codes to maintain here.
    QStringList sorted = codes;
    sorted.sort();
    QCOMPARE(codes, sorted);

    // Every listed code has a capitalised display name.
    const QRegularExpression isoCode("^[A-Z]{3}$");
    for (const QString &code : codes) {
        QVERIFY2(isoCode.match(code).hasMatch(), qPrintable(code));
        const QString name = CurrencyUtils::currencySymbol(code, QLocale::CurrencyDisplayName);
        // isEmpty() has to come first, because at(0) on an empty string is out of range.
        QVERIFY2(!name.isEmpty() && name.at(0) == name.at(0).toUpper(), qPrintable(code));
    }
}

void TestCurrency::roundPrice_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");

    // 2.125 is exact in binary, so 212.5 hundredths is a true tie and rises to 213. The negative
    // tie, -212.5, rises to -212, whereas std::round would move it away from zero to -213.
    QTest::newRow("half up") << 2.125 << 2.13;
    QTest::newRow("negative half towards positive") << -2.125 << -2.12;
    // 1.005 is stored just below, and so is its product by 100.
    QTest::newRow("stored just below the half") << 1.005 << 1.0;
    // 2.345 is stored just above (2.34500000000000019...), so it goes up.
    QTest::newRow("stored just above the half") << 2.345 << 2.35;
    QTest::newRow("already hundredths") << 19.99 << 19.99;
    QTest::newRow("below a hundredth") << 0.004 << 0.0;
    // Not a tie: -100.6 hundredths lies nearest to -101, so here the result does move away from
    // zero.
    QTest::newRow("negative below the half") << -1.006 << -1.01;
}

void TestCurrency::roundPrice()
{
    QFETCH(double, value);
    QFETCH(double, rounded);

    // QCOMPARE compares doubles with a small relative tolerance. Against an expected 0.0 that
    // tolerance shrinks to nothing, so the 0.004 row needs an exact zero.
    QCOMPARE(CurrencyUtils::roundPrice(value), rounded);
}

void TestCurrency::formatPrice()
{
    // The symbol follows the number after one space, for pounds as well as euros. Thousands are
    // not grouped: 1234.5 gives 1234.50.
    QCOMPARE(CurrencyUtils::formatPrice(12.5, "EUR"), QStringLiteral("12.50 €"));
    QCOMPARE(CurrencyUtils::formatPrice(1234.5, "GBP"), QStringLiteral("1234.50 £"));
    QCOMPARE(CurrencyUtils::formatPriceWithoutSymbol(3, "EUR"), QStringLiteral("3.00"));
    // The tie goes the same way as in roundPrice(): -2.125 gives -2.12.
    QCOMPARE(CurrencyUtils::formatPriceWithoutSymbol(-2.125, QString()), QStringLiteral("-2.12"));
    // An unknown code leaves the space and no symbol.
    QCOMPARE(CurrencyUtils::formatPrice(1, "XYZ"), QStringLiteral("1.00 "));
}

void TestCurrency::formatPrecisionForInput_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("trailing zero") << 3.10 << "3.1";
    QTest::newRow("integer") << 5.0 << "5";
    // At most six decimals are kept, so the seventh digit rounds 1.1234567 up to 1.123457. Zeros
    // at the end go, and so does a bare decimal point, as the two rows above show.
    QTest::newRow("six decimals") << 1.1234567 << "1.123457";
    // The text must stay in plain notation; "%g" style formatting would turn this value into
    // 1e-06.
    QTest::newRow("small") << 0.000001 << "0.000001";
}

void TestCurrency::formatPrecisionForInput()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    QCOMPARE(CurrencyUtils::formatPrecisionPriceForInputLineEdit(value), text);
}

void TestCurrency::europeanTax_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("category");
    QTest::addColumn<double>("rate");

    QTest::newRow("alternative reduced") << "FR" << 1 << 5.5;
    // Unlike the currency lookups, this one accepts a code in lower case.
    QTest::newRow("lower-case code") << "fr" << 2 << 10.0;
    QTest::newRow("standard") << "DE" << 0 << 19.0;
    QTest::newRow("super-reduced") << "IE" << 3 << 4.8;
    QTest::newRow("parking") << "LU" << 4 << 12.0;
    // Minus one answers each kind of miss: a rate the country does not have, a country not
    // covered, and a category below 0 or above 4. It must not be taken for a percentage.
    QTest::newRow("rate the country lacks") << "DK" << 2 << -1.0;
    QTest::newRow("country outside the union") << "US" << 0 << -1.0;
    QTest::newRow("unknown category") << "FR" << 5 << -1.0;
    QTest::newRow("negative category") << "FR" << -1 << -1.0;
}

void TestCurrency::europeanTax()
{
    QFETCH(QString, country);
    QFETCH(int, category);
    QFETCH(double, rate);

    QCOMPARE(TaxeRatesUtils::europeanTax(country, category), rate);
}

void TestCurrency::duplicateCountryCodesAgree()
{
    QCOMPARE(TaxeRatesUtils::europeanTaxCategories(), (QList<int>{0, 1, 2, 3, 4}));
    for (int category : TaxeRatesUtils::europeanTaxCategories()) {
        QCOMPARE(TaxeRatesUtils::europeanTax("GR", category),
                 TaxeRatesUtils::europeanTax("EL", category));
        QCOMPARE(TaxeRatesUtils::europeanTax("GB", category),
                 TaxeRatesUtils::europeanTax("UK", category));
    }
    // Two codes that were both unknown would also agree, at -1. The fixed 24.0 shows that EL has a
    // real rate.
    QCOMPARE(TaxeRatesUtils::europeanTax("EL", 0), 24.0);
    QCOMPARE(TaxeRatesUtils::europeanTax("US", 0), -1.0);
}

void TestCurrency::unitSymbol_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("symbol");

    QTest::newRow("length") << int(MetricSystemUtils::Length) << 0 << 0 << "m";
    QTest::newRow("weight") << int(MetricSystemUtils::Weight) << 0 << 0 << "Kg";
    QTest::newRow("distance") << int(MetricSystemUtils::Distance) << 0 << 0 << "Km";
    // Changing just the system or just the display from 0 to 1 is enough to lose the symbol, and
    // so is a kind of 3.
    QTest::newRow("other system") << int(MetricSystemUtils::Weight) << 1 << 0 << "";
    QTest::newRow("other display") << int(MetricSystemUtils::Weight) << 0 << 1 << "";
    QTest::newRow("unknown kind") << 3 << 0 << 0 << "";
}

void TestCurrency::unitSymbol()
{
    QFETCH(int, type);
    QFETCH(int, system);
    QFETCH(int, display);
    QFETCH(QString, symbol);

    QCOMPARE(MetricSystemUtils::symbol(MetricSystemUtils::TypeGrandeur(type),
                                       MetricSystemUtils::SystemMetric(system),
                                       MetricSystemUtils::Display(display)),
             symbol);
}

QTEST_GUILESS_MAIN(TestCurrency)
#include "tst_currency.moc"
