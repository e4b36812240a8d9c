#pragma once

#include "widgetry/widgetry_global.h"

#include <QDate>
#include <QPointer>

class CalendarWidgetCustom;
class QAbstractButton;
class QLabel;
class QWidget;

// The month navigation of a calendar popup: a row of the previous-month button, the month and
// year labels and the next-month button, above the month grid, the labels following the month
// shown. The popups of the widget kit and of the program keep one each and add their buttons.
class WIDGETRY_EXPORT CalendarNavigation
{
public:
    enum MonthCase { MonthAsLocale, MonthCapitalized };

    // Creates the labels (black text) and lays out the row and the calendar in a vertical
    // layout of the popup without margins; the buttons and the calendar are children of it.
    void build(QWidget *popup, QAbstractButton *previous, QAbstractButton *next, CalendarWidgetCustom *calendar,
               MonthCase monthCase);

    // Selects the date, shows its month and updates the labels.
    void setSelectedDate(const QDate &date);
    // December goes to January of the next year, and back.
    void showPreviousMonth();
    void showNextMonth();
    void updateLabels();

    CalendarWidgetCustom *calendar() const;
    QLabel *monthLabel() const;
    QLabel *yearLabel() const;
    QString monthText() const;
    QString yearText() const;

private:
    QPointer<QLabel> mMonth;
    QPointer<QLabel> mYear;
    QPointer<CalendarWidgetCustom> mCalendar;
    MonthCase mMonthCase = MonthAsLocale;
};
