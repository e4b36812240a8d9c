#pragma once

#include "src/sitelune_global.h"

#include "src/FrameProjectManager/SLDialog.h"
#include "src/Shell/Frames/ControlSynchronizer.h"

class LinkActionJs;
class QCheckBox;
class QLineEdit;

// The advanced options of a link: the script run on click and the no-follow flag. The script
// is edited on a copy that the link takes, trimmed, only when the dialog is accepted; the flag
// is edited in the link itself, so a toggle stays also when the dialog is cancelled.
class SITELUNE_EXPORT AdvancedLinkDialog : public SLDialog
{
    Q_OBJECT
public:
    AdvancedLinkDialog(QWidget *parent, LinkActionJs *action, bool *noFollow);

    QLineEdit *scriptEdit() const { return mScriptEdit; }
    QCheckBox *noFollowBox() const { return mNoFollowBox; }

public slots:
    void accept() override;

private:
    ControlSynchronizer mSynchronizer;
    LinkActionJs *mWorking;
    LinkActionJs *mAction;
    bool *mNoFollow;
    QLineEdit *mScriptEdit = nullptr;
    QCheckBox *mNoFollowBox = nullptr;
};
