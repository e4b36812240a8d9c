#pragma once

#include "src/sitelune_global.h"

#include "FormAdvancedOptions.h"
#include "zarnkit/Dialog/Dialog.h"

#include <QPointer>
#include <QTextEdit>



// Edits the custom PHP code of a form's options; the options change only on OK, and the code
// is kept exactly as typed.
class SITELUNE_EXPORT EditFormCodePhpDialog : public Dialog
{
    Q_OBJECT
public:
    EditFormCodePhpDialog(QWidget *parent, FormAdvancedOptions *options);

    QTextEdit *codeEdit() const { return mCodeEdit; }

public slots:
    void accept() override;

private:
    QPointer<QTextEdit> mCodeEdit;
    FormAdvancedOptions *mTarget;
    FormAdvancedOptions mCopy;
};
