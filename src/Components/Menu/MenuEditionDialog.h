#pragma once

#include "src/sitelune_global.h"

#include "src/FrameCentralizedComponentExplorer/Common/CommonEditionDialog.h"

class MenuObject;
class MenuEditionWidget;

// The modal menu editor; the menu changes only when the user presses OK.
class SITELUNE_EXPORT MenuEditionDialog : public CommonEditionDialog
{
    Q_OBJECT
public:
    MenuEditionDialog(QWidget *parent, MenuObject *menu);

    MenuEditionWidget *menuWidget() const;
};
