#pragma once

#include "src/sitelune_global.h"

#include <QSlider>

// The horizontal slider of the program's list views, with its thin groove and small handle.
class SITELUNE_EXPORT SliderListView : public QSlider
{
    Q_OBJECT
public:
    explicit SliderListView(QWidget *parent = nullptr);
};
