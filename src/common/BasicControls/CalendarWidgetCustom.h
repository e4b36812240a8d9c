#pragma once

#include "src/sitelune_global.h"

#include <QCalendarWidget>
#include <QTextCharFormat>

namespace BasicControls {

// The month grid of the program's calendar popup: no navigation bar and no headers, cells
// painted by itself on a background picture, with a frame under the mouse.
class SITELUNE_EXPORT CalendarWidgetCustom : public QCalendarWidget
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
    // The grid inside the calendar, found through the calendar's layout.
    QWidget *innerView() const;

    QTextCharFormat mSelectionFormat;
};

} // namespace BasicControls
