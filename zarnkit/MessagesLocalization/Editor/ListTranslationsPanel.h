/*
 * Declares the panel that owns the key table and keeps the search criteria and the current key
 * while the table's rows are thrown away and refilled.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/MessagesLocalization/SearchCriterias.h"

#include <QStringList>
#include <QWidget>

class DataLocalizer;
class ListWidgetTranslations;

// The left part of the web-message editor: the keys matching the search, one row each.
class ZARNKIT_EXPORT ListTranslationsPanel : public QWidget
{
    Q_OBJECT
public:
    ListTranslationsPanel(QWidget *parent, DataLocalizer *data);

    ListWidgetTranslations *tableWidget() const { return mTable; }
    QString currentKey() const { return mCurrentKey; }
    // Only stores the key, without selecting a row or emitting a signal. The next rebuild selects
    // its row, provided the key is spelt as in the table, where keys are lower-case.
    void setCurrentKey(const QString &key) { mCurrentKey = key; }

signals:
    void selectionChanged(const QString &key);

public slots:
    void rebuild();
    void onLoad();
    void onSelectionChanged(const QString &key);
    void onLangConfigChange();
    void onEditionChanged();
    void onSearchChanged(const SearchCriterias &criteria);

private:
    QStringList allkeys() const;
    bool match(const QString &key) const;
    void internal_rebuild();
    void buildFilteredKeys(const QStringList &keys);

    DataLocalizer *mData = nullptr;
    ListWidgetTranslations *mTable = nullptr;
    SearchCriterias mCriteria;
    QString mCurrentKey;
    // True while internal_rebuild() refills the table; onSelectionChanged() ignores calls during
    // that time.
    bool mRebuilding = false;
};
