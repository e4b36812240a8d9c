#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QStringList>

class CurrencyListWidget;
class QCheckBox;
class QTableWidgetItem;
class SearchLineEdit;

// Lets the user pick a currency code from a searchable table.
class ZARNKIT_EXPORT CurrencyChooserDialog : public Dialog
{
    Q_OBJECT
public:
    // Excluded codes are shown greyed and cannot be chosen.
    explicit CurrencyChooserDialog(QWidget *parent = nullptr,
                                   const QStringList &excludedCodes = QStringList());

    // The code of the current row, or empty.
    QString selectedCode() const;

private slots:
    void onSearchChanged(const QString &text);
    void onToggledAllCurrencies(bool all);
    void refresh();
    void onItemDoubleClicked(QTableWidgetItem *item);

private:
    bool searchMatch(const QString &code) const;

    SearchLineEdit *mSearchEdit = nullptr;
    CurrencyListWidget *mListWidget = nullptr;
    QCheckBox *mCheckShowAll = nullptr;
    QString mSearch;
    bool mShowAll = false;
    QStringList mExcludedCodes;
};
