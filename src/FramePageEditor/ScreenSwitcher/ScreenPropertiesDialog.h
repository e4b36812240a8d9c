#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/FrameProjectManager/SLDialog.h"

class QCheckBox;
class QListWidget;

// Edits a copy of the project's screen configuration; the project takes the copy over only
// when the user changed something, otherwise the dialog ends rejected.
class SITELUNE_EXPORT ScreenPropertiesDialog : public SLDialog
{
    Q_OBJECT
public:
    ScreenPropertiesDialog(QWidget *parent, ScreenProperties *properties);

public slots:
    void accept() override;
    void onChangeConfig(int row);
    void onAutoCascading(bool on);

private:
    void setupForm();

    QListWidget *mConfigList = nullptr;
    QCheckBox *mAutoCascading = nullptr;
    ScreenProperties mEdited;
    ScreenProperties *mProperties;
};
