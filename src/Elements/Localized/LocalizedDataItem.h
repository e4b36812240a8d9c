/*
 * Ties a language code to an entry; a subclass overriding sync() must call this one, or the code
 * is not synced.
 */
#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// One language's entry of a LocalizedItem.
class SITELUNE_EXPORT LocalizedDataItem : public MObject
{
    Q_OBJECT
public:
    explicit LocalizedDataItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    virtual QString fullTextContent() const;

    QString lang() const { return mLang; }
    void setLang(const QString &code) { mLang = code; }

private:
    QString mLang;
};
