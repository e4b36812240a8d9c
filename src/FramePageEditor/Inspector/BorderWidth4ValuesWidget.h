#pragma once

#include "src/sitelune_global.h"

#include "Abstract4ValuesWidget.h"

// The pop-up of border widths: a field on each side.
class SITELUNE_EXPORT BorderWidth4ValuesWidget : public Abstract4ValuesWidget
{
    Q_OBJECT
public:
    explicit BorderWidth4ValuesWidget(QWidget *parent = nullptr);

protected:
    QPoint editPosition(NumberLineEdit *field, int index) override;
};
