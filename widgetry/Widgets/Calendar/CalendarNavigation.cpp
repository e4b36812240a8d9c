#include "CalendarNavigation.h"

#include "CalendarWidgetCustom.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

void CalendarNavigation::build(QWidget *popup, QAbstractButton *previous, QAbstractButton *next,
                               CalendarWidgetCustom *calendar, MonthCase monthCase)
{
    mMonth = new QLabel(popup);
    mYear = new QLabel(popup);
    mCalendar = calendar;
    mMonthCase = monthCase;
    DrawUtils::setWidgetColorText(mMonth, Qt::black);
    DrawUtils::setWidgetColorText(mYear, Qt::black);

    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->addWidget(previous);
    row->addWidget(mMonth);
    row->addWidget(mYear);
    row->addWidget(next);
    layout->addLayout(row);
    layout->addWidget(calendar);
    updateLabels();
}

void CalendarNavigation::setSelectedDate(const QDate &date)
{
    if (!mCalendar)
        return;
    mCalendar->setSelectedDate(date);
    updateLabels();
}

void CalendarNavigation::showPreviousMonth()
{
    if (!mCalendar)
        return;
    mCalendar->showPreviousMonth();
    updateLabels();
}

void CalendarNavigation::showNextMonth()
{
    if (!mCalendar)
        return;
    mCalendar->showNextMonth();
    updateLabels();
}

void CalendarNavigation::updateLabels()
{
    if (!mCalendar)
        return;
    const QString month = QLocale::system().monthName(mCalendar->monthShown(), QLocale::LongFormat);
    if (mMonth)
        mMonth->setText(mMonthCase == MonthCapitalized ? StringUtils::capitalize(month) : month);
    if (mYear)
        mYear->setText(QString::number(mCalendar->yearShown()));
}

CalendarWidgetCustom *CalendarNavigation::calendar() const
{
    return mCalendar;
}

QLabel *CalendarNavigation::monthLabel() const
{
    return mMonth;
}

QLabel *CalendarNavigation::yearLabel() const
{
    return mYear;
}

QString CalendarNavigation::monthText() const
{
    return mMonth ? mMonth->text() : QString();
}

QString CalendarNavigation::yearText() const
{
    return mYear ? mYear->text() : QString();
}
