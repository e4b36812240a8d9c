#pragma once

#include "src/sitelune_global.h"

#include "FormAdvancedOptions.h"
#include "zarnkit/Dialog/Dialog.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The advanced options of a contact form, edited on a copy. A form must send its mail or run
// custom PHP code; other choices are refused.
class SITELUNE_EXPORT FormOptionsDialog : public Dialog
{
    Q_OBJECT
public:
    FormOptionsDialog(QWidget *parent, FormAdvancedOptions *options);

    const FormAdvancedOptions &workingCopy() const { return mCopy; }

public slots:
    void editPhpCode();
    void accept() override;

private:
    void updatePhpButtonText();

    QCheckBox *mSendEmail;
    QGroupBox *mUseCustomPhpCode;
    QPushButton *mEditPhpCode;
    QCheckBox *mDisplayPhpResult;
    QGroupBox *mUseCustomPost;
    QLineEdit *mCustomPost;
    FormAdvancedOptions *mTarget;
    FormAdvancedOptions mCopy;
};
