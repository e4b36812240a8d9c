/*
 * Shows the places of a usage search as table rows and hands the current one back. setResult()
 * stores each place's kind and page key as item data in the first column, and currentPlace()
 * rebuilds the place from them, so the table needs no link to the result it was filled from. A
 * double click emits a signal without arguments, and a receiver can then ask currentPlace().
 */
#include "WidgetRefPages.h"

#include "EntityFinderResult.h"
#include "zarncommon/Drawing/WidgetUtils.h"

#include <QHeaderView>

namespace {

constexpr int KindRole = Qt::UserRole;
constexpr int PageKeyRole = Qt::UserRole + 1;

QTableWidgetItem *newCell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    // Leaving out Qt::ItemIsEditable keeps a double click from opening a cell editor.
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return cell;
}

} // namespace

WidgetRefPages::WidgetRefPages(QWidget *parent)
    : QTableWidget(parent)
{
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setColumnCount(2);
    setHorizontalHeaderLabels({tr("Location"), tr("Type")});
    QHeaderView *header = horizontalHeader();
    WidgetUtils::customizeHeaderViewOnWindows(header);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setCascadingSectionResizes(true);
    connect(this, &QTableWidget::itemDoubleClicked, this, &WidgetRefPages::doubleClic);
}

void WidgetRefPages::setResult(const EntityFinderResult &result)
{
    // Going through zero rows deletes the old items and leaves no current row before the new rows
    // are made.
    setRowCount(0);
    setRowCount(result.places.size());
    for (int row = 0; row < result.places.size(); ++row) {
        const EntityFinderItemInfo &place = result.places.at(row);
        QTableWidgetItem *location = newCell(place.locationText());
        location->setData(KindRole, place.kind);
        location->setData(PageKeyRole, place.pageKey);
        setItem(row, 0, location);
        setItem(row, 1, newCell(place.typeText()));
    }
    // A filled table starts with its first place current, so currentPlace() has an answer before
    // the first click.
    if (rowCount() > 0)
        setCurrentCell(0, 0);
}

EntityFinderItemInfo WidgetRefPages::currentPlace() const
{
    // currentRow() is -1 when nothing is current; the caller then gets a place of kind 0 with an
    // empty key.
    const QTableWidgetItem *cell = currentRow() < 0 ? nullptr : item(currentRow(), 0);
    if (!cell)
        return EntityFinderItemInfo();
    return EntityFinderItemInfo(cell->data(KindRole).toInt(), cell->data(PageKeyRole).toString());
}
