/*
 * Stores the typed text and its keywords together, as given.
 */
#include "SearchCriterias.h"

void SearchCriterias::setKeywords(const QString &text, const QStringList &keywords)
{
    mFullSearchQuery = text;
    mKeywords = keywords;
}
