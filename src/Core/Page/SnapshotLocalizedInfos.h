/*
 * Keeps the title of one language entry as a plain string, synced together with the data its base
 * class holds.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/Localized/LocalizedDataItem.h"

// One language's title of a page summary.
class SITELUNE_EXPORT SnapshotLocalizedInfos : public LocalizedDataItem
{
    Q_OBJECT
public:
    explicit SnapshotLocalizedInfos(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString title() const { return mTitle; }
    void setTitle(const QString &title) { mTitle = title; }

private:
    QString mTitle;
};
