#pragma once

#include "widgetry/widgetry_global.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class CalendarFrame;
class DateEditLinePrivate;
class QLineEdit;

// A date field: a short line edit taking a date in the display format, with a button that
// opens a popup calendar.
class WIDGETRY_EXPORT DateEdit : public QWidget
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

    QLineEdit *lineEdit() const;
    CalendarFrame *calendarFrame() const;

    void setDisplayFormat(const QString &format);
    QString displayFormat() const;
    static QString defaultDateFormat();
    static QString getSystemDateFormat();
    static QDate createDateFromString(const QString &text, const QString &format);

    QDate date() const;

signals:
    void frameCalendarOpened();
    void dateChanged(const QDate &date);
    void modified();

public slots:
    void setDate(const QDate &date, bool silent = true);
    void onDateSelected(const QDate &date);
    void getDate();

protected:
    static QString mDefaultDateFormat;

private:
    void setDateInLineEdit(const QDate &date);

    QPointer<DateEditLinePrivate> mLineEdit;
    QString mDisplayFormat;
    QPointer<CalendarFrame> mCalendarFrame;
    QDate mDate;
};
