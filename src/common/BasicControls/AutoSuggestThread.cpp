#include "AutoSuggestThread.h"

AutoSuggestThread::AutoSuggestThread(const QStringList &suggestions, const QString &text)
    : mSuggestions(suggestions)
    , mText(text)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void AutoSuggestThread::run()
{
    if (isInterruptionRequested())
        return;
    emit searchStarted();
    if (!mText.isEmpty())
        search();
    if (!isInterruptionRequested())
        emit searchFinished();
}

void AutoSuggestThread::search()
{
    QStringList candidates;
    for (const QString &entry : qAsConst(mSuggestions)) {
        if (entry.compare(mText, Qt::CaseInsensitive) != 0)
            candidates << entry;
    }
    QStringList rest = candidates;
    int found = 0;
    for (const QString &entry : qAsConst(candidates)) {
        if (!entry.startsWith(mText, Qt::CaseInsensitive))
            continue;
        rest.removeAll(entry);
        if (found == MaxSuggestions)
            return;
        emit suggestionFound(entry);
        ++found;
    }
    for (const QString &entry : qAsConst(rest)) {
        if (!entry.contains(mText, Qt::CaseInsensitive))
            continue;
        if (found == MaxSuggestions)
            return;
        emit suggestionFound(entry);
        ++found;
    }
}
