#pragma once

#include "zarnkit_global.h"

#include "FlatToolbar.h"

class SliderFlatWidget;

// Tool bar of the icon selector: the thumbnail-size slider at its right end.
class ZARNKIT_EXPORT ToolbarMoveableIconSelector : public FlatToolbar
{
    Q_OBJECT
public:
    explicit ToolbarMoveableIconSelector(QWidget *parent = nullptr);

    SliderFlatWidget *slider = nullptr;
};
