/*
 * Groups the search words of a page by language. Lookups go through find(), a linear scan, and a
 * missing entry is added only when keywordsFor() is asked to create it. Matching is left to the
 * entry found, while changedLangs() compares two collections in both directions.
 */
#include "FullTextKeywordsMultiLang.h"

#include "MObject/MObjectContext.h"

#include <QSet>

MOBJECT_REGISTER(FullTextKeywordsMultiLang)

FullTextKeywordsMultiLang::FullTextKeywordsMultiLang(QObject *parent)
    : MObject(parent)
{
}

void FullTextKeywordsMultiLang::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("keywords_by_lang"), mKeywordsByLang);
}

bool FullTextKeywordsMultiLang::copyDirect(const MObject *other)
{
    const auto *collection = qobject_cast<const FullTextKeywordsMultiLang *>(other);
    if (!collection)
        return false;
    return mKeywordsByLang.copyFrom(collection->mKeywordsByLang);
}

FullTextKeywords *FullTextKeywordsMultiLang::find(const QString &lang) const
{
    const QList<FullTextKeywords *> entries = keywordsList();
    for (FullTextKeywords *entry : entries) {
        // The comparison is case-sensitive, so "en" and "EN" are separate entries.
        if (entry->lang() == lang)
            return entry;
    }
    return nullptr;
}

FullTextKeywords *FullTextKeywordsMultiLang::keywordsFor(const QString &lang, bool create)
{
    if (FullTextKeywords *entry = find(lang))
        return entry;
    if (!create)
        return nullptr;
    auto *entry = new FullTextKeywords;
    // find() recognises an entry by its language alone, so a later call returns this one instead
    // of adding a second.
    entry->setLang(lang);
    mKeywordsByLang.append(entry);
    return entry;
}

QList<FullTextKeywords *> FullTextKeywordsMultiLang::keywordsList() const
{
    return mKeywordsByLang.list();
}

bool FullTextKeywordsMultiLang::matches(const QString &lang, const QStringList &searchWords) const
{
    const FullTextKeywords *entry = find(lang);
    return entry && entry->matches(searchWords);
}

bool FullTextKeywordsMultiLang::changedLangs(const FullTextKeywordsMultiLang *other, QStringList &langs) const
{
    // A language on one side only is a change too: its words appeared or went.
    QSet<QString> changed;
    // Without another collection nothing is compared: langs comes back empty and the result is
    // false.
    if (other) {
        const QList<FullTextKeywords *> entries = other->keywordsList();
        for (const FullTextKeywords *entry : entries) {
            // With fr and en here and en and de in the other collection, this loop reports de as
            // missing here, and en if its words differ; the loop after it adds fr.
            const FullTextKeywords *previous = find(entry->lang());
            if (!previous || !previous->equals(entry))
                changed.insert(entry->lang());
        }
        for (const FullTextKeywords *entry : keywordsList()) {
            if (!other->find(entry->lang()))
                changed.insert(entry->lang());
        }
    }
    // The caller's list is replaced, not extended. Sorting gives a stable order, which the hash
    // set does not.
    langs = changed.values();
    langs.sort();
    return !changed.isEmpty();
}
