#pragma once

#include "src/sitelune_global.h"

#include "Abstract4ValuesCtrl.h"

// The four border widths of the border editor.
class SITELUNE_EXPORT BorderWidth4ValuesCtrl : public Abstract4ValuesCtrl
{
    Q_OBJECT
public:
    explicit BorderWidth4ValuesCtrl(QWidget *parent = nullptr);

protected:
    Abstract4ValuesWidget *createPopup() override;
};
