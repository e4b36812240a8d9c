#pragma once

#include "src/sitelune_global.h"

#include "src/FrameProjectManager/SLDialog.h"

class ProjectLocalizationItem;
class QComboBox;

// Edits the web-message language of one site language. The edited item changes only when
// the dialog is accepted with a language chosen.
class SITELUNE_EXPORT LangDialog : public SLDialog
{
    Q_OBJECT
public:
    LangDialog(QWidget *parent, ProjectLocalizationItem *item);
    ~LangDialog() override;

    QComboBox *webMessagesCombo() const { return mCombo; }

public slots:
    void accept() override;

private:
    ProjectLocalizationItem *mItem;
    ProjectLocalizationItem *mCopy;
    QComboBox *mCombo;
};
