#pragma once

#include "widgetry/widgetry_global.h"

#include <QCalendarWidget>
#include <QTextCharFormat>

// The month grid of the calendar popup: no navigation bar, no headers, cells painted light on
// dark with an outline under the mouse.
class WIDGETRY_EXPORT CalendarWidgetCustom : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit CalendarWidgetCustom(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void paintCell(QPainter *painter, const QRect &rect, const QDate &date) const override;

private:
    QWidget *internal_calendarView() const;

    QTextCharFormat mSelectionFormat;
};
