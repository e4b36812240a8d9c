#pragma once

#include "src/sitelune_global.h"

#include "src/FrameCentralizedComponentExplorer/Common/CommonEditionDialog.h"

class FormularyEditionWidget;
class FormularyObject;

// The modal form editor; the form changes only when the user presses OK.
class SITELUNE_EXPORT FormularyEditionDialog : public CommonEditionDialog
{
    Q_OBJECT
public:
    FormularyEditionDialog(QWidget *parent, FormularyObject *form);

    FormularyEditionWidget *formWidget() const;
};
