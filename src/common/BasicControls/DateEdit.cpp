/*
 * Joins a line edit and a date picker around one date, mDate. Dates from code, from the calendar
 * and from typing all end in takeDate(), which stores the date, passes it to the picker and
 * announces it. Typed text goes through the picker first, and mTyping keeps the field from being
 * rewritten under the user's cursor.
 */
#include "DateEdit.h"

#include "DateFormat.h"
#include "DatePicker.h"
#include "LineEditSLRC.h"

#include <QHBoxLayout>

namespace BasicControls {

DateEdit::DateEdit(QWidget *parent)
    : QWidget(parent)
    , mLineEdit(new LineEditSLRC(this))
    , mPicker(new DatePicker(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(mLineEdit, 1);
    layout->addWidget(mPicker);
    connect(mLineEdit, &QLineEdit::textEdited, this, &DateEdit::onTextChanged);
    connect(mLineEdit, &LineEditSLRC::doubleClickedToBeEdited, this, &DateEdit::doubleClickedToBeEdited);
    connect(mPicker, &DatePicker::frameCalendarOpened, this, &DateEdit::onFrameCalendarOpened);
    connect(mPicker, &DatePicker::dateSelected, this, [this](const QDate &date) { takeDate(date, !mTyping); });
}

QString DateEdit::dateFormat() const
{
    return mDateFormat.isEmpty() ? defaultDateFormat() : mDateFormat;
}

void DateEdit::updateText(const QDate &date)
{
    // An invalid date empties the field. A year before 1 is shown as the bare number, such as
    // "-44", without day or month.
    if (!date.isValid())
        mLineEdit->setValue(QString());
    else if (date.year() > 0)
        mLineEdit->setValue(date.toString(normalizeDateFormat(dateFormat())));
    else
        mLineEdit->setValue(QString::number(date.year()));
}

void DateEdit::setDate(const QDate &date)
{
    takeDate(date, true);
}

void DateEdit::takeDate(const QDate &date, bool showText)
{
    // Also ends the loop with the picker: mDate is stored before the picker is set, so the same
    // date coming back stops here without a second signal.
    if (date == mDate)
        return;
    mDate = date;
    mPicker->setDate(date);
    if (showText)
        updateText(date);
    emit dateChanged(date);
    emit modified();
}

void DateEdit::onFrameCalendarOpened()
{
    // Typed text was left as entered; opening the calendar rewrites it in the full format from the
    // picker's date.
    updateText(mPicker->date());
}

void DateEdit::onTextChanged(const QString &)
{
    // The flag must span the call, because a dateSelected() raised inside it is handled at once
    // and reads mTyping.
    mTyping = true;
    mPicker->setDate(parseDate(mLineEdit->text(), dateFormat()));
    mTyping = false;
}

LineEditSLRC *DateEdit::lineEdit() const
{
    return mLineEdit;
}

DatePicker *DateEdit::picker() const
{
    return mPicker;
}

} // namespace BasicControls
