#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/ControlSynchronizer.h"
#include "zarnkit/Dialog/Dialog.h"

#include <QString>

class LineEditSLRC;

// Edits one e-mail address; input is held to an address's shape. The caller's string takes
// the value, trimmed, only when the dialog is accepted; an empty value is refused.
class SITELUNE_EXPORT EditEmailDialog : public Dialog
{
    Q_OBJECT
public:
    EditEmailDialog(QWidget *parent, QString &email);

    LineEditSLRC *lineEdit() const { return edit_email; }

public slots:
    void accept() override;

private:
    void buildForm();

    QString &mEmail;
    QString mWorking;
    ControlSynchronizer mSynchronizer;
    LineEditSLRC *edit_email = nullptr;
};
