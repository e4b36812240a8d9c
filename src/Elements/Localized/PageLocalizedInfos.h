/*
 * Adds three plain strings to the language entry it derives from. The setters store them
 * unchecked, sync carries them to and from storage, and fullTextContent offers them as one text to
 * code that knows just the base class.
 */
#pragma once

#include "src/sitelune_global.h"

#include "LocalizedDataItem.h"

// One language's page texts: title, description and keywords.
class SITELUNE_EXPORT PageLocalizedInfos : public LocalizedDataItem
{
    Q_OBJECT
public:
    explicit PageLocalizedInfos(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    QString fullTextContent() const override;

    QString title() const { return mTitle; }
    void setTitle(const QString &title) { mTitle = title; }
    QString description() const { return mDescription; }
    void setDescription(const QString &description) { mDescription = description; }
    QString keywords() const { return mKeywords; }
    void setKeywords(const QString &keywords) { mKeywords = keywords; }

private:
    QString mTitle;
    QString mDescription;
    QString mKeywords;
};
