#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/AutoScrollManager.h"

// The text-node view's scroller while dragging rows; the same scrolling as the other views.
class SITELUNE_EXPORT AutoScrollDragItemFrmkMgr2 : public AutoScrollManager
{
    Q_OBJECT
public:
    AutoScrollDragItemFrmkMgr2() = default;
};
