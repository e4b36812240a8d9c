/*
 * Sets up a read-only table that selects whole rows and passes double clicks, the Delete key and
 * selection changes on as signals, leaving the action to the receiver.
 */
#include "TableView.h"

#include "zarncommon/Drawing/WidgetUtils.h"

#include <QHeaderView>
#include <QKeyEvent>

TableView::TableView(QWidget *parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(true);
    horizontalHeader()->setCascadingSectionResizes(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(true);
    WidgetUtils::customizeHeaderViewOnWindows(horizontalHeader());
    verticalHeader()->hide();
    // Qualified with the base class because TableView declares a doubleClicked() of its own, which
    // hides this one.
    connect(this, &QAbstractItemView::doubleClicked, this, &TableView::onDoubleClicked);
}

void TableView::onDoubleClicked(const QModelIndex &index)
{
    Q_UNUSED(index)
    emit doubleClicked();
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Delete)) {
        emit removeElementRequested();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // Runs even while the signal is held back, as the base class updates the display of the
    // changed rows.
    QTableView::selectionChanged(selected, deselected);
    if (!mSignalsBlocked)
        emit sig_selectionChanged(selected, deselected);
}
