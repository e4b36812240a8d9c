#pragma once

#include "widgetry/widgetry_global.h"

#include <QWidget>

class QLabel;
class QPixmap;
class QTableWidget;

// Table cell showing a small centred picture.
class WIDGETRY_EXPORT TableWidgetCellPixmap : public QWidget
{
    Q_OBJECT

public:
    explicit TableWidgetCellPixmap(QWidget *parent = nullptr);

    // A new cell widget set at (row, column) of the table.
    static TableWidgetCellPixmap *addPixmapWidget(QTableWidget *table, int row, int column);
    void setPixmap(const QPixmap &pixmap);

private:
    QLabel *mLabel = nullptr;
};
