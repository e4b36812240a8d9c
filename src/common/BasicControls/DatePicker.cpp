/*
 * Opens a calendar popup under the button and passes the chosen day on. getDate creates a fresh
 * frame and connects it to setDate, which stores the date, announces a change and disposes of the
 * frame.
 */
#include "DatePicker.h"

#include "CalendarFrame.h"

namespace BasicControls {

DatePicker::DatePicker(QWidget *parent)
    : ButtonSlrc(parent)
{
    ButtonSlrcStyle style;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(26, 26);
    style.iconSize = QSize(18, 18);
    style.setIconPath(ButtonSlrcStyle::Normal, QStringLiteral(":/BasicControls/calendar.png"));
    style.setBackgroundColor(ButtonSlrcStyle::Normal, QColor(0xe6, 0xe6, 0xe6));
    setStyle(style);
    setToolTip(tr("Choose a date"));
    connect(this, &QToolButton::clicked, this, &DatePicker::getDate);
}

void DatePicker::getDate()
{
    mFrame = new CalendarFrame(this);
    mFrame->setSelectedDate(mDate);
    // Connected after the preselection, so setting the current date cannot run setDate and close
    // the popup.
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
    // setDate can run inside the frame's own signal, so deletion waits for the event loop.
    if (mFrame)
        mFrame->deleteLater();
}

CalendarFrame *DatePicker::calendarFrame() const
{
    return mFrame;
}

} // namespace BasicControls
