#pragma once

#include "src/sitelune_global.h"

#include "src/FrameProjectManager/SLDialog.h"
#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QString>

class LineEditSLRC;

// Edits one external URL. The caller's string takes the value, trimmed, only when the dialog
// is accepted; an empty value is refused.
class SITELUNE_EXPORT EditUrlDialog : public SLDialog
{
    Q_OBJECT
public:
    EditUrlDialog(QWidget *parent, QString &url);

    LineEditSLRC *lineEdit() const { return edit_url; }

public slots:
    void accept() override;

private:
    void buildForm();

    QString &mUrl;
    QString mWorking;
    ControlSynchronizer mSynchronizer;
    LineEditSLRC *edit_url = nullptr;
};
