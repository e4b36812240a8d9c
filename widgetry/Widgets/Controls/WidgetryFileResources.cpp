/*
 * Hands out Qt resource paths as plain strings, without opening or checking them. The int overload
 * of iconCheck() adds a third state to the bool one.
 */
#include "WidgetryFileResources.h"

QString WidgetryFileResources::iconCheck(bool ok)
{
    return ok ? QStringLiteral(":/widgetry/misc_icons/check_ok.png")
              : QStringLiteral(":/widgetry/misc_icons/check_ko.png");
}

QString WidgetryFileResources::iconCheck(int state)
{
    if (state == 1)
        return iconCheck(true);
    if (state == 0)
        return iconCheck(false);
    return QStringLiteral(":/widgetry/misc_icons/check_na.png");
}

QString WidgetryFileResources::iconMiscPath()
{
    // Ends with a slash, so a file name can be appended directly.
    return QStringLiteral(":/widgetry/misc_icons/");
}

QString WidgetryFileResources::iconToolbarPath()
{
    return QStringLiteral(":/widgetry/toolbar_icons/");
}

QString WidgetryFileResources::iconMultilangElement()
{
    return QStringLiteral(":/widgetry/multilang/icon_localized.png");
}
