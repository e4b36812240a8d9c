#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/MoveableIcon/MoveableIconView.h"

// The social bar's entries as tiles, in bar order; a removal asks the user first.
class SITELUNE_EXPORT ListViewSocial : public BasicControls::MoveableIconView
{
    Q_OBJECT
public:
    explicit ListViewSocial(QWidget *parent = nullptr);

    bool confirmRemoval() override;
    QString messageNoItems() const override;
};
