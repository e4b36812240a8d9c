#pragma once

#include "src/sitelune_global.h"

#include "FullTextKeywords.h"
#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"

#include <QList>
#include <QString>
#include <QStringList>

// The search words of a page, one entry per language.
class SITELUNE_EXPORT FullTextKeywordsMultiLang : public MObject
{
    Q_OBJECT
public:
    explicit FullTextKeywordsMultiLang(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    // The first entry of that exact language; null when there is none, unless create is set,
    // which appends a new entry.
    FullTextKeywords *keywordsFor(const QString &lang, bool create);
    QList<FullTextKeywords *> keywordsList() const;

    // False when there is no entry for the language, else that entry's matches().
    bool matches(const QString &lang, const QStringList &searchWords) const;

    // Languages present here and in the other collection whose words differ; true when there
    // is at least one.
    bool changedLangs(const FullTextKeywordsMultiLang *other, QStringList &langs) const;

private:
    FullTextKeywords *find(const QString &lang) const;

    MObjectContainer<FullTextKeywords> mKeywordsByLang;
};
