#pragma once

#include "widgetry/widgetry_global.h"

#include <QStringList>
#include <QThread>

class LineEditAutoSuggest;

// One search of LineEditAutoSuggest, on a copy of the values and of the text; reports its
// suggestions one by one and deletes itself once finished.
class WIDGETRY_EXPORT LineEditAutoSuggestThread : public QThread
{
    Q_OBJECT

public:
    static const int MaxSuggestions = 11;

    LineEditAutoSuggestThread();

    void setPredefinedSuggests(const QStringList &suggests);
    // Takes the owner's last edited text, simplified, as the search text.
    void start(LineEditAutoSuggest *owner);

signals:
    void searchStarted();
    void searchFinished();
    void suggestionFound(const QString &suggest);

protected:
    void setSearchText(const QString &text) { mSearchText = text; }
    void run() override;

private:
    QStringList mPredefinedSuggests;
    QString mSearchText;
};
