#pragma once

#include "src/sitelune_global.h"

#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemViewport.h"

// The form editor's rows: a flat list of fields, a row never goes inside another.
class SITELUNE_EXPORT FormularyViewport : public ItemViewport
{
    Q_OBJECT
public:
    explicit FormularyViewport(QWidget *parent = nullptr);
};
