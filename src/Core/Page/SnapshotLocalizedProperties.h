#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/Localized/LocalizedItem.h"

// The forced language and the per-language titles of a page summary.
class SITELUNE_EXPORT SnapshotLocalizedProperties : public LocalizedItem
{
    Q_OBJECT
public:
    explicit SnapshotLocalizedProperties(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;

    QString forcedLang() const { return mForcedLang; }
    void setForcedLang(const QString &code) { mForcedLang = code; }

private:
    QString mForcedLang;
};
