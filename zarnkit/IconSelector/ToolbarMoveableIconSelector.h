#pragma once

#include "zarnkit/zarnkit_global.h"

#include "widgetry/Widgets/Button/FlatToolbar.h"

class SliderFlatWidget;

// Tool bar of the icon selector: the thumbnail-size slider at its right end.
class ZARNKIT_EXPORT ToolbarMoveableIconSelector : public FlatToolbar
{
    Q_OBJECT
public:
    explicit ToolbarMoveableIconSelector(QWidget *parent = nullptr);

    SliderFlatWidget *slider = nullptr;
};
