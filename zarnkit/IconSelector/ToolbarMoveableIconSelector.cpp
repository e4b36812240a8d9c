/*
 * Places a slider of fixed width behind a stretch, ranging from 50 to 300 and starting at 300.
 */
#include "ToolbarMoveableIconSelector.h"

#include "widgetry/Widgets/Button/SliderFlatWidget.h"

ToolbarMoveableIconSelector::ToolbarMoveableIconSelector(QWidget *parent)
    : FlatToolbar(parent)
{
    addStretch();
    slider = new SliderFlatWidget(this, false);
    slider->setRange(50, 300);
    slider->setValue(300);
    slider->setFixedWidth(150);
    addWidget(slider);
}
