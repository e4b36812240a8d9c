#include "DatePicker.h"

#include "CalendarFrame.h"

namespace BasicControls {

DatePicker::DatePicker(QWidget *parent)
    : ButtonSlrc(parent, QString(), QStringLiteral(":/BasicControls/calendar.png"))
{
    setToolTip(tr("Choose a date"));
    setIconSize(QSize(18, 18));
    connect(this, &QToolButton::clicked, this, &DatePicker::getDate);
}

void DatePicker::getDate()
{
    mFrame = new CalendarFrame(this);
    mFrame->setSelectedDate(mDate);
    connect(mFrame, &CalendarFrame::dateSelected, this, &DatePicker::setDate);
    mFrame->adjustSize();
    mFrame->move(mapToGlobal(rect().bottomLeft()));
    mFrame->show();
    emit frameCalendarOpened();
}

void DatePicker::setDate(const QDate &date)
{
    if (date != mDate) {
        mDate = date;
        emit dateSelected(date);
    }
    if (mFrame)
        mFrame->deleteLater();
}

CalendarFrame *DatePicker::calendarFrame() const
{
    return mFrame;
}

} // namespace BasicControls
