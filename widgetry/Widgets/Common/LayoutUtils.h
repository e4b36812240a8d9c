#pragma once

#include "widgetry/widgetry_global.h"

class QHBoxLayout;
class QWidget;

class WIDGETRY_EXPORT LayoutUtils
{
public:
    // Puts the widget into a new margin-less horizontal layout appended to the given one.
    static void addNativeWidget(QHBoxLayout *layout, QWidget *widget);
};
