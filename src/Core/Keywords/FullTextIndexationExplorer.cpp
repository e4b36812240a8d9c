/*
 * Gathers searchable text from a walked tree: localized objects give their language and text, and
 * the words land in the target's entry for that language. Other objects are passed over.
 */
#include "FullTextIndexationExplorer.h"

#include "FullTextKeywordsMultiLang.h"
#include "src/Elements/Localized/LocalizedData.h"
#include "src/Elements/Localized/LocalizedDataItem.h"
#include "zarncommon/Text/StringUtils.h"

FullTextIndexationExplorer::FullTextIndexationExplorer(FullTextKeywordsMultiLang *target)
    : mTarget(target)
{
}

void FullTextIndexationExplorer::handle(MObject *object)
{
    if (const auto *data = qobject_cast<LocalizedData *>(object)) {
        addText(data->langCode(), data->fullTextContent());
        return;
    }
    if (const auto *item = qobject_cast<LocalizedDataItem *>(object))
        addText(item->lang(), item->fullTextContent());
}

void FullTextIndexationExplorer::handle(Serializable *)
{
}

void FullTextIndexationExplorer::addText(const QString &lang, const QString &text)
{
    if (!mTarget)
        return;
    // Normalising comes first because FullTextKeywords::addText() only splits and stores what it
    // gets. With create set, keywordsFor() makes a missing entry, so the result can be used
    // without a null test.
    mTarget->keywordsFor(lang, true)->addText(StringUtils::normalizeTextForSearch(text));
}
