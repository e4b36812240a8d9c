#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QMap>
#include <QString>
#include <QStringList>

class CountryListWidget;
class QCheckBox;
class QComboBox;
class QTableWidgetItem;
class SearchLineEdit;

// Lets the user pick a country code from a searchable table; also the tables of the country
// and language codes Qt knows, and the country flags.
class ZARNKIT_EXPORT CountryChooserDialog : public Dialog
{
    Q_OBJECT
public:
    // Excluded codes are shown greyed and cannot be chosen.
    CountryChooserDialog(QWidget *parent, const QStringList &excludedCodes);

    // The code of the current row, or empty.
    QString selectedCode() const;

    static void initCodesLangueAndCountries();
    // Lower-case two-letter codes, sorted.
    static QStringList allCountryCodes();
    // Locale names, sorted.
    static QStringList allLanguageCodes();
    static QStringList commonUsedCountries();
    static QString countryName(const QString &code);
    // Resource path of the large flag of a country (or "qc"); the picture may be missing.
    static QString pixmapFlag(const QString &code);
    // One item per country name, with its code as item data.
    static void fillComboBox(QComboBox *combo);

private slots:
    void onSearchChanged(const QString &text);
    void onToggledAll(bool all);
    void refresh();
    void onItemDoubleClicked(QTableWidgetItem *item);

private:
    bool searchMatch(const QString &code) const;

    SearchLineEdit *mSearchEdit = nullptr;
    CountryListWidget *mListWidget = nullptr;
    QCheckBox *mCheckShowAll = nullptr;
    QString mSearch;
    bool mShowAll = false;
    QStringList mExcludedCodes;

    static QStringList mAllCountriesCodes;
    static QStringList mAllLanguageCodes;
    static QMap<QString, int> mCountryCodeByIsoCode;
};
