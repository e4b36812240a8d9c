#pragma once

#include "widgetry/widgetry_global.h"

#include "CalendarNavigation.h"

#include <QDate>
#include <QDialog>

class CalendarWidgetCustom;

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
    CalendarNavigation mNavigation;
};
