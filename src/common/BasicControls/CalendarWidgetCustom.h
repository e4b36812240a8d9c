#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/Calendar/CalendarWidgetCustom.h"

namespace BasicControls {

// The month grid of the program's calendar popup: no navigation bar and no headers, cells
// painted by itself on a background picture, with a frame under the mouse.
class SITELUNE_EXPORT CalendarWidgetCustom : public ::CalendarWidgetCustom
{
    Q_OBJECT
public:
    explicit CalendarWidgetCustom(QWidget *parent = nullptr);
};

} // namespace BasicControls
