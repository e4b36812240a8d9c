#pragma once

#include "src/sitelune_global.h"

#include "Abstract4ValuesWidget.h"

// The pop-up of a margin: a field on each side.
class SITELUNE_EXPORT Margin4ValuesWidget : public Abstract4ValuesWidget
{
    Q_OBJECT
public:
    explicit Margin4ValuesWidget(QWidget *parent = nullptr);

protected:
    QPoint editPosition(NumberLineEdit *field, int index) override;
};
