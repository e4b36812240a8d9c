/*
 * Keeps the distinct search words of one language and answers whether a search matches them. A
 * hash set holds the words while the object is in use; the string list is the form in which they
 * are read and written, filled from the set before writing and turned back into it after reading.
 */
#include "FullTextKeywords.h"

#include "MObject/MObjectContext.h"
#include "zarncommon/Text/StringUtils.h"

#include <algorithm>

MOBJECT_REGISTER(FullTextKeywords)

FullTextKeywords::FullTextKeywords(QObject *parent)
    : MObject(parent)
{
}

void FullTextKeywords::sync(MObjectContext *context)
{
    MObject::sync(context);
    // The set is the authority. Sorted, so that equal sets write equal XML.
    if (!context->isReadingMode()) {
        mWords = mWordSet.values();
        mWords.sort();
    }
    context->sync(QStringLiteral("lng"), mLang);
    context->sync(QStringLiteral("words"), mWords);
    // Lookups use the set alone, so words just read would not be found without this step.
    if (context->isReadingMode())
        mWordSet = QSet<QString>(mWords.cbegin(), mWords.cend());
}

bool FullTextKeywords::copyDirect(const MObject *other)
{
    const auto *keywords = qobject_cast<const FullTextKeywords *>(other);
    if (!keywords)
        return false;
    mLang = keywords->mLang;
    mWords = keywords->mWords;
    mWordSet = keywords->mWordSet;
    return true;
}

void FullTextKeywords::addText(const QString &text)
{
    const QStringList pieces = StringUtils::splitTextForSearch(text);
    for (const QString &piece : pieces) {
        // Pieces of one or two characters are dropped: "sea" is kept, "of" is not.
        if (piece.size() > 2)
            mWordSet.insert(piece);
    }
}

QStringList FullTextKeywords::words() const
{
    return mWordSet.values();
}

bool FullTextKeywords::matches(const QStringList &searchWords) const
{
    return allWordsFound(searchWords, words());
}

bool FullTextKeywords::allWordsFound(const QStringList &searchWords, const QStringList &keywords)
{
    // The loop below would be skipped for an empty list and the search would match everything.
    if (searchWords.isEmpty())
        return false;
    for (const QString &word : searchWords) {
        // Partial words match in one direction: "gard" is found in "garden", but "gardens" is not.
        // Different keywords may satisfy different search words.
        const bool found = std::any_of(keywords.cbegin(), keywords.cend(), [&word](const QString &keyword) {
            return keyword.contains(word, Qt::CaseInsensitive);
        });
        if (!found)
            return false;
    }
    return true;
}
