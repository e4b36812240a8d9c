/*
 * Shows the PHP code from a private copy of the options in a text box, and on OK passes the typed
 * text through that copy into the target.
 */
#include "EditFormCodePhpDialog.h"

#include <QDialogButtonBox>
#include <QTextEdit>
#include <QVBoxLayout>

EditFormCodePhpDialog::EditFormCodePhpDialog(QWidget *parent, FormAdvancedOptions *options)
    : Dialog(parent)
    , mTarget(options)
{
    mCopy.copyFrom(options);
    setWindowTitle(tr("Options Edition"));
    setMinimumSize(500, 400);
    auto *layout = new QVBoxLayout(this);
    mCodeEdit = new QTextEdit(this);
    // Pasted formatted text arrives as plain text.
    mCodeEdit->setAcceptRichText(false);
    mCodeEdit->setPlainText(mCopy.phpCode());
    layout->addWidget(mCodeEdit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &EditFormCodePhpDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &EditFormCodePhpDialog::reject);
}

void EditFormCodePhpDialog::accept()
{
    mCopy.setPhpCode(mCodeEdit->toPlainText());
    // Copies the whole set of options back, not just the code. The target is a plain pointer and
    // must outlive the dialog.
    mTarget->copyFrom(&mCopy);
    Dialog::accept();
}
