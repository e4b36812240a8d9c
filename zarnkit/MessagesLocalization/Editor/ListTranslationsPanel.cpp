/*
 * Fills the key table from the DataLocalizer and passes its selection on. Each entry point adjusts
 * the search criteria or mCurrentKey as needed and then runs internal_rebuild(), which gathers the
 * keys, filters them, refills the table and selects the current key again. mRebuilding silences
 * the table's own selection changes meanwhile, so listeners hear only of user selections and of a
 * current key being dropped.
 */
#include "ListTranslationsPanel.h"

#include "ListWidgetTranslations.h"
#include "zarnkit/MessagesLocalization/DataLocalizer.h"
#include "zarnkit/MessagesLocalization/MessagesLocalizerFile.h"

#include <QSet>
#include <QVBoxLayout>

ListTranslationsPanel::ListTranslationsPanel(QWidget *parent, DataLocalizer *data)
    : QWidget(parent)
    , mData(data)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mTable = new ListWidgetTranslations(this, data);
    layout->addWidget(mTable);
    connect(mTable, &ListWidgetTranslations::selectionChanged, this, &ListTranslationsPanel::onSelectionChanged);
}

void ListTranslationsPanel::rebuild()
{
    internal_rebuild();
    // Keys were added, renamed or removed: a current key that no longer exists is let go, so
    // that the panels following the selection offer nothing more to type into for it.
    if (!mCurrentKey.isEmpty() && !allkeys().contains(mCurrentKey.toLower())) {
        mCurrentKey.clear();
        emit selectionChanged(QString());
    }
}

void ListTranslationsPanel::onLoad()
{
    // Unlike onLangConfigChange(), this drops the key without a signal, so whoever shows the
    // selected message has to be reset separately.
    mCurrentKey.clear();
    internal_rebuild();
}

void ListTranslationsPanel::onSearchChanged(const SearchCriterias &criteria)
{
    // mCurrentKey is kept even if the search hides its row, so the row is selected again once a
    // wider search brings it back.
    mCriteria = criteria;
    internal_rebuild();
}

void ListTranslationsPanel::onLangConfigChange()
{
    if (!mCurrentKey.isEmpty()) {
        mCurrentKey.clear();
        // Sent before the table is refilled, so listeners let go of the old message first.
        emit selectionChanged(QString());
    }
    internal_rebuild();
}

void ListTranslationsPanel::onSelectionChanged(const QString &key)
{
    // Clearing and refilling the table changes its selection; passed on, that would make listeners
    // drop or reload a message the user never left.
    if (mRebuilding)
        return;
    // A lost selection is announced as an empty key, but mCurrentKey stays, so the next rebuild
    // can restore the row.
    if (!key.isEmpty())
        mCurrentKey = key;
    emit selectionChanged(key);
}

void ListTranslationsPanel::onEditionChanged()
{
    // Without a current row currentRow() is -1, which updateLine() ignores.
    mTable->updateLine(mTable->currentRow());
}

QStringList ListTranslationsPanel::allkeys() const
{
    QSet<QString> seen;
    QStringList keys;
    for (const MessagesLocalizerFile *file : mData->allPredefineLocalizerd()) {
        for (const MessagesLocalizerItem *item : file->items()) {
            // Keys differing only in case count as one: "Menu.Open" in one language and
            // "menu.open" in another give the single row "menu.open".
            const QString key = item->key().toLower();
            if (!seen.contains(key)) {
                seen.insert(key);
                keys << key;
            }
        }
    }
    return keys;
}

// A hit in a single language, predefined or customised, is enough to keep the key's row.
bool ListTranslationsPanel::match(const QString &key) const
{
    for (const MessagesLocalizerFile *file : mData->allPredefineLocalizerd()) {
        const MessagesLocalizerItem *item = file->item(key);
        if (item && item->match(mCriteria, mData))
            return true;
    }
    for (const MessagesLocalizerFile *file : mData->allCustomizedLocalizerd()) {
        const MessagesLocalizerItem *item = file->item(key);
        if (item && item->match(mCriteria, mData))
            return true;
    }
    return false;
}

void ListTranslationsPanel::internal_rebuild()
{
    mRebuilding = true;
    QStringList keys = allkeys();
    if (!mCriteria.isEmpty()) {
        QStringList kept;
        for (const QString &key : keys) {
            if (match(key))
                kept << key;
        }
        keys = kept;
    }
    buildFilteredKeys(keys);
    if (!mCurrentKey.isEmpty() && mTable->hasKey(mCurrentKey))
        mTable->setCurrentSelectedKey(mCurrentKey);
    mRebuilding = false;
}

void ListTranslationsPanel::buildFilteredKeys(const QStringList &keys)
{
    mTable->clearAllRows();
    for (const QString &key : keys)
        mTable->addLine(key);
    // Sorts by the source column again, whichever column the user had sorted by before the
    // rebuild.
    mTable->sortItems(0, Qt::AscendingOrder);
}
