/*
 * Shows currencies in a table, starting from a short list of four codes. Typing or toggling the
 * box updates a member and calls refresh(), which wipes the table, selects the codes through
 * searchMatch() and adds the lines again. A double click accepts the dialog, and the caller then
 * reads the choice with selectedCode(), which looks at the table's current row.
 */
#include "CurrencyChooserDialog.h"

#include "ChooserTableTools.h"
#include "CurrencyListWidget.h"
#include "widgetry/Widgets/LineEdit/SearchLineEdit.h"
#include "zarncommon/Currency/CurrencyUtils.h"

#include <QCheckBox>
#include <QVBoxLayout>

CurrencyChooserDialog::CurrencyChooserDialog(QWidget *parent, const QStringList &excludedCodes)
    : Dialog(parent)
    , mExcludedCodes(excludedCodes)
{
    setWindowTitle(tr("Choose a currency"));
    enableAutoSaveGeometry(QString());

    mListWidget = new CurrencyListWidget(this);
    // Assigns mSearchEdit and mCheckShowAll through reference parameters; refresh() at the end of
    // the constructor needs the box to exist.
    QVBoxLayout *layout = ChooserTableTools::buildLayout(
        this, mListWidget, tr("See all currencies"), mSearchEdit, mCheckShowAll, &CurrencyChooserDialog::onSearchChanged,
        &CurrencyChooserDialog::onToggledAllCurrencies, &CurrencyChooserDialog::onItemDoubleClicked);

    addDialogBox_OkCancel(layout);
    resize(500, 600);
    refresh();
}

QString CurrencyChooserDialog::selectedCode() const
{
    return ChooserTableTools::currentCode(mListWidget);
}

void CurrencyChooserDialog::onSearchChanged(const QString &text)
{
    // Surrounding and repeated spaces are dropped, so "swiss  franc" is searched as "swiss franc"
    // and blanks alone end the search.
    mSearch = text.simplified();
    refresh();
}

void CurrencyChooserDialog::onToggledAllCurrencies(bool all)
{
    mShowAll = all;
    refresh();
}

void CurrencyChooserDialog::onItemDoubleClicked(QTableWidgetItem *)
{
    accept();
}

void CurrencyChooserDialog::refresh()
{
    mCheckShowAll->setEnabled(true);
    mListWidget->initTableWidget();

    static const QStringList shortList = {QStringLiteral("EUR"), QStringLiteral("USD"),
                                          QStringLiteral("CHF"), QStringLiteral("BRL")};
    bool fromAll = false;
    // The box takes priority over the short list. Without it, a search that finds nothing among
    // the four codes is repeated over the full list.
    const QStringList codes = ChooserTableTools::codesToShow(
        shortList, CurrencyUtils::listIsoCodes(), mShowAll, !mSearch.isEmpty(),
        [this](const QString &code) { return searchMatch(code); }, &fromAll);
    // Full-list matches are already on show, so the box has nothing to add until the next refresh
    // enables it again.
    if (fromAll)
        mCheckShowAll->setEnabled(false);

    ChooserTableTools::fillTable(mListWidget, codes, mExcludedCodes,
                                 [this](const QString &code, bool enabled) {
                                     mListWidget->addLine(mListWidget, code, enabled);
                                 });
}

// An empty search accepts any code, which lets the unfiltered short or full list through.
// Otherwise a part of the code, name or symbol is enough: "us" finds USD by its code.
bool CurrencyChooserDialog::searchMatch(const QString &code) const
{
    if (mSearch.isEmpty())
        return true;
    return code.contains(mSearch, Qt::CaseInsensitive)
        || CurrencyListWidget::currencyName(code).contains(mSearch, Qt::CaseInsensitive)
        || CurrencyUtils::currencySymbol(code, QLocale::CurrencySymbol).contains(mSearch, Qt::CaseInsensitive);
}
