#pragma once

#include "src/sitelune_global.h"

#include <QMenu>

// The program's styled pop-up menu: white, thin grey border, grey text from ControlStyle.
class SITELUNE_EXPORT CustomMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CustomMenu(QWidget *parent = nullptr);
};
