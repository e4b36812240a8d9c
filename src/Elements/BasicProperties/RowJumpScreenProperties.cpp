/*
 * Decides on which screens a row break takes effect and which Bootstrap classes its div gets. A
 * break applies to the screen it was made on and to smaller ones unless it is hidden there. The
 * class list then goes through ScreenProperties, which adapts it to the published screens.
 */
#include "RowJumpScreenProperties.h"

#include "MObject/MObjectContext.h"
#include "ScreenProperties.h"

#include <QStringList>

bool RowJumpScreenProperties::isActiveOnScreen(int screen) const
{
    // Tested before the hidden flags, so they can't switch off the break's own screen: with
    // mInitScreen 1 and mHiddenSm set, screen 1 is still active.
    if (screen == mInitScreen)
        return true;
    if (mInitScreen < screen)
        return false;
    if (screen == 1 && mHiddenSm)
        return false;
    if (screen == 0 && mHiddenXs)
        return false;
    return true;
}

QString RowJumpScreenProperties::visibilityClasses(SynchronizationContext *context) const
{
    if (mInitScreen == -1)
        return QString();
    const QString sm = mHiddenSm ? QStringLiteral("hidden-sm-block") : QStringLiteral("visible-sm-block");
    const QString xs = mHiddenXs ? QStringLiteral("hidden-xs-block") : QStringLiteral("visible-xs-block");
    QStringList classes;
    switch (mInitScreen) {
    case 2:
        classes << QStringLiteral("visible-md-block") << sm << xs;
        break;
    case 1:
        classes << QStringLiteral("visible-sm-block") << xs;
        break;
    case 0:
        classes << QStringLiteral("visible-xs-block");
        break;
    default:
        break;
    }
    return ScreenProperties::publishedScreenClasses(classes, context);
}

void RowJumpScreenProperties::sync(MObjectContext *context)
{
    context->sync(QStringLiteral("init_screen"), mInitScreen);
    context->sync(QStringLiteral("hidden_sm"), mHiddenSm);
    context->sync(QStringLiteral("hidden_xs"), mHiddenXs);
}

