#pragma once

#include "src/sitelune_global.h"

#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ButtonDragItemCommon.h"

// The add button of the text-node view; the test dialog creates none.
class SITELUNE_EXPORT ButtonDragItem2 : public ButtonDragItemCommon
{
    Q_OBJECT
public:
    explicit ButtonDragItem2(QWidget *parent = nullptr)
        : ButtonDragItemCommon(parent)
    {
    }
};
