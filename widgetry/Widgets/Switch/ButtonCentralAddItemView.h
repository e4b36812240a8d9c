#pragma once

#include "widgetry/widgetry_global.h"

#include "widgetry/Widgets/Button/Button.h"

// The large "Add new item" button an empty item view shows in its middle; hidden until its
// owner shows it.
class WIDGETRY_EXPORT ButtonCentralAddItemView : public Button
{
    Q_OBJECT
public:
    explicit ButtonCentralAddItemView(QWidget *parent = nullptr);

    void putInViewCenter(QWidget *view);
};
