#pragma once

#include "widgetry/widgetry_global.h"

#include <QString>

// Resource paths of the library's embedded icons.
class WIDGETRY_EXPORT WidgetryFileResources
{
public:
    static QString iconCheck(bool ok);
    // 1 the success icon, 0 the failure icon, anything else the not-applicable icon.
    static QString iconCheck(int state);
    static QString iconMiscPath();
    static QString iconToolbarPath();
    static QString iconMultilangElement();
};
