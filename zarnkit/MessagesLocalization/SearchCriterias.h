#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QString>
#include <QStringList>

// What the user searches for in the web-message editor: the typed text, its folded words and
// the key patterns of a thematic filter.
class ZARNKIT_EXPORT SearchCriterias
{
public:
    SearchCriterias() = default;

    void setKeywords(const QString &text, const QStringList &keywords);
    void setPatterns(const QStringList &patterns) { mPatterns = patterns; }

    QString fullSearchQuery() const { return mFullSearchQuery; }
    QStringList keywords() const { return mKeywords; }
    const QStringList &patterns() const { return mPatterns; }

    // The typed text alone does not count.
    bool isEmpty() const { return mKeywords.isEmpty() && mPatterns.isEmpty(); }

private:
    QString mFullSearchQuery;
    QStringList mKeywords;
    QStringList mPatterns;
};
