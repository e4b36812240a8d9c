#pragma once

#include "src/sitelune_global.h"

#include "src/FrameProjectManager/SLDialog.h"
#include "src/Shell/Frames/ControlSynchronizer.h"
#include "src/WebSynchronization/PublicationSettings/EmailVariableSettings.h"

class QLineEdit;

// Edits a mail header variable on a copy; the caller's variable changes only on OK. The name of
// an existing variable cannot be changed.
class SITELUNE_EXPORT EditEmailVariableDialog : public SLDialog
{
    Q_OBJECT
public:
    EditEmailVariableDialog(QWidget *parent, EmailVariableSettings *variable, bool isNew);

    QLineEdit *nameEdit() const { return mName; }
    QLineEdit *valueEdit() const { return mValue; }

public slots:
    // Refuses a blank name or value; both are stored simplified.
    void accept() override;

private:
    EmailVariableSettings *mTarget;
    EmailVariableSettings mCopy;
    ControlSynchronizer mSynchronizer;
    QLineEdit *mName = nullptr;
    QLineEdit *mValue = nullptr;
};
