#pragma once

#include "src/sitelune_global.h"

#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemViewport.h"

// The menu editor's rows: the brand stays first, and entries nest two levels under the top.
class SITELUNE_EXPORT MenuViewport : public ItemViewport
{
    Q_OBJECT
public:
    explicit MenuViewport(QWidget *parent = nullptr);

    int indentation() const override { return 35; }
    bool firstItemFixed() const override { return true; }
    int maxDepth() const override { return 2; }
};
