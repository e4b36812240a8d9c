#pragma once

#include "src/sitelune_global.h"

class QWidget;

// The look of the settings frames: the widget's own group boxes (direct children only) get
// a borderless style and a 20-pixel title, everything below a 14-pixel font, the widget a
// white background.
SITELUNE_EXPORT void styleGroupBoxes(QWidget *widget);
