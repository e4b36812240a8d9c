#pragma once

#include "src/sitelune_global.h"

#include "src/FrameProjectManager/SLDialog.h"

class QCheckBox;

// Confirms an export and asks whether the publication settings go into the archive. The
// caller's flag gets the box's state only when the dialog is accepted.
class SITELUNE_EXPORT ConfirmSavePublicationSettingsDialog : public SLDialog
{
    Q_OBJECT
public:
    ConfirmSavePublicationSettingsDialog(QWidget *parent, bool *integrate);

    QCheckBox *integrateBox() const { return mIntegrate; }

public slots:
    void accept() override;

private:
    bool *mCallerIntegrate;
    QCheckBox *mIntegrate;
};
