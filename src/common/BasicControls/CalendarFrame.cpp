/*
 * Builds a popup from two arrow buttons and a month grid and hands them to a CalendarNavigation,
 * which does the date and month work. Arrow clicks reach it through the frame's own slots, while a
 * click on a day leaves the frame as dateSelected(). The frame itself only reports that day and
 * does not close on it.
 */
#include "CalendarFrame.h"

#include "ButtonSlrc.h"
#include "CalendarWidgetCustom.h"

#include <QLabel>

namespace BasicControls {

namespace {
ButtonSlrc *newArrowButton(QWidget *parent, const QString &iconPath)
{
    ButtonSlrcStyle style;
    style.colorizeIcons = true;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(28, 28);
    style.iconSize = QSize(16, 16);
    style.setIconPath(ButtonSlrcStyle::Normal, iconPath);
    style.setBackgroundColor(ButtonSlrcStyle::Normal, QColor(QStringLiteral("#57575d")));
    style.setTextColor(ButtonSlrcStyle::Normal, Qt::white);
    // Checked and checked-hover stay unset here and take this colour when the style is completed.
    // As it differs from the normal background, it is not darkened further.
    style.setBackgroundColor(ButtonSlrcStyle::Hover, QColor(QStringLiteral("#252529")));
    auto *button = new ButtonSlrc(parent);
    button->setStyle(style);
    return button;
}
}

CalendarFrame::CalendarFrame(QWidget *parent)
    : SLDialog(parent, Qt::Popup)
{
    // The frame must be created with new, and pointers to it are dead once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    ButtonSlrc *previous = newArrowButton(this, QStringLiteral(":/BasicControls/calendar-arrow-left.png"));
    ButtonSlrc *next = newArrowButton(this, QStringLiteral(":/BasicControls/calendar-arrow-right.png"));
    auto *calendar = new CalendarWidgetCustom(this);
    mNavigation.build(this, previous, next, calendar, CalendarNavigation::MonthAsLocale);
    // Month and year meet in the middle of the row.
    mNavigation.monthLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mNavigation.yearLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(previous, &QToolButton::clicked, this, &CalendarFrame::goPrevMonth);
    connect(next, &QToolButton::clicked, this, &CalendarFrame::goNextMonth);
    connect(calendar, &QCalendarWidget::clicked, this, &CalendarFrame::dateSelected);
}

void CalendarFrame::setSelectedDate(const QDate &date)
{
    mNavigation.setSelectedDate(date);
}

QString CalendarFrame::monthText() const
{
    return mNavigation.monthText();
}

QString CalendarFrame::yearText() const
{
    return mNavigation.yearText();
}

void CalendarFrame::goPrevMonth()
{
    mNavigation.showPreviousMonth();
}

void CalendarFrame::goNextMonth()
{
    mNavigation.showNextMonth();
}

CalendarWidgetCustom *CalendarFrame::calendar() const
{
    // The cast holds because the constructor gives build() a grid of exactly this type; change the
    // two together.
    return static_cast<CalendarWidgetCustom *>(mNavigation.calendar());
}

} // namespace BasicControls
