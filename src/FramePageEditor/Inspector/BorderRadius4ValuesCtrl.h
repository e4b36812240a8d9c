#pragma once

#include "src/sitelune_global.h"

#include "Abstract4ValuesCtrl.h"

// The four corner radii of the border editor.
class SITELUNE_EXPORT BorderRadius4ValuesCtrl : public Abstract4ValuesCtrl
{
    Q_OBJECT
public:
    explicit BorderRadius4ValuesCtrl(QWidget *parent = nullptr);

protected:
    Abstract4ValuesWidget *createPopup() override;
};
