#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/ButtonSlrc.h"

// Screen button of the inspector's Bootstrap section; its style carries the screen's icon.
// An unchecked checkable button is outlined, a checked one carries a small yellow corner mark
// so that the state reads apart from the colours.
class SITELUNE_EXPORT ButtonScreenBSProperties : public ButtonSlrc
{
    Q_OBJECT
public:
    explicit ButtonScreenBSProperties(QWidget *parent = nullptr);

protected:
    void paintOverlay(QPainter *painter) override;
};
