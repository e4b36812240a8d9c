/*
 * Declares a panel whose slots change either the search criteria or the language settings, and
 * whose two signals carry the result to the other panels. The data has to be loaded before onLoad
 * runs, since that is where the combos get their languages.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/MessagesLocalization/FilteringMessageItemInfos.h"
#include "zarnkit/MessagesLocalization/SearchCriterias.h"

#include <QStringList>
#include <QWidget>

class DataLocalizer;
class LocalizerToolWidget;
class QComboBox;
class QLabel;
class QPushButton;
class SearchLineEdit;

// The top row of the web-message editor: search field, thematic filters and the choice of
// source and target languages.
class ZARNKIT_EXPORT SearchPanel : public QWidget
{
    Q_OBJECT
public:
    SearchPanel(LocalizerToolWidget *owner, DataLocalizer *data);

    void loadComboBoxLangSource(QComboBox *combo, const QString &selected, const QStringList &extraLangs);
    void loadComboBoxLangTarget(QComboBox *combo, const QString &selected, const QStringList &extraLangs);
    // The index counts in the owner's filter list, not in the combo; one outside the list gives an
    // empty filter.
    FilteringMessageItemInfos getFilteringMessageItemInfos(int index) const;

    SearchLineEdit *searchLineEdit() const { return mSearch; }
    QComboBox *filterCombo() const { return mFilters; }
    QPushButton *extraInfoButton() const { return mExtraInfo; }
    QComboBox *sourceCombo() const { return mSourceLangs; }
    QComboBox *targetCombo() const { return mTargetLangs; }
    QLabel *targetLabel() const { return mTargetLabel; }

signals:
    // Also sent after a language change, with the criteria unchanged.
    void searchChanged(const SearchCriterias &criteria);
    void preferedLangChanged();

public slots:
    void onLoad();
    void onPreferedLangChanged(int index);
    void onPreferedTargetLangChanged(int index);
    void applySearch(const QString &text);
    void onFilteringMessageChanged(int index);
    void onClickExtraInfosMessage();

private:
    void fillLangs(QComboBox *combo, const QStringList &codes, const QString &selected);

    // The controls are children of the panel and Qt deletes them with it, so the getters hand out
    // no ownership.
    SearchLineEdit *mSearch = nullptr;
    QComboBox *mFilters = nullptr;
    QPushButton *mExtraInfo = nullptr;
    QComboBox *mSourceLangs = nullptr;
    QComboBox *mTargetLangs = nullptr;
    QLabel *mTargetLabel = nullptr;
    // Asked for the thematic filters; the languages and settings come from mData. Neither is
    // deleted here.
    LocalizerToolWidget *mOwner = nullptr;
    DataLocalizer *mData = nullptr;
    SearchCriterias mCriteria;
};
