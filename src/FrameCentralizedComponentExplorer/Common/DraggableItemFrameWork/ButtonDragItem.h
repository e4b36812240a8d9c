#pragma once

#include "src/sitelune_global.h"

#include "ButtonDragItemCommon.h"

// An add button of an item-tree editor: clicked, or dragged into the view, it gives a new item
// made from the prototype's XML text.
class SITELUNE_EXPORT ButtonDragItem : public ButtonDragItemCommon
{
    Q_OBJECT
public:
    explicit ButtonDragItem(QWidget *parent = nullptr)
        : ButtonDragItemCommon(parent)
    {
    }
};
