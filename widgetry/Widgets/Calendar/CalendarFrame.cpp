#include "CalendarFrame.h"

#include "CalendarWidgetCustom.h"
#include "widgetry/Widgets/Button/Button.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

CalendarFrame::CalendarFrame(QWidget *parent)
    : QDialog(parent, Qt::Popup)
{
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *navigator = new QHBoxLayout;
    auto *previous = new Button(this);
    previous->setIcon(QIcon(QStringLiteral(":/widgetry/calendar/previous.png")));
    connect(previous, &QAbstractButton::clicked, this, &CalendarFrame::goPrevMonth);
    navigator->addWidget(previous);
    mMonth = new QLabel(this);
    DrawUtils::setWidgetColorText(mMonth, Qt::black);
    navigator->addWidget(mMonth);
    mYear = new QLabel(this);
    DrawUtils::setWidgetColorText(mYear, Qt::black);
    navigator->addWidget(mYear);
    auto *next = new Button(this);
    next->setIcon(QIcon(QStringLiteral(":/widgetry/calendar/next.png")));
    connect(next, &QAbstractButton::clicked, this, &CalendarFrame::goNextMonth);
    navigator->addWidget(next);
    layout->addLayout(navigator);

    mCalendar = new CalendarWidgetCustom(this);
    connect(mCalendar, &QCalendarWidget::clicked, this, &CalendarFrame::dateSelected);
    layout->addWidget(mCalendar);

    updateNavigator();
}

void CalendarFrame::setCurrentDate(const QDate &date)
{
    if (!mCalendar)
        return;
    mCalendar->setSelectedDate(date);
    updateNavigator();
}

void CalendarFrame::goNextMonth()
{
    if (!mCalendar)
        return;
    mCalendar->showNextMonth();
    updateNavigator();
}

void CalendarFrame::goPrevMonth()
{
    if (!mCalendar)
        return;
    mCalendar->showPreviousMonth();
    updateNavigator();
}

void CalendarFrame::updateNavigator()
{
    if (!mCalendar)
        return;
    const QString month = QLocale::system().monthName(mCalendar->monthShown(), QLocale::LongFormat);
    if (mMonth)
        mMonth->setText(StringUtils::capitalize(month));
    if (mYear)
        mYear->setText(QString::number(mCalendar->yearShown()));
}

CalendarWidgetCustom *CalendarFrame::calendar() const
{
    return mCalendar;
}

QString CalendarFrame::monthText() const
{
    return mMonth ? mMonth->text() : QString();
}

QString CalendarFrame::yearText() const
{
    return mYear ? mYear->text() : QString();
}
