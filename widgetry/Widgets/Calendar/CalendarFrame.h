#pragma once

#include "widgetry/widgetry_global.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

class CalendarWidgetCustom;
class QLabel;

// Popup calendar with month navigation; deletes itself when closed.
class WIDGETRY_EXPORT CalendarFrame : public QDialog
{
    Q_OBJECT

public:
    explicit CalendarFrame(QWidget *parent = nullptr);

    void setCurrentDate(const QDate &date);
    void updateNavigator();

    CalendarWidgetCustom *calendar() const;
    QString monthText() const;
    QString yearText() const;

signals:
    void dateSelected(const QDate &date);

public slots:
    void goPrevMonth();
    void goNextMonth();

private:
    QPointer<QLabel> mMonth;
    QPointer<QLabel> mYear;
    QPointer<CalendarWidgetCustom> mCalendar;
};
