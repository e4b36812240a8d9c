#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/AutoScrollManager.h"

// The item-tree view's scroller while dragging rows; the same scrolling as the layout designer's.
class SITELUNE_EXPORT AutoScrollDragItemFrmkMgr : public AutoScrollManager
{
    Q_OBJECT
public:
    AutoScrollDragItemFrmkMgr() = default;
};
