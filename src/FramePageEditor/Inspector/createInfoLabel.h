#pragma once

#include "src/sitelune_global.h"

class QLabel;
class QString;
class QWidget;

// A word-wrapped note in the theme's red, for the inspectors' boxes.
SITELUNE_EXPORT QLabel *createInfoLabel(QWidget *parent, const QString &text);
