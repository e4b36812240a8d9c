#pragma once

#include "src/sitelune_global.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class LineEditSLRC;

namespace BasicControls {

class DatePicker;

// A date field: a line edit for the date as text, then the calendar button on its right. A date
// typed in the format or chosen in the calendar becomes the field's date.
class SITELUNE_EXPORT DateEdit : public QWidget
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QDate date() const { return mDate; }
    // The format of the text; empty means the locale's default format.
    void setDateFormat(const QString &format) { mDateFormat = format; }
    QString dateFormat() const;
    // Shows the date in the line edit: nothing for an invalid date, the year alone for a year
    // of 0 or before.
    void updateText(const QDate &date);

    LineEditSLRC *lineEdit() const;
    DatePicker *picker() const;

signals:
    void doubleClickedToBeEdited();
    void dateChanged(const QDate &date);
    void modified();

public slots:
    void setDate(const QDate &date);
    void onFrameCalendarOpened();
    void onTextChanged(const QString &text);

private:
    void takeDate(const QDate &date, bool showText);

    QPointer<LineEditSLRC> mLineEdit;
    QPointer<DatePicker> mPicker;
    QString mDateFormat;
    QDate mDate;
    // Set while typed text sets the picker's date, so the text being typed is not rewritten.
    bool mTyping = false;
};

} // namespace BasicControls
