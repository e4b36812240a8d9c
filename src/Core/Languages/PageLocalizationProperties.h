#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/Localized/LocalizedItem.h"

#include <QString>

// The language records of a page: its title, description and keywords per language, and the
// one language the page may be forced to.
class SITELUNE_EXPORT PageLocalizationProperties : public LocalizedItem
{
    Q_OBJECT
public:
    explicit PageLocalizationProperties(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;

    bool hasForcedLang() const { return mHasForcedLang; }
    void setHasForcedLang(bool forced) { mHasForcedLang = forced; }
    // The forced language, empty while the page is not forced to one.
    QString forcedLang() const;
    void setForcedLang(const QString &code) { mForcedLang = code; }

private:
    bool mHasForcedLang = false;
    QString mForcedLang;
};
