#pragma once

#include "src/sitelune_global.h"

#include "src/FrameProjectManager/SLDialog.h"
#include "src/Shell/Frames/ControlSynchronizer.h"

class LinkActionJs;
class QCheckBox;
class QLineEdit;

// The advanced options of a link: the script run on click and the no-follow flag. Both are
// edited on copies that the link takes (the script trimmed) only when the dialog is accepted;
// Cancel leaves the link as it was.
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
    bool mWorkingNoFollow = false;
    QLineEdit *mScriptEdit = nullptr;
    QCheckBox *mNoFollowBox = nullptr;
};
