#include "CalendarFrame.h"

#include "ButtonSlrc.h"
#include "CalendarWidgetCustom.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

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
    style.setBackgroundColor(ButtonSlrcStyle::Hover, QColor(QStringLiteral("#252529")));
    auto *button = new ButtonSlrc(parent);
    button->setStyle(style);
    return button;
}
}

CalendarFrame::CalendarFrame(QWidget *parent)
    : SLDialog(parent, Qt::Popup)
    , mMonth(new QLabel(this))
    , mYear(new QLabel(this))
    , mCalendar(new CalendarWidgetCustom(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    ButtonSlrc *previous = newArrowButton(this, QStringLiteral(":/BasicControls/calendar-arrow-left.png"));
    ButtonSlrc *next = newArrowButton(this, QStringLiteral(":/BasicControls/calendar-arrow-right.png"));
    row->addWidget(previous);
    row->addWidget(mMonth);
    row->addWidget(mYear);
    row->addWidget(next);
    layout->addLayout(row);
    layout->addWidget(mCalendar);
    // Month and year meet in the middle of the row.
    mMonth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mYear->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DrawUtils::setWidgetColorText(mMonth, Qt::black);
    DrawUtils::setWidgetColorText(mYear, Qt::black);

    connect(previous, &QToolButton::clicked, this, &CalendarFrame::goPrevMonth);
    connect(next, &QToolButton::clicked, this, &CalendarFrame::goNextMonth);
    connect(mCalendar, &QCalendarWidget::clicked, this, &CalendarFrame::dateSelected);
    updateLabels();
}

void CalendarFrame::setSelectedDate(const QDate &date)
{
    mCalendar->setSelectedDate(date);
    if (date.isValid())
        mCalendar->setCurrentPage(date.year(), date.month());
    updateLabels();
}

QString CalendarFrame::monthText() const
{
    return mMonth->text();
}

QString CalendarFrame::yearText() const
{
    return mYear->text();
}

void CalendarFrame::goPrevMonth()
{
    mCalendar->showPreviousMonth();
    updateLabels();
}

void CalendarFrame::goNextMonth()
{
    mCalendar->showNextMonth();
    updateLabels();
}

void CalendarFrame::updateLabels()
{
    mMonth->setText(QLocale::system().monthName(mCalendar->monthShown(), QLocale::LongFormat));
    mYear->setText(QString::number(mCalendar->yearShown()));
}

CalendarWidgetCustom *CalendarFrame::calendar() const
{
    return mCalendar;
}

} // namespace BasicControls
