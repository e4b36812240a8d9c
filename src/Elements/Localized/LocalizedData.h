#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// One site language's data of a component; each component kind has its own subclass.
class SITELUNE_EXPORT LocalizedData : public MObject
{
    Q_OBJECT
public:
    explicit LocalizedData(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    virtual bool isEmpty() const;
    // The words that full-text indexing takes from this language's data.
    virtual QString fullTextContent() const;

    QString langCode() const { return mLangCode; }
    void setLangCode(const QString &code) { mLangCode = code; }
    // Exact, case-sensitive match; two empty codes match.
    bool isLang(const QString &code) const;

private:
    QString mLangCode;
};
