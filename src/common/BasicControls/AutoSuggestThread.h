#pragma once

#include "src/sitelune_global.h"

#include <QStringList>
#include <QThread>

// One search of LineEditAutoSuggest over its own copy of the values and of the text. It
// deletes itself when it ends; a newer search interrupts it.
class SITELUNE_EXPORT AutoSuggestThread : public QThread
{
    Q_OBJECT
public:
    // At most this many suggestions per search.
    static const int MaxSuggestions = 11;

    AutoSuggestThread(const QStringList &suggestions, const QString &text);

signals:
    void searchStarted();
    void searchFinished();
    void suggestionFound(const QString &suggestion);

protected:
    void run() override;

private:
    // Entries that start with the text first, then those that contain it, each in list order;
    // an entry equal to the text is never offered.
    void search();

    QStringList mSuggestions;
    QString mText;
};
