#pragma once

#include "src/sitelune_global.h"

#include "Abstract4ValuesWidget.h"

// The pop-up of corner radii: a field on each corner.
class SITELUNE_EXPORT BorderRadius4ValuesWidget : public Abstract4ValuesWidget
{
    Q_OBJECT
public:
    explicit BorderRadius4ValuesWidget(QWidget *parent = nullptr);

protected:
    QPoint editPosition(NumberLineEdit *field, int index) override;
};
