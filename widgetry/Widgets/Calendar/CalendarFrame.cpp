#include "CalendarFrame.h"

#include "CalendarWidgetCustom.h"
#include "widgetry/Widgets/Button/Button.h"

CalendarFrame::CalendarFrame(QWidget *parent)
    : QDialog(parent, Qt::Popup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *previous = new Button(this);
    previous->setIcon(QIcon(QStringLiteral(":/widgetry/calendar/previous.png")));
    auto *next = new Button(this);
    next->setIcon(QIcon(QStringLiteral(":/widgetry/calendar/next.png")));
    auto *calendar = new CalendarWidgetCustom(this);
    mNavigation.build(this, previous, next, calendar, CalendarNavigation::MonthCapitalized);
    connect(previous, &QAbstractButton::clicked, this, &CalendarFrame::goPrevMonth);
    connect(next, &QAbstractButton::clicked, this, &CalendarFrame::goNextMonth);
    connect(calendar, &QCalendarWidget::clicked, this, &CalendarFrame::dateSelected);
}

void CalendarFrame::setCurrentDate(const QDate &date)
{
    mNavigation.setSelectedDate(date);
}

void CalendarFrame::goNextMonth()
{
    mNavigation.showNextMonth();
}

void CalendarFrame::goPrevMonth()
{
    mNavigation.showPreviousMonth();
}

void CalendarFrame::updateNavigator()
{
    mNavigation.updateLabels();
}

CalendarWidgetCustom *CalendarFrame::calendar() const
{
    return mNavigation.calendar();
}

QString CalendarFrame::monthText() const
{
    return mNavigation.monthText();
}

QString CalendarFrame::yearText() const
{
    return mNavigation.yearText();
}
