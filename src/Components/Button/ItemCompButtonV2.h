#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponentWebView.h"

// The layout-designer item of the newer button: a web view showing it as the site will.
class SITELUNE_EXPORT ItemCompButtonV2 : public ItemComponentWebView
{
    Q_OBJECT
public:
    explicit ItemCompButtonV2(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
};
