/*
 * Splits the typed text into a search mode and its words.
 */
#include "SearchCriteria.h"

#include "zarncommon/Text/StringUtils.h"

void SearchCriteria::parse(const QString &text)
{
    QString simplified = text.simplified();
    const QString showPrefix = QStringLiteral(":show ");
    // simplified() has removed trailing blanks, so ":show" with nothing behind it lacks the
    // prefix's blank and is searched as a word.
    if (!simplified.startsWith(showPrefix, Qt::CaseInsensitive)) {
        mode = WordSearch;
        words = simplified.isEmpty() ? QStringList() : StringUtils::splitTextForSearch(simplified);
        return;
    }
    mode = ShowSearch;
    simplified.remove(0, showPrefix.size());
    if (simplified.size() >= 2 && simplified.startsWith(QLatin1Char('"')) && simplified.endsWith(QLatin1Char('"'))) {
        // Quotes keep the case and the blanks: "My Page" stays one word, while the same text
        // unquoted becomes my and page.
        words = QStringList{simplified.mid(1, simplified.size() - 2)};
        return;
    }
    words = simplified.simplified().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
