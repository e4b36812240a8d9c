#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QRect>
#include <QSize>
#include <QStringList>

class QHeaderView;
class QLayout;
class QMainWindow;
class QObject;
class QScreen;
class QWidget;

// Showing, placing, sizing and masking of widgets, and lookups around them.
class ZARNCOMMON_EXPORT WidgetUtils
{
public:
    // Fades the window opacity in while the widget shows.
    static void showAnimated(QWidget *widget, int milliseconds);
    // Starts the fade out but hides the widget at once.
    static void hideAnimated(QWidget *widget, int milliseconds);

    // False when the widget has no parent widget.
    static bool moveDialogToCenterOfParent(QWidget *widget);
    static void moveDialogToCenterOfScreen(QWidget *widget);
    // Sizes not smaller than the screen give the screen's size; always false.
    static bool restoreDialogSize(QWidget *widget, const QSize &size);
    // Always false.
    static bool saveDialogSize(QWidget *widget, QSize &size);

    // The screen showing the widget, the first screen when it is on none.
    static QScreen *widgetScreen(QWidget *widget);
    static QMainWindow *topLevelMainWindow();
    static QRect mapToGlobal(QWidget *widget, const QRect &rect);
    static QRect rectToGlobal(QWidget *widget);

    static void createWidgetRoundedMask(QWidget *widget, int radius);
    static void customizeHeaderViewOnWindows(QHeaderView *header);
    static void removeHelpToolBarButtonOnWindows(QWidget *widget);
    static void RetainSizeWhenHidden(QWidget *widget);
    static void setDeleteOnClose(QWidget *widget);

    // The layout, searched depth-first from the given one, whose items hold the widget.
    static QLayout *findParentLayout(QLayout *layout, QWidget *widget);
    static QLayout *findParentLayout(QWidget *parent, QWidget *widget);

    // Class names of the object's parents, nearest first, up to the root.
    static QStringList parentsList(const QObject *object);

private:
    static void parentsListPrivate(const QObject *object, QStringList &names);
};
