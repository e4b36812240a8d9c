#pragma once

#include "src/sitelune_global.h"

#include "src/FrameProjectManager/SLDialog.h"
#include "widgetry/Widgets/Calendar/CalendarNavigation.h"

#include <QDate>

namespace BasicControls {

class CalendarWidgetCustom;

// The calendar popup of a date picker: previous and next month buttons around the month name
// and the year, above the month grid. It deletes itself when closed.
class SITELUNE_EXPORT CalendarFrame : public SLDialog
{
    Q_OBJECT
public:
    explicit CalendarFrame(QWidget *parent = nullptr);

    // Selects the date and shows its month.
    void setSelectedDate(const QDate &date);
    CalendarWidgetCustom *calendar() const;
    QString monthText() const;
    QString yearText() const;

signals:
    void dateSelected(const QDate &date);

public slots:
    void goPrevMonth();
    void goNextMonth();

private:
    CalendarNavigation mNavigation;
};

} // namespace BasicControls
