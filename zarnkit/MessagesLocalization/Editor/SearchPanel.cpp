/*
 * Turns what the user types or picks into one SearchCriterias object and sends it out whole with
 * searchChanged. Keywords and patterns are set by different slots but live in the same mCriteria,
 * so a change to one keeps the other. The two language combos write the chosen code straight into
 * the settings held by DataLocalizer and then announce it. They stay empty until onLoad fills
 * them, and onLoad can run again whenever the data or the set of languages changes.
 */
#include "SearchPanel.h"

#include "widgetry/Widgets/LineEdit/SearchLineEdit.h"
#include "zarnkit/MessagesLocalization/DataLocalizer.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"
#include "zarnkit/MessagesLocalization/LocalizerToolWidget.h"
#include "zarnkit/TextDialogs/ExtraInfoMessageThemeDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

SearchPanel::SearchPanel(LocalizerToolWidget *owner, DataLocalizer *data)
    : QWidget(owner)
    , mOwner(owner)
    , mData(data)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);

    mSearch = new SearchLineEdit(this);
    mSearch->setMaximumWidth(400);
    connect(mSearch, &SearchLineEdit::textChanged, this, &SearchPanel::applySearch);
    row->addWidget(mSearch);

    mFilters = new QComboBox(this);
    // Added before the connect below, so the index change from -1 to 0 reaches no slot. The data
    // -1 lies outside every filter list, so getFilteringMessageItemInfos answers it with an empty
    // filter.
    mFilters->addItem(QStringLiteral("-- ") + tr("Filtering message") + QStringLiteral(" --"), -1);
    connect(mFilters, QOverload<int>::of(&QComboBox::currentIndexChanged),
            this, &SearchPanel::onFilteringMessageChanged);
    row->addWidget(mFilters);

    mExtraInfo = new QPushButton(this);
    mExtraInfo->hide();
    connect(mExtraInfo, &QPushButton::clicked, this, &SearchPanel::onClickExtraInfosMessage);
    row->addWidget(mExtraInfo);
    row->addStretch();

    row->addWidget(new QLabel(tr("Prefered source language"), this));
    mSourceLangs = new QComboBox(this);
    connect(mSourceLangs, QOverload<int>::of(&QComboBox::currentIndexChanged),
            this, &SearchPanel::onPreferedLangChanged);
    row->addWidget(mSourceLangs);

    mTargetLabel = new QLabel(data->isModeCustomizationMessages() ? tr("Prefered custom language")
                                                                  : tr("Prefered target language"), this);
    row->addWidget(mTargetLabel);
    mTargetLangs = new QComboBox(this);
    connect(mTargetLangs, QOverload<int>::of(&QComboBox::currentIndexChanged),
            this, &SearchPanel::onPreferedTargetLangChanged);
    row->addWidget(mTargetLangs);
}

// Appends without clearing, and selects by the stored code rather than by the label. A code that
// is not in the combo leaves the selection as it is, which is the first entry once an empty combo
// has been filled.
void SearchPanel::fillLangs(QComboBox *combo, const QStringList &codes, const QString &selected)
{
    for (const QString &code : codes)
        combo->addItem(LocalizationHelpers::labelLanguage(code, false), code);
    const int index = combo->findData(selected);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void SearchPanel::loadComboBoxLangSource(QComboBox *combo, const QString &selected, const QStringList &extraLangs)
{
    // Clearing and refilling move the current index, and the connected slot would write those
    // passing choices into the settings. The former state is put back afterwards instead of a
    // plain false, so a block set by the caller survives.
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    fillLangs(combo, mData->predefinedLangs() + extraLangs, selected);
    combo->blockSignals(blocked);
}

void SearchPanel::loadComboBoxLangTarget(QComboBox *combo, const QString &selected, const QStringList &extraLangs)
{
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    // Customisation offers only the extra languages, after a "..." entry that stands for none; the
    // other modes offer the predefined languages followed by the extra ones.
    QStringList codes = extraLangs;
    if (mData->isModeCustomizationMessages())
        combo->addItem(QStringLiteral("..."), QString());
    else
        codes = mData->predefinedLangs() + extraLangs;
    fillLangs(combo, codes, selected);
    if (mData->isModeCustomizationMessages()) {
        // The "..." entry alone counts 1 and leaves nothing to choose, so the combo and its label
        // hide together; one extra language makes 2 and shows both.
        const bool visible = combo->count() > 1;
        combo->setVisible(visible);
        mTargetLabel->setVisible(visible);
    }
    combo->blockSignals(blocked);
}

FilteringMessageItemInfos SearchPanel::getFilteringMessageItemInfos(int index) const
{
    // The list is asked of the owner at each call, so the index is checked against its present
    // size.
    const QList<FilteringMessageItemInfos> filters = mOwner->searchMessageFiltering();
    if (index < 0 || index >= filters.size())
        return FilteringMessageItemInfos();
    return filters.at(index);
}

void SearchPanel::onLoad()
{
    QStringList extraTargets;
    if (mData->isModeCustomizationMessages()) {
        const QStringList predefinedLangs = mData->predefinedLangs();
        // Keeps the custom languages that have no predefined file, each once: with en and fr
        // predefined and fr, nl, nl in the settings, only nl is added.
        const QSet<QString> predefined(predefinedLangs.cbegin(), predefinedLangs.cend());
        for (const QString &lang : mData->settings().mCustomLangs) {
            if (!predefined.contains(lang) && !extraTargets.contains(lang))
                extraTargets << lang;
        }
    }
    loadComboBoxLangSource(mSourceLangs, mData->settings().mPreferedSourceLang, QStringList());
    loadComboBoxLangTarget(mTargetLangs, mData->settings().mPreferedTargetLang, extraTargets);

    // Stays hidden when the owner offers no filter.
    mFilters->hide();
    const QList<FilteringMessageItemInfos> filters = mOwner->searchMessageFiltering();
    if (filters.isEmpty())
        return;
    mFilters->show();
    // Entry 0, which stands for no filter, is kept. Signals are not blocked here, so removing a
    // selected filter runs onFilteringMessageChanged and the selection ends on entry 0.
    while (mFilters->count() > 1)
        mFilters->removeItem(mFilters->count() - 1);
    // The data is the position in the owner's list, one less than the position in the combo: combo
    // entry 1 carries 0.
    for (int i = 0; i < filters.size(); ++i)
        mFilters->addItem(filters.at(i).label, i);
}

void SearchPanel::applySearch(const QString &text)
{
    mCriteria.setKeywords(text.trimmed(), SearchLineEdit::basicSplitWords(text));
    emit searchChanged(mCriteria);
}

void SearchPanel::onFilteringMessageChanged(int index)
{
    const FilteringMessageItemInfos filter = getFilteringMessageItemInfos(mFilters->itemData(index).toInt());
    if (filter.isEmpty()) {
        mExtraInfo->hide();
        // Drops the patterns of the filter chosen before; the keywords stay.
        mCriteria.setPatterns(QStringList());
    } else {
        if (filter.extraInfoText.isEmpty()) {
            mExtraInfo->hide();
        } else {
            mExtraInfo->setText(filter.extraInfoTitle);
            mExtraInfo->show();
        }
        mCriteria.setPatterns(filter.patterns);
    }
    emit searchChanged(mCriteria);
}

void SearchPanel::onClickExtraInfosMessage()
{
    // Looked up anew from the current entry, because the panel keeps no copy of the chosen filter.
    const FilteringMessageItemInfos filter = getFilteringMessageItemInfos(mFilters->currentData().toInt());
    if (filter.isEmpty() || filter.extraInfoText.isEmpty())
        return;
    ExtraInfoMessageThemeDialog dialog(this, filter.extraInfoTitle, filter.extraInfoText);
    dialog.exec();
}

void SearchPanel::onPreferedLangChanged(int index)
{
    // Stored before the signals, so that receivers reading the settings find the new code. The
    // criteria have not changed; they are sent again so that the list is searched with the new
    // language.
    mData->settings().mPreferedSourceLang = mSourceLangs->itemData(index).toString();
    emit preferedLangChanged();
    emit searchChanged(mCriteria);
}

void SearchPanel::onPreferedTargetLangChanged(int index)
{
    // The "..." entry carries a null string, so picking it stores no language code.
    mData->settings().mPreferedTargetLang = mTargetLangs->itemData(index).toString();
    emit preferedLangChanged();
    emit searchChanged(mCriteria);
}
