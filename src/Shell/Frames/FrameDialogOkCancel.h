#pragma once

#include "src/sitelune_global.h"

#include "FrameDialogBaseSL.h"

class QPushButton;

// A frame with "Save and close" and "Cancel": saving asks the content to save
// (requestForcedSave) before the frame closes as accepted.
class SITELUNE_EXPORT FrameDialogOkCancel : public FrameDialogBaseSL
{
    Q_OBJECT
public:
    FrameDialogOkCancel(QWidget *parent, const QString &title);

    void initToolBar();
    QPushButton *saveButton() const { return mSave; }

public slots:
    void saveAndClose();

private:
    QPushButton *mSave = nullptr;
};
