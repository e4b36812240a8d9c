/*
 * Rebuilds a chooser table from a list of codes. A refresh first wipes and restyles the table with
 * initTableWidget(), then lets codesToShow() pick the codes, and finally has fillTable() add the
 * lines through a callback that ends up in addRow(). The code of a row lives in the user data of
 * its column 0 item, where isoCode() and currentCode() look for it.
 */
#include "ChooserTableTools.h"

#include <QHeaderView>
#include <QTableWidget>

void ChooserTableTools::initTableWidget(QTableWidget *table)
{
    clearAllRows(table);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView *header = table->horizontalHeader();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setCascadingSectionResizes(true);
    table->setAlternatingRowColors(true);
    // The indicator is set before sorting is enabled, because enabling it sorts at once by the
    // column the header marks.
    header->setSortIndicator(0, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    table->setEditTriggers(QAbstractItemView::EditKeyPressed);
}

void ChooserTableTools::clearAllRows(QTableWidget *table)
{
    table->clear();
    table->clearContents();
    // Dropping the columns as well as the rows lets the next addRow() start from row 0 and set the
    // headers afresh.
    table->setColumnCount(0);
    table->setRowCount(0);
}

int ChooserTableTools::addRow(QTableWidget *table, const QStringList &headers, bool enabled,
                              const ItemFactory &newItem)
{
    const int row = table->rowCount();
    table->insertRow(row);
    // A wiped table has no columns, so the first row has to create them before its cells are set.
    // A table that receives no row therefore shows no headers.
    if (row == 0) {
        table->setColumnCount(headers.size());
        table->setHorizontalHeaderLabels(headers);
    }
    // ItemIsEditable is in neither set, so the edit key opens no editor on these cells.
    const Qt::ItemFlags flags = enabled ? (Qt::ItemIsSelectable | Qt::ItemIsEnabled) : Qt::NoItemFlags;
    for (int column = 0; column < headers.size(); ++column) {
        QTableWidgetItem *item = newItem();
        item->setFlags(flags);
        table->setItem(row, column, item);
    }
    return row;
}

// Relies on the line having been filled with its code under Qt::UserRole in column 0. A row
// without an item there gives an empty string.
QString ChooserTableTools::isoCode(const QTableWidget *table, int row)
{
    const QTableWidgetItem *item = table->item(row, 0);
    if (!item)
        return QString();
    return item->data(Qt::UserRole).toString();
}

QString ChooserTableTools::currentCode(const QTableWidget *table)
{
    const int row = table->currentRow();
    if (row < 0)
        return QString();
    return isoCode(table, row);
}

// fromAll must point to a bool. For example, with short list {a, b}, all codes {a, b, c} and a
// search matching only c, the first pass keeps nothing, the second keeps c and fromAll becomes
// true. With showAll set, c is already found in the first pass and fromAll stays false.
QStringList ChooserTableTools::codesToShow(const QStringList &shortList, const QStringList &allCodes,
                                           bool showAll, bool searching, const CodeMatcher &match,
                                           bool *fromAll)
{
    *fromAll = false;
    QStringList kept;
    for (const QString &code : showAll ? allCodes : shortList) {
        if (match(code))
            kept.append(code);
    }
    if (!searching || showAll || !kept.isEmpty())
        return kept;
    for (const QString &code : allCodes) {
        if (match(code))
            kept.append(code);
    }
    *fromAll = !kept.isEmpty();
    return kept;
}

void ChooserTableTools::fillTable(QTableWidget *table, const QStringList &codes,
                                  const QStringList &excluded,
                                  const std::function<void(const QString &, bool)> &addLine)
{
    // Rows must stay where they were appended while their cells are set.
    table->setSortingEnabled(false);
    // The exclusion test is exact and case-sensitive, so excluded codes must be spelled as they
    // are in codes.
    for (const QString &code : codes)
        addLine(code, !excluded.contains(code));
    table->sortItems(0, Qt::AscendingOrder);
    table->setSortingEnabled(true);
}
