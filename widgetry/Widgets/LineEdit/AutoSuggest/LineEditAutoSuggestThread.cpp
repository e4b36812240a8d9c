/*
 * Runs one search off the owner's thread. The values and the search text are set before the thread
 * starts and then only read by run(), so they need no lock. The signals are emitted from the
 * worker and reach the owner through its event loop.
 */
#include "LineEditAutoSuggestThread.h"

#include "LineEditAutoSuggest.h"

LineEditAutoSuggestThread::LineEditAutoSuggestThread()
    : QThread(nullptr)
{
    // With no parent, the thread outlives an owner destroyed in the middle of a search, so it has
    // to see to its own deletion.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void LineEditAutoSuggestThread::setPredefinedSuggests(const QStringList &suggests)
{
    mPredefinedSuggests = suggests;
}

void LineEditAutoSuggestThread::start(LineEditAutoSuggest *owner)
{
    if (owner)
        mSearchText = owner->lastEditedText().simplified();
    QThread::start(QThread::InheritPriority);
}

void LineEditAutoSuggestThread::run()
{
    if (isInterruptionRequested())
        return;
    emit searchStarted();

    // An empty text still reports start and finish, which makes the owner clear and hide its list.
    if (!mSearchText.isEmpty()) {
        QStringList candidates;
        for (const QString &value : qAsConst(mPredefinedSuggests)) {
            // A value equal to the text, case aside, has nothing left to complete. For "ab", the
            // values "Cab", "ab" and "abc" give "abc", then "Cab".
            if (value.compare(mSearchText, Qt::CaseInsensitive) != 0)
                candidates << value;
        }

        int reported = 0;
        QStringList rest = candidates;
        bool full = false;
        for (const QString &value : qAsConst(candidates)) {
            if (!value.startsWith(mSearchText, Qt::CaseInsensitive))
                continue;
            // Taken out of rest so that the second loop cannot report it again.
            rest.removeAll(value);
            if (reported >= MaxSuggestions) {
                full = true;
                break;
            }
            emit suggestionFound(value);
            ++reported;
        }
        for (int i = 0; !full && i < rest.size() && reported < MaxSuggestions; ++i) {
            if (rest.at(i).contains(mSearchText, Qt::CaseInsensitive)) {
                emit suggestionFound(rest.at(i));
                ++reported;
            }
        }
    }

    if (!isInterruptionRequested())
        emit searchFinished();
}
