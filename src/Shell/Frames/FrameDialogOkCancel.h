#pragma once

#include "FrameDialogBaseSL.h"

class QPushButton;

// A frame with "Save and close" and "Cancel": saving asks the content to save
// (requestForcedSave) before the frame closes as accepted.
class FrameDialogOkCancel : public FrameDialogBaseSL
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
