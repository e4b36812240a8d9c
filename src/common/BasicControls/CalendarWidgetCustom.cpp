/*
 * Gives headers and both weekend days one white-on-transparent format, replacing the red that
 * QCalendarWidget uses for weekends by default.
 */
#include "CalendarWidgetCustom.h"

namespace BasicControls {

CalendarWidgetCustom::CalendarWidgetCustom(QWidget *parent)
    : ::CalendarWidgetCustom(parent)
{
    QTextCharFormat light;
    light.setFont(font());
    light.setForeground(Qt::white);
    light.setBackground(Qt::transparent);
    setHeaderTextFormat(light);
    setWeekdayTextFormat(Qt::Saturday, light);
    setWeekdayTextFormat(Qt::Sunday, light);
}

} // namespace BasicControls
