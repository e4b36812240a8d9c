/*
 * Hands the base search thread its values and text at construction.
 */
#include "AutoSuggestThread.h"

AutoSuggestThread::AutoSuggestThread(const QStringList &suggestions, const QString &text)
{
    setPredefinedSuggests(suggestions);
    setSearchText(text);
}
