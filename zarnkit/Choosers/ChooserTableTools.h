#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QTableWidget;
class QTableWidgetItem;

// What the chooser tables and dialogs share: the table's look, appending a row, and the codes
// a search leaves.
class ChooserTableTools
{
public:
    using CodeMatcher = std::function<bool(const QString &code)>;
    using ItemFactory = std::function<QTableWidgetItem *()>;

    static void initTableWidget(QTableWidget *table);
    static void clearAllRows(QTableWidget *table);
    // Appends a row of new items (no flags when disabled) and returns its index.
    static int addRow(QTableWidget *table, const QStringList &headers, bool enabled,
                      const ItemFactory &newItem);
    static QString isoCode(const QTableWidget *table, int row);
    static QString currentCode(const QTableWidget *table);

    // The codes of the short list (or all) that match; with nothing found among the short list
    // for a search, the matches of all codes, and fromAll is set when there are some.
    static QStringList codesToShow(const QStringList &shortList, const QStringList &allCodes,
                                   bool showAll, bool searching, const CodeMatcher &match,
                                   bool *fromAll);
    // Fills the table with the codes (rows of excluded codes are disabled), then sorts it once.
    static void fillTable(QTableWidget *table, const QStringList &codes,
                          const QStringList &excluded,
                          const std::function<void(const QString &code, bool enabled)> &addLine);
};
