/*
 * Drives the chooser dialogs for language, currency, country and world region through their real
 * widgets, and checks the code tables behind them. Helpers find a dialog's table, check box,
 * search field and OK button by type, and rely on a cell layout where column 0 carries the code as
 * user data and column 1 shows it as text. Dialogs run with exec() are answered by a callback
 * given to DialogBase::setTestAnswerer, which outlives a single test and is therefore emptied in
 * cleanup(). main() redirects the home directory and sets the application name before QApplication
 * exists and the tests start.
 */
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/LineEdit/SearchLineEdit.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Currency/CurrencyUtils.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarnkit/Choosers/AppLanguageInitializerDialog.h"
#include "zarnkit/Choosers/CountryChooserDialog.h"
#include "zarnkit/Choosers/CurrencyChooserDialog.h"
#include "zarnkit/Choosers/LangChooserDialog.h"
#include "zarnkit/Choosers/MondialRegionChooserDialog.h"
#include "zarnkit/Choosers/MondialZoneDefinition.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Searches all descendants by type, so it is unambiguous only while a dialog holds a single table.
// The dialog keeps ownership, and the result is null when there is no table; callers use it
// unchecked.
QTableWidget *tableOf(QDialog &dialog)
{
    return dialog.findChild<QTableWidget *>();
}

QCheckBox *checkOf(QDialog &dialog)
{
    return dialog.findChild<QCheckBox *>();
}

// Sets the text and applies the search in the same call, so callers read the new rows at once
// instead of waiting for an event.
void typeSearch(QDialog &dialog, const QString &text)
{
    auto *search = dialog.findChild<SearchLineEdit *>();
    search->setText(text);
    search->applySearch();
}

// The codes of the rows in the order shown; fails when a row's cells do not belong together.
QStringList shownCodes(QTableWidget *table)
{
    QStringList codes;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Column 0 displays a name, so the code comes from its user data and is then compared with
        // the text of column 1. A sort or refill that moved one column without the other shows up
        // here.
        const QString code = table->item(row, 0)->data(Qt::UserRole).toString();
        // The message is returned as the only list element, for example "row 2 mixes fr and de".
        // It equals no expected code list, so the caller's QCOMPARE fails and prints it.
        if (table->item(row, 1)->text() != code)
            return {QStringLiteral("row %1 mixes %2 and %3").arg(row).arg(code, table->item(row, 1)->text())};
        codes.append(code);
    }
    return codes;
}

// Sorting and searching move rows, so look a row up again after each change. Gives -1 when the
// code is not shown, which callers must rule out before passing the row to item().
int rowOf(QTableWidget *table, const QString &code)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->data(Qt::UserRole).toString() == code)
            return row;
    }
    return -1;
}

QPushButton *okButton(QDialog &dialog)
{
    return dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

// Runs a chooser modally, picks the row holding the code and returns what the chooser reports
// afterwards. Chooser needs a constructor taking a parent and a list of excluded codes, plus
// exec() and selectedCode().
template<typename Chooser>
QString chooseThroughExec(const QString &search, const QString &code, int *result)
{
    Chooser chooser(nullptr, QStringList());
    // The lambda holds references to this function's locals and arguments, so it must not stay
    // installed after the return; the empty answerer set below exec() sees to that.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        typeSearch(dialog, search);
        QTableWidget *table = tableOf(dialog);
        table->setCurrentCell(rowOf(table, code), 0);
        okButton(dialog)->click();
        // Passing on the dialog's own result, not a fixed Accepted, makes an OK click that the
        // dialog refused visible to the caller.
        return dialog.result();
    });
    *result = chooser.exec();
    DialogBase::setTestAnswerer({});
    return chooser.selectedCode();
}

} // namespace

// Outside the anonymous namespace: the library may save it under its class name.
class ChooserTestSettings : public UserApplicationSettings
{
public:
    // The object registers itself for exactly its own lifetime, and the destructor withdraws the
    // pointer before it would dangle. Two instances alive at once would clash, since the first one
    // destroyed clears the registration of the other.
    ChooserTestSettings() { setSettings(this); }
    ~ChooserTestSettings() override { setSettings(nullptr); }
};

// QtTest runs the private slots in the order declared. A slot ending in _data supplies the rows
// for the test of the same name and is not a test itself.
class TestChoosers : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void languageSearch_data();
    void languageSearch();
    void languageTableSortedWithWholeRows();
    void languageWholeListHoldsEveryLocaleName();
    void excludedCodeCannotBeChosen();
    void okWithoutSelection();
    void chosenCodeIsReturned_data();
    void chosenCodeIsReturned();
    void currencyListComesFromCurrencyUtils();
    void currencySearchBySymbolAndName();
    void countrySearchByRegion();
    void countryTablesAndNames();
    void countryFlagMissingGivesEmptyIcon();

    void regionOfCountry_data();
    void regionOfCountry();
    void regionDefinitions();
    void stateTables();
    void regionChooserTicksGivenCodes();

    void languageDialogAtFirstLaunchOnly();
};

// QtTest calls this after each test function and each data row, also after a failure. A failed
// check returns early, and languageDialogAtFirstLaunchOnly does not empty the answerer itself, so
// without this a callback with references to dead locals would remain installed.
void TestChoosers::cleanup()
{
    DialogBase::setTestAnswerer({});
}

// The column wholeListUsed says whether the search had to leave the short list; the test reads
// that from the check box being disabled.
void TestChoosers::languageSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("wholeListUsed");

    QTest::newRow("code part in short list") << "esp" << QStringList{"es"} << false;
    QTest::newRow("native name, any case") << "DEUTSCH" << QStringList{"de"} << false;
    QTest::newRow("white space simplified") << "  ital  " << QStringList{"it"} << false;
    QTest::newRow("nothing anywhere") << "qqqqzz" << QStringList() << false;
    // None of the six short-list languages matches "polski", so the search moves on to the whole
    // list, where pl_PL is the one match.
    QTest::newRow("native name outside the short list") << "polski" << QStringList{"pl_PL"} << true;
}

void TestChoosers::languageSearch()
{
    QFETCH(QString, search);
    QFETCH(QStringList, codes);
    QFETCH(bool, wholeListUsed);

    LangChooserDialog dialog(nullptr, QStringList());
    typeSearch(dialog, search);
    QCOMPARE(shownCodes(tableOf(dialog)), codes);
    // A search that finds nothing in either list counts as not using the whole list: for "qqqqzz"
    // the table is empty and the box must stay enabled.
    QCOMPARE(checkOf(dialog)->isEnabled(), !wholeListUsed);
}

void TestChoosers::languageTableSortedWithWholeRows()
{
    LangChooserDialog dialog(nullptr, QStringList());
    QTableWidget *table = tableOf(dialog);
    // "en" is American English by its native name.
    QCOMPARE(shownCodes(table), (QStringList{"en", "de", "es", "fr", "it", "pt"}));
    const int fr = rowOf(table, QStringLiteral("fr"));
    QCOMPARE(table->item(fr, 0)->text(), QStringLiteral("Français"));
    QCOMPARE(table->item(fr, 2)->text(), QStringLiteral("French"));
    // A plain language code names no country, so the last column stays empty here, while fr_CA
    // below fills it with "Canada".
    QCOMPARE(table->item(fr, 3)->text(), QString());
    QCOMPARE(table->columnCount(), 4);
    QVERIFY(table->isSortingEnabled());

    // A language outside the short list: found in the whole list, the check box greys out,
    // and a code with a country shows the country.
    typeSearch(dialog, QStringLiteral("fr_CA"));
    QCOMPARE(shownCodes(table), QStringList{"fr_CA"});
    QVERIFY(!checkOf(dialog)->isEnabled());
    // The box is disabled but not ticked: the search widened the list, not the user, so the user's
    // own setting stays as it was.
    QVERIFY(!checkOf(dialog)->isChecked());
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("Canada"));

    // Clearing the search must undo the widening completely, with the short list back in its order
    // and the box usable again.
    typeSearch(dialog, QString());
    QCOMPARE(shownCodes(table), (QStringList{"en", "de", "es", "fr", "it", "pt"}));
    QVERIFY(checkOf(dialog)->isEnabled());
}

void TestChoosers::languageWholeListHoldsEveryLocaleName()
{
    LangChooserDialog dialog(nullptr, QStringList());
    checkOf(dialog)->setChecked(true);
    QTableWidget *table = tableOf(dialog);
    const QStringList codes = shownCodes(table);
    // Sets are compared because the table is ordered by displayed name and not by code.
    QCOMPARE(QSet<QString>(codes.cbegin(), codes.cend()),
             QSet<QString>(CountryChooserDialog::allLanguageCodes().cbegin(),
                           CountryChooserDialog::allLanguageCodes().cend()));
    QVERIFY(codes.contains(QStringLiteral("C")));
    // The set comparison above hides duplicates, so the sizes are compared too: codes a, a, b
    // would give 3 against 2.
    QCOMPARE(codes.size(), QSet<QString>(codes.cbegin(), codes.cend()).size());
    // Compares each row with the one before it, hence the start at 1. Case is ignored, and equal
    // names are allowed because one language name may belong to several codes.
    for (int row = 1; row < table->rowCount(); ++row) {
        QVERIFY2(table->item(row - 1, 0)->text().compare(table->item(row, 0)->text(), Qt::CaseInsensitive) <= 0,
                 qPrintable(table->item(row, 0)->text()));
    }

    // A search among the whole list keeps the check box usable.
    typeSearch(dialog, QStringLiteral("polski"));
    QVERIFY(shownCodes(table).contains(QStringLiteral("pl_PL")));
    QVERIFY(checkOf(dialog)->isEnabled());
}

void TestChoosers::excludedCodeCannotBeChosen()
{
    // The second argument lists excluded codes. They stay visible in the table, but their cells
    // have no item flags and so can be neither selected nor activated.
    LangChooserDialog dialog(nullptr, {QStringLiteral("fr")});
    dialog.show();
    // The mouse events below need a laid-out window, since the click points are computed from the
    // cells' visible rectangles.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *table = tableOf(dialog);
    const int fr = rowOf(table, QStringLiteral("fr"));
    QCOMPARE(table->item(fr, 0)->flags(), Qt::NoItemFlags);
    QCOMPARE(table->item(rowOf(table, QStringLiteral("de")), 0)->flags(),
             Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    // visualItemRect() gives viewport coordinates, so the clicks are sent to the viewport and not
    // to the table itself.
    const QPoint frPoint = table->visualItemRect(table->item(fr, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, frPoint);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, frPoint);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.selectedCode() != QStringLiteral("fr"));

    // The same gestures on an allowed row must select it and close the dialog. This also proves
    // that the clicks on "fr" had no effect because of its flags and not because they missed the
    // cells.
    const QPoint dePoint = table->visualItemRect(table->item(rowOf(table, QStringLiteral("de")), 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, dePoint);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, dePoint);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedCode(), QStringLiteral("de"));
}

// The two choosers differ on purpose in this check: the language dialog stays open when OK is
// pressed with no row chosen, while the currency dialog accepts and reports an empty code.
void TestChoosers::okWithoutSelection()
{
    LangChooserDialog language(nullptr, QStringList());
    language.show();
    QCOMPARE(tableOf(language)->currentRow(), -1);
    okButton(language)->click();
    QVERIFY(language.isVisible());
    // Rejected is also the result of a dialog that has not finished, so the visibility check above
    // is what shows that it is still open.
    QCOMPARE(language.result(), int(QDialog::Rejected));

    CurrencyChooserDialog currency;
    currency.show();
    okButton(currency)->click();
    QVERIFY(!currency.isVisible());
    QCOMPARE(currency.result(), int(QDialog::Accepted));
    QCOMPARE(currency.selectedCode(), QString());
}

void TestChoosers::chosenCodeIsReturned_data()
{
    QTest::addColumn<QString>("chooser");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("code");

    // fr_CA is not in the short list, so this row covers choosing from a list widened by the
    // search. The rows with an empty search choose from the short list instead.
    QTest::newRow("language from the whole list") << "lang" << "fr_CA" << "fr_CA";
    QTest::newRow("language from the short list") << "lang" << "" << "pt";
    QTest::newRow("currency by code") << "currency" << "jpy" << "JPY";
    QTest::newRow("currency from the short list") << "currency" << "" << "CHF";
    QTest::newRow("country by name") << "country" << "japan" << "jp";
    QTest::newRow("country from the short list") << "country" << "" << "de";
}

void TestChoosers::chosenCodeIsReturned()
{
    QFETCH(QString, chooser);
    QFETCH(QString, search);
    QFETCH(QString, code);

    // Starts at -1, which is neither Rejected (0) nor Accepted (1), so a result that was never
    // written cannot pass.
    int result = -1;
    QString chosen;
    if (chooser == QLatin1String("lang"))
        chosen = chooseThroughExec<LangChooserDialog>(search, code, &result);
    else if (chooser == QLatin1String("currency"))
        chosen = chooseThroughExec<CurrencyChooserDialog>(search, code, &result);
    else
        chosen = chooseThroughExec<CountryChooserDialog>(search, code, &result);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(chosen, code);
}

void TestChoosers::currencyListComesFromCurrencyUtils()
{
    CurrencyChooserDialog dialog;
    QTableWidget *table = tableOf(dialog);
    const QStringList shortList = shownCodes(table);
    QCOMPARE(QSet<QString>(shortList.cbegin(), shortList.cend()),
             (QSet<QString>{"EUR", "USD", "CHF", "BRL"}));

    checkOf(dialog)->setChecked(true);
    const QStringList all = shownCodes(table);
    const QStringList expected = CurrencyUtils::listIsoCodes();
    // Equal sizes together with equal sets rule out duplicates as well as missing codes; the order
    // of the rows is left open.
    QCOMPARE(all.size(), expected.size());
    QCOMPARE(QSet<QString>(all.cbegin(), all.cend()), QSet<QString>(expected.cbegin(), expected.cend()));

    const int eur = rowOf(table, QStringLiteral("EUR"));
    // The expected name is computed with the same utilities, so the check does not depend on the
    // exact wording of the locale data.
    QCOMPARE(table->item(eur, 0)->text(),
             StringUtils::capitalize(CurrencyUtils::currencySymbol(QStringLiteral("EUR"), QLocale::CurrencyDisplayName)));
    QCOMPARE(table->item(eur, 2)->text(), QStringLiteral("€"));
    QVERIFY(table->item(eur, 0)->icon().isNull());
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Currency ISO"));
}

void TestChoosers::currencySearchBySymbolAndName()
{
    // CHF is excluded, yet the search for "swiss" below must still list it. Exclusion takes away
    // the item flags, not the row.
    CurrencyChooserDialog dialog(nullptr, {QStringLiteral("CHF")});
    typeSearch(dialog, QStringLiteral("€"));
    QCOMPARE(shownCodes(tableOf(dialog)), QStringList{"EUR"});

    typeSearch(dialog, QStringLiteral("swiss"));
    QCOMPARE(shownCodes(tableOf(dialog)), QStringList{"CHF"});
    QCOMPARE(tableOf(dialog)->item(0, 0)->flags(), Qt::NoItemFlags);
}

void TestChoosers::countrySearchByRegion()
{
    CountryChooserDialog dialog(nullptr, QStringList());
    QTableWidget *table = tableOf(dialog);
    QCOMPARE(shownCodes(table), (QStringList{"fr", "de"}));
    // The region cell shows a readable form, not the code europa_ue.
    QCOMPARE(table->item(rowOf(table, QStringLiteral("fr")), 2)->text(), QStringLiteral("Europa ue"));

    // Neither fr nor de lies in Asia, so the search has to widen to the whole list, which is why
    // the box is disabled afterwards.
    typeSearch(dialog, QStringLiteral("asia"));
    const QStringList found = shownCodes(table);
    QVERIFY(found.contains(QStringLiteral("jp")));
    QVERIFY(found.contains(QStringLiteral("in")));
    QVERIFY(!found.contains(QStringLiteral("fr")));
    QVERIFY(!checkOf(dialog)->isEnabled());
    // A row may match by its region or by its own name, so each row must show at least one of the
    // two reasons.
    for (int row = 0; row < table->rowCount(); ++row) {
        const bool byRegion = table->item(row, 2)->text() == QLatin1String("Asia");
        const bool byName = table->item(row, 0)->text().contains(QLatin1String("asia"), Qt::CaseInsensitive);
        QVERIFY2(byRegion || byName, qPrintable(found.at(row)));
    }

    // A country Qt knows that no region holds: empty region cell, not found by a region name.
    QString orphan;
    // The country is looked for in the tables and not fixed, so the test keeps working when the
    // set of countries changes. Names containing "asia" are skipped, because the earlier search
    // would rightly have found them.
    for (const QString &code : CountryChooserDialog::allCountryCodes()) {
        if (MondialZoneDefinition::mondialRegionFromCountry(code).isEmpty()
            && !CountryChooserDialog::countryName(code).contains(QLatin1String("asia"), Qt::CaseInsensitive)) {
            orphan = code;
            break;
        }
    }
    QVERIFY(!orphan.isEmpty());
    QVERIFY(!found.contains(orphan));
    typeSearch(dialog, orphan);
    // The search text is a short code that may match other rows as well, so the row is looked up
    // by its exact code and not assumed to be row 0.
    const int row = rowOf(table, orphan);
    QVERIFY(row >= 0);
    QCOMPARE(table->item(row, 2)->text(), QString());
}

void TestChoosers::countryTablesAndNames()
{
    const QStringList countries = CountryChooserDialog::allCountryCodes();
    QVERIFY(countries.contains(QStringLiteral("fr")));
    QVERIFY(countries.contains(QStringLiteral("us")));
    QVERIFY(std::is_sorted(countries.cbegin(), countries.cend()));
    for (const QString &code : countries)
        QCOMPARE(code, code.toLower());

    const QStringList languages = CountryChooserDialog::allLanguageCodes();
    QVERIFY(std::is_sorted(languages.cbegin(), languages.cend()));
    // Sorting is by character code, which puts the upper-case "C" before the codes that begin with
    // a lower-case letter.
    QCOMPARE(languages.first(), QStringLiteral("C"));
    QVERIFY(languages.contains(QStringLiteral("fr_CA")));

    QCOMPARE(CountryChooserDialog::countryName(QStringLiteral("FR")), QStringLiteral("France"));
    // An unknown code gives Qt's own text for AnyCountry, not an empty string, so callers cannot
    // detect it with isEmpty().
    QCOMPARE(CountryChooserDialog::countryName(QStringLiteral("zz")), QLocale::countryToString(QLocale::AnyCountry));
    QCOMPARE(MondialZoneDefinition::allCountryCodes(), countries);

    QComboBox combo;
    CountryChooserDialog::fillComboBox(&combo);
    QVERIFY(combo.count() > 100);
    const int france = combo.findText(QStringLiteral("France"));
    QVERIFY(france >= 0);
    QCOMPARE(combo.itemData(france).toString(), QStringLiteral("fr"));
    // The strict comparison rejects duplicate names as well as wrong order. It compares plain
    // strings, without regard to locale.
    for (int i = 1; i < combo.count(); ++i)
        QVERIFY(combo.itemText(i - 1) < combo.itemText(i));
}

void TestChoosers::countryFlagMissingGivesEmptyIcon()
{
    CountryChooserDialog dialog(nullptr, QStringList());
    typeSearch(dialog, QStringLiteral("greenland"));
    QTableWidget *table = tableOf(dialog);
    QCOMPARE(shownCodes(table), QStringList{"gl"});
    // A country without a flag image must still get a row, just with a null icon. The check on
    // "fr" afterwards shows that flags do load, so the null icon here means something.
    QVERIFY(table->item(0, 0)->icon().isNull());
    typeSearch(dialog, QString());
    QVERIFY(!table->item(rowOf(table, QStringLiteral("fr")), 0)->icon().isNull());
}

// Country codes are matched in any case, and both an unassigned code such as "xk" and an empty one
// give an empty region.
void TestChoosers::regionOfCountry_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("region");

    QTest::newRow("lower case") << "gb" << "europa_no_ue";
    QTest::newRow("upper case") << "GB" << "europa_no_ue";
    QTest::newRow("union member") << "De" << "europa_ue";
    QTest::newRow("first of a list") << "ZA" << "africa";
    QTest::newRow("last of a list") << "ve" << "south_america";
    QTest::newRow("no region") << "xk" << "";
    QTest::newRow("empty") << "" << "";
}

void TestChoosers::regionOfCountry()
{
    QFETCH(QString, country);
    QFETCH(QString, region);
    QCOMPARE(MondialZoneDefinition::mondialRegionFromCountry(country), region);
}

void TestChoosers::regionDefinitions()
{
    const QStringList regions = MondialZoneDefinition::listeMondialRegion();
    QCOMPARE(regions, (QStringList{"africa", "asia", "europa_ue", "europa_no_ue", "oceania",
                                   "north_america", "central_america", "south_america"}));
    QCOMPARE(MondialZoneDefinition::CODE_EUROPA_UE, QStringLiteral("europa_ue"));

    QSet<QString> seen;
    int total = 0;
    for (const QString &region : regions) {
        const QStringList countries = MondialZoneDefinition::countriesByRegion(region);
        total += countries.size();
        seen.unite(QSet<QString>(countries.cbegin(), countries.cend()));
        // Checks the round trip from region to countries and back to the same region.
        for (const QString &country : countries)
            QCOMPARE(MondialZoneDefinition::mondialRegionFromCountry(country), region);
    }
    // The sum of the list sizes equals the size of the union only when no country appears twice.
    // Lists of 2 and 3 sharing one country would give a total of 5 but only 4 seen.
    QCOMPARE(seen.size(), total);

    // The region code is accepted in upper case here, and the order of the countries is part of
    // the comparison.
    QCOMPARE(MondialZoneDefinition::countriesByRegion(QStringLiteral("SOUTH_AMERICA")),
             QStringLiteral("ar,bo,br,cl,co,ec,gy,gf,py,pe,tt,uy,ve").split(QLatin1Char(',')));
    // An unknown region gives a list holding one empty string, not an empty list, so its size is 1
    // and isEmpty() is false.
    QCOMPARE(MondialZoneDefinition::countriesByRegion(QStringLiteral("atlantis")), QStringList{QString()});

    QCOMPARE(MondialZoneDefinition::mondialRegionName(QStringLiteral("north_america")), QStringLiteral("North America"));
    QCOMPARE(MondialZoneDefinition::mondialRegionName(QStringLiteral("Africa")), QStringLiteral("Africa"));
    // Unlike countriesByRegion(), the name lookup respects case: "ASIA" is no known code and comes
    // back unchanged.
    QCOMPARE(MondialZoneDefinition::mondialRegionName(QStringLiteral("ASIA")), QStringLiteral("ASIA"));
    QCOMPARE(MondialZoneDefinition::mondialRegionName(QString()), QString());
}

void TestChoosers::stateTables()
{
    const QMap<QString, QVariant> us = MondialZoneDefinition::statesUScodes();
    // Fifty states plus the District of Columbia; Puerto Rico must not be among them.
    QCOMPARE(us.size(), 51);
    QCOMPARE(us.value(QStringLiteral("DC")).toString(), QStringLiteral("District of Columbia"));
    QCOMPARE(us.value(QStringLiteral("WY")).toString(), QStringLiteral("Wyoming"));
    QVERIFY(!us.contains(QStringLiteral("PR")));

    const QMap<QString, QVariant> canada = MondialZoneDefinition::statesCanadaCodes();
    // Ten provinces and three territories.
    QCOMPARE(canada.size(), 13);
    QCOMPARE(canada.value(QStringLiteral("YT")).toString(), QStringLiteral("Yukon Territory"));

    const QMap<QString, QVariant> brazil = MondialZoneDefinition::statesBrazilCodes();
    // Twenty-six states and the federal district.
    QCOMPARE(brazil.size(), 27);
    QCOMPARE(brazil.value(QStringLiteral("SP")).toString(), QStringLiteral("São Paulo"));
}

void TestChoosers::regionChooserTicksGivenCodes()
{
    MondialRegionChooserDialog dialog(nullptr, {QStringLiteral("asia"), QStringLiteral("oceania")});
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    QVERIFY(list);
    QCOMPARE(list->count(), 8);
    QStringList ticked;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        QVERIFY(item->flags().testFlag(Qt::ItemIsUserCheckable));
        QCOMPARE(item->text(), MondialZoneDefinition::mondialRegionName(item->data(Qt::UserRole).toString()));
        if (item->checkState() == Qt::Checked)
            ticked.append(item->data(Qt::UserRole).toString());
    }
    // The dialog received codes, not positions, so this shows that they reached the right items.
    // Both lists follow the order of the items.
    QCOMPARE(ticked, (QStringList{"asia", "oceania"}));
    QCOMPARE(dialog.selectedCodes(), ticked);

    // Items 0 and 1 are africa and asia, so the selection turns into africa and oceania.
    // selectedCodes() must follow the current ticks and not the codes given to the constructor.
    list->item(0)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(dialog.selectedCodes(), (QStringList{"africa", "oceania"}));

    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    dialog.show();
    box->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestChoosers::languageDialogAtFirstLaunchOnly()
{
    ChooserTestSettings settings;
    // Precondition for the rest: the test only means something if the settings start out in the
    // first-launch state.
    QVERIFY(settings.firstAppLaunch());
    int shown = 0;
    int answer = QDialog::Rejected;
    // Captures by reference, so changing answer later alters the reply without installing a new
    // callback, and shown counts each dialog that asks for an answer.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        ++shown;
        // Another kind of dialog is counted but rejected, so it would upset the expected count.
        if (!qobject_cast<AppLanguageInitializerDialog *>(&dialog))
            return int(QDialog::Rejected);
        if (answer == QDialog::Accepted)
            okButton(dialog)->click();
        return dialog.result();
    });

    // Rejecting returns false and leaves the first-launch flag set, so the next call asks again.
    QVERIFY(!AppLanguageInitializerDialog::displayLanguageDialog(nullptr));
    QCOMPARE(shown, 1);
    QVERIFY(settings.firstAppLaunch());

    answer = QDialog::Accepted;
    QVERIFY(AppLanguageInitializerDialog::displayLanguageDialog(nullptr));
    QCOMPARE(shown, 2);
    QVERIFY(!settings.firstAppLaunch());

    // With the flag cleared the call still returns true but opens nothing: the count stays at 2.
    QVERIFY(AppLanguageInitializerDialog::displayLanguageDialog(nullptr));
    QCOMPARE(shown, 2);
}

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    // Set before QApplication and the settings are created, so that paths derived from HOME lead
    // into the temporary directory. home must outlive the test run, as its destructor removes the
    // directory.
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestChoosers test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_choosers.moc"
