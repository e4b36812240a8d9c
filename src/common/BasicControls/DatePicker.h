#pragma once

#include "src/sitelune_global.h"

#include "ButtonSlrc.h"

#include <QDate>
#include <QPointer>

namespace BasicControls {

class CalendarFrame;

// The calendar button of a date field: a click opens a calendar popup under it, and the day
// chosen there becomes its date and closes the popup.
class SITELUNE_EXPORT DatePicker : public ButtonSlrc
{
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

    QDate date() const { return mDate; }
    CalendarFrame *calendarFrame() const;

signals:
    void frameCalendarOpened();
    void dateSelected(const QDate &date);

public slots:
    // Emits dateSelected only for a new date; closes an open popup in any case.
    void setDate(const QDate &date);
    // Opens the popup on the picker's date.
    void getDate();

private:
    QPointer<CalendarFrame> mFrame;
    QDate mDate;
};

} // namespace BasicControls
