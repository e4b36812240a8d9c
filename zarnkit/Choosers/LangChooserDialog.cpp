/*
 * Lets the user pick a language or locale code and also works out which country flag stands for a
 * language. The dialog side reacts to the search field and the box by storing their state and
 * calling refresh(), which rebuilds the table from a short list or from the locale names gathered
 * by initAllCodes(). The flag side is static and needs no dialog: pixmapFlagFromLang() takes the
 * first country proposed by searchBestFlagForLanguage() and turns it into a picture path.
 */
#include "LangChooserDialog.h"

#include "ChooserTableTools.h"
#include "CountryChooserDialog.h"
#include "LangListWidget.h"
#include "widgetry/Widgets/LineEdit/SearchLineEdit.h"

#include <QCheckBox>
#include <QSet>
#include <QVBoxLayout>

// Filled once, by the first dialog created, and then reused. The order is arbitrary, which does
// not matter because the table sorts its rows.
QStringList LangChooserDialog::mAllCodes;

LangChooserDialog::LangChooserDialog(QWidget *parent, const QStringList &excludedCodes)
    : Dialog(parent)
    , mExcludedCodes(excludedCodes)
{
    setWindowTitle(tr("Choose a language"));
    enableAutoSaveGeometry(QString());

    mListWidget = new LangListWidget(this);
    QVBoxLayout *layout = ChooserTableTools::buildLayout(
        this, mListWidget, tr("See all langs"), mSearchEdit, mCheckShowAll, &LangChooserDialog::onSearchChanged,
        &LangChooserDialog::onToggledAll, &LangChooserDialog::onItemDoubleClicked);

    addDialogBox_OkCancel(layout);
    resize(500, 600);

    CountryChooserDialog::initCodesLangueAndCountries();
    initAllCodes();
    refresh();
}

void LangChooserDialog::initAllCodes()
{
    if (!mAllCodes.isEmpty())
        return;
    // name() omits the script, so locales that differ only in script give the same name; the set
    // keeps one.
    QSet<QString> names;
    for (int language = 0; language < 350; ++language) {
        const QList<QLocale> locales = QLocale::matchingLocales(
            static_cast<QLocale::Language>(language), QLocale::AnyScript, QLocale::AnyCountry);
        for (const QLocale &locale : locales) {
            const QString name = locale.name();
            if (!name.isEmpty())
                names.insert(name);
        }
    }
    mAllCodes = names.values();
}

QString LangChooserDialog::selectedCode() const
{
    return ChooserTableTools::currentCode(mListWidget);
}

// Without a current row the dialog stays open, so an accepted dialog has a code to return. Double
// clicks pass through here too.
void LangChooserDialog::accept()
{
    if (selectedCode().isEmpty())
        return;
    QDialog::accept();
}

void LangChooserDialog::onSearchChanged(const QString &text)
{
    mSearch = text.simplified();
    refresh();
}

void LangChooserDialog::onToggledAll(bool all)
{
    mShowAll = all;
    refresh();
}

void LangChooserDialog::onItemDoubleClicked(QTableWidgetItem *)
{
    accept();
}

void LangChooserDialog::refresh()
{
    mCheckShowAll->setEnabled(true);
    mListWidget->initTableWidget();

    // These are bare language codes, while the full list holds locale names such as "fr_FR".
    // Exclusion compares whole strings, so excluding "fr" greys that row but not "fr_FR".
    static const QStringList shortList = {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"),
                                          QStringLiteral("pt"), QStringLiteral("it"), QStringLiteral("es")};
    bool fromAll = false;
    const QStringList codes = ChooserTableTools::codesToShow(
        shortList, mAllCodes, mShowAll, !mSearch.isEmpty(),
        [this](const QString &code) { return searchMatch(code); }, &fromAll);
    // A search that had to fall back on the full list makes the box pointless, so it is greyed
    // until the next refresh.
    if (fromAll)
        mCheckShowAll->setEnabled(false);

    ChooserTableTools::fillTable(mListWidget, codes, mExcludedCodes,
                                 [this](const QString &code, bool enabled) {
                                     mListWidget->addLine(mListWidget, code, enabled);
                                 });
}

bool LangChooserDialog::searchMatch(const QString &code) const
{
    if (mSearch.isEmpty())
        return true;
    const QLocale locale(code);
    // Both the native and the English name count, so "deutsch" and "german" each find "de".
    if (code.contains(mSearch, Qt::CaseInsensitive)
        || locale.nativeLanguageName().contains(mSearch, Qt::CaseInsensitive)
        || QLocale::languageToString(locale.language()).contains(mSearch, Qt::CaseInsensitive))
        return true;
    // QLocale supplies a default country for a bare code like "fr", which the code itself never
    // named, so two-letter codes are not matched by country. "fr_CA" has five characters and is
    // found by "canada".
    return code.size() > 2
        && QLocale::countryToString(locale.country()).contains(mSearch, Qt::CaseInsensitive);
}

QString LangChooserDialog::pixmapFlagFromLang(const QString &lang)
{
    const QStringList flags = searchBestFlagForLanguage(lang);
    if (flags.isEmpty())
        return QString();
    return CountryChooserDialog::pixmapFlag(flags.first());
}

QStringList LangChooserDialog::searchBestFlagForLanguage(const QString &lang)
{
    return searchBestFlagForLanguage(lang, QLocale(lang));
}

// Proposes lower-case flag codes, best first. A country written in lang is used as it stands, and
// locale is consulted only when lang has no underscore: "de" becomes "de_DE" through QLocale and
// gives "de", while "de_CH" gives "ch".
QStringList LangChooserDialog::searchBestFlagForLanguage(const QString &lang, const QLocale &locale)
{
    const QLatin1Char separator('_');
    QString language;
    QString country;
    QString explicitCountry;
    if (lang.contains(separator)) {
        language = lang.section(separator, 0, 0).toLower();
        country = lang.section(separator, 1).toLower();
        explicitCountry = country;
    } else {
        const QString name = locale.name();
        language = name.section(separator, 0, 0).toLower();
        if (name.contains(separator))
            country = name.section(separator, 1).toLower();
    }

    // Must come before the language rules, or "en_GB" would get the "us" flag first. Only a
    // country written in lang counts here, not one that QLocale filled in.
    if (explicitCountry == QLatin1String("gb") || explicitCountry == QLatin1String("fr")
        || explicitCountry == QLatin1String("us"))
        return {explicitCountry};
    // Has to precede the general French rule, which puts "fr" first. The comparison is
    // case-sensitive, so "fr_ca" falls through to that rule.
    if (lang == QLatin1String("fr_CA"))
        return {QStringLiteral("qc"), QStringLiteral("fr")};
    if (language == QLatin1String("en"))
        return {QStringLiteral("us"), QStringLiteral("gb")};
    if (language == QLatin1String("fr"))
        return {QStringLiteral("fr"), QStringLiteral("qc")};
    // For other languages the country decides. When none is known, as for the "C" locale, the list
    // holds one empty string.
    return {country};
}
