#pragma once

#include "src/sitelune_global.h"

#include "SLDialog.h"

#include <QStringList>

class ProjectInformation;
class QLabel;
class QLineEdit;
class QDialogButtonBox;

// Asks for a project's new name. The name must be typed as a plain folder name, differ from
// the current one and from every other project's name (case-sensitive); the given record
// receives it only when the dialog is accepted.
class SITELUNE_EXPORT ProjectRenameDialog : public SLDialog
{
    Q_OBJECT
public:
    ProjectRenameDialog(QWidget *parent, ProjectInformation *information, const QStringList &existingNames);

    QLineEdit *nameEdit() const { return mEditName; }

public slots:
    void accept() override;

private:
    ProjectInformation *mCallerInformation;
    ProjectInformation *mInformation;
    QStringList mExistingNames;
    QLabel *mLabelMain;
    QLineEdit *mEditName;
    QDialogButtonBox *mButtonBox;
};
