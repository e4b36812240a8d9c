#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/ButtonSlrc.h"

// Checkable screen button of the inspector's Bootstrap section; its style carries the
// screen's icon.
class SITELUNE_EXPORT ButtonScreenBSProperties : public ButtonSlrc
{
    Q_OBJECT
public:
    explicit ButtonScreenBSProperties(QWidget *parent = nullptr);
};
