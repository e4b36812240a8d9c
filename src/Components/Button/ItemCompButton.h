#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponentWebView.h"

// The layout-designer item of the first button: a web view showing the button as the site will.
class SITELUNE_EXPORT ItemCompButton : public ItemComponentWebView
{
    Q_OBJECT
public:
    explicit ItemCompButton(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
};
