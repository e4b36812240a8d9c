#pragma once

#include "src/sitelune_global.h"

class QWidget;

// Gives every group box of a widget tree the common style.
SITELUNE_EXPORT void styleGroupBoxes(QWidget *root);
