#pragma once

#include "src/sitelune_global.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

// What a page search looks for: the words, how (1 words of the content, 2 a ":show " search
// for a reference key, "html" or "anchor") and in which language's keywords.
class SITELUNE_EXPORT SearchCriteria
{
public:
    enum Mode { NoSearch = 0, WordSearch = 1, ShowSearch = 2 };

    // Fills mode and words from the text typed in the search box; the language stays.
    void parse(const QString &text);

    QString lang;
    int mode = NoSearch;
    QStringList words;
};

Q_DECLARE_METATYPE(SearchCriteria)
