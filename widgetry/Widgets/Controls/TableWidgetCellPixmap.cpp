/*
 * Centres a fixed 20 by 20 label in a margin-less widget made for a table cell. Pictures are
 * scaled to that square without keeping their proportions.
 */
#include "TableWidgetCellPixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>

TableWidgetCellPixmap::TableWidgetCellPixmap(QWidget *parent)
    : QWidget(parent)
    , mLabel(new QLabel(this))
{
    mLabel->setAlignment(Qt::AlignCenter);
    mLabel->setScaledContents(true);
    mLabel->setFixedSize(20, 20);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLabel, 0, Qt::AlignCenter);
}

TableWidgetCellPixmap *TableWidgetCellPixmap::addPixmapWidget(QTableWidget *table, int row,
                                                              int column)
{
    auto *cell = new TableWidgetCellPixmap(table);
    // The table takes ownership, so the returned pointer is valid only until the cell widget is
    // replaced or removed.
    table->setCellWidget(row, column, cell);
    return cell;
}

void TableWidgetCellPixmap::setPixmap(const QPixmap &pixmap)
{
    mLabel->setPixmap(pixmap);
}
