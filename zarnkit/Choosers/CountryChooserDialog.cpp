/*
 * Shows countries in a table that is rebuilt whenever the search text or the "see all" box
 * changes. Both slots store their input in a member and call refresh(), which filters the codes
 * with searchMatch() and fills the list widget. The static half builds its code tables once from
 * Qt's locales and serves them to other classes as well. The static accessors trigger that build
 * themselves, whereas refresh() reads the country list directly and depends on the constructor
 * having done it.
 */
#include "CountryChooserDialog.h"

#include "ChooserTableTools.h"
#include "CountryListWidget.h"
#include "MondialZoneDefinition.h"
#include "widgetry/Widgets/LineEdit/SearchLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

QStringList CountryChooserDialog::mAllCountriesCodes;
QStringList CountryChooserDialog::mAllLanguageCodes;
// Maps a lower-case country code to its QLocale::Country value, for example "fr" to
// QLocale::France.
QMap<QString, int> CountryChooserDialog::mCountryCodeByIsoCode;

CountryChooserDialog::CountryChooserDialog(QWidget *parent, const QStringList &excludedCodes)
    : Dialog(parent)
    , mExcludedCodes(excludedCodes)
{
    setWindowTitle(tr("Choose a country"));
    enableAutoSaveGeometry(QString());

    mListWidget = new CountryListWidget(this);
    // buildLayout() creates the search field and the box and sets both member pointers, so it has
    // to run before refresh(), which uses the box.
    QVBoxLayout *layout = ChooserTableTools::buildLayout(
        this, mListWidget, tr("See all countries"), mSearchEdit, mCheckShowAll, &CountryChooserDialog::onSearchChanged,
        &CountryChooserDialog::onToggledAll, &CountryChooserDialog::onItemDoubleClicked);

    addDialogBox_OkCancel(layout);
    resize(500, 600);

    initCodesLangueAndCountries();
    refresh();
}

QString CountryChooserDialog::selectedCode() const
{
    return ChooserTableTools::currentCode(mListWidget);
}

void CountryChooserDialog::onSearchChanged(const QString &text)
{
    // simplified() trims the text and collapses inner spaces: "  new   zealand " becomes "new
    // zealand". Text made only of spaces becomes empty and counts as no search.
    mSearch = text.simplified();
    refresh();
}

void CountryChooserDialog::onToggledAll(bool all)
{
    mShowAll = all;
    refresh();
}

void CountryChooserDialog::onItemDoubleClicked(QTableWidgetItem *)
{
    accept();
}

// Empties the table before filling it, so the current row is lost and selectedCode() is empty
// until a row becomes current again. The sort also returns to the first column.
void CountryChooserDialog::refresh()
{
    mCheckShowAll->setEnabled(true);
    mListWidget->initTableWidget();

    bool fromAll = false;
    const QStringList codes = ChooserTableTools::codesToShow(
        commonUsedCountries(), mAllCountriesCodes, mShowAll, !mSearch.isEmpty(),
        [this](const QString &code) { return searchMatch(code); }, &fromAll);
    // The rows already come from the full list, so ticking the box would change nothing. It is
    // enabled again at the start of the next refresh.
    if (fromAll)
        mCheckShowAll->setEnabled(false);

    ChooserTableTools::fillTable(mListWidget, codes, mExcludedCodes,
                                 [this](const QString &code, bool enabled) {
                                     mListWidget->addLine(mListWidget, code, enabled);
                                 });
}

// Looks in the region name too, so typing a region lists the countries that belong to it.
bool CountryChooserDialog::searchMatch(const QString &code) const
{
    if (mSearch.isEmpty())
        return true;
    const QString region = MondialZoneDefinition::mondialRegionName(
        MondialZoneDefinition::mondialRegionFromCountry(code));
    return region.contains(mSearch, Qt::CaseInsensitive)
        || code.contains(mSearch, Qt::CaseInsensitive)
        || countryName(code).contains(mSearch, Qt::CaseInsensitive);
}

void CountryChooserDialog::initCodesLangueAndCountries()
{
    // mAllLanguageCodes is the last of the three tables to be filled, so once it has content the
    // others are complete.
    if (!mAllLanguageCodes.isEmpty())
        return;
    // Sets absorb repeats: many locales share a country, and name() leaves out the script, so two
    // locales can also share a name.
    QSet<QString> languages;
    QSet<QString> countries;
    const QLatin1Char separator('_');
    for (int language = 0; language < 350; ++language) {
        const QList<QLocale> locales = QLocale::matchingLocales(
            static_cast<QLocale::Language>(language), QLocale::AnyScript, QLocale::AnyCountry);
        for (const QLocale &locale : locales) {
            const QString name = locale.name();
            if (name.isEmpty())
                continue;
            languages.insert(name);
            if (!name.contains(separator))
                continue;
            // Takes what follows the first underscore: "fr_FR" gives "FR", stored as "fr". Lookups
            // must use the same lower case.
            const QString country = name.section(separator, 1).toLower();
            if (country.isEmpty())
                continue;
            countries.insert(country);
            mCountryCodeByIsoCode.insert(country, locale.country());
        }
    }
    mAllCountriesCodes = countries.values();
    // A QSet has no defined order, so sorting is what makes the lists the same from run to run.
    std::sort(mAllCountriesCodes.begin(), mAllCountriesCodes.end());
    mAllLanguageCodes = languages.values();
    std::sort(mAllLanguageCodes.begin(), mAllLanguageCodes.end());
}

QStringList CountryChooserDialog::allCountryCodes()
{
    initCodesLangueAndCountries();
    return mAllCountriesCodes;
}

QStringList CountryChooserDialog::allLanguageCodes()
{
    initCodesLangueAndCountries();
    return mAllLanguageCodes;
}

QStringList CountryChooserDialog::commonUsedCountries()
{
    return {QStringLiteral("fr"), QStringLiteral("de")};
}

QString CountryChooserDialog::countryName(const QString &code)
{
    initCodesLangueAndCountries();
    // A code missing from the map yields 0, which is QLocale::AnyCountry, so the result is Qt's
    // text for that value.
    const auto country = static_cast<QLocale::Country>(mCountryCodeByIsoCode.value(code.toLower()));
    return QLocale::countryToString(country);
}

QString CountryChooserDialog::pixmapFlag(const QString &code)
{
    return QStringLiteral(":/zarnkit/flags-normal/") + code.toLower() + QStringLiteral(".png");
}

void CountryChooserDialog::fillComboBox(QComboBox *combo)
{
    // The map orders the items by name and holds one code per name. Should two codes share a name,
    // the later one in code order replaces the earlier.
    QMap<QString, QString> codeByName;
    for (const QString &code : allCountryCodes()) {
        const QString name = countryName(code);
        if (!name.isEmpty())
            codeByName.insert(name, code);
    }
    for (auto it = codeByName.cbegin(); it != codeByName.cend(); ++it)
        combo->addItem(it.key(), it.value());
}
