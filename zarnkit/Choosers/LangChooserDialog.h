#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QLocale>
#include <QString>
#include <QStringList>

class LangListWidget;
class QCheckBox;
class QTableWidgetItem;
class SearchLineEdit;

// Lets the user pick a language code from a searchable table; also the flag lookups for
// language codes.
class ZARNKIT_EXPORT LangChooserDialog : public Dialog
{
    Q_OBJECT
public:
    // Excluded codes are shown greyed and cannot be chosen.
    LangChooserDialog(QWidget *parent, const QStringList &excludedCodes);

    // The code of the current row, or empty.
    QString selectedCode() const;

    // Resource path of the large flag of the language, or empty when no flag suits it.
    static QString pixmapFlagFromLang(const QString &lang);
    // Flag codes that suit the language code, best first.
    static QStringList searchBestFlagForLanguage(const QString &lang);
    // The same; without a country in the code, the locale's name gives it.
    static QStringList searchBestFlagForLanguage(const QString &lang, const QLocale &locale);

public slots:
    // Refuses to close without a chosen code.
    void accept() override;

private slots:
    void onSearchChanged(const QString &text);
    void onToggledAll(bool all);
    void refresh();
    void onItemDoubleClicked(QTableWidgetItem *item);

private:
    bool searchMatch(const QString &code) const;
    static void initAllCodes();

    SearchLineEdit *mSearchEdit = nullptr;
    LangListWidget *mListWidget = nullptr;
    QCheckBox *mCheckShowAll = nullptr;
    QString mSearch;
    bool mShowAll = false;
    QStringList mExcludedCodes;

    static QStringList mAllCodes;
};
