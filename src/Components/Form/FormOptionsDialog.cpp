/*
 * Edits a form's advanced options on a private copy and writes them back only when they are valid
 * and changed. The constructor fills the copy from the target and the widgets from the copy. The
 * PHP code goes straight into the copy through its own editor, while the other choices stay in the
 * widgets until accept() collects them. Cancel therefore leaves the target as it was.
 */
#include "FormOptionsDialog.h"

#include "EditFormCodePhpDialog.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The group boxes must be declared before the widgets they contain, because members are
// initialised in declaration order and the inner widgets take the boxes as parents.
FormOptionsDialog::FormOptionsDialog(QWidget *parent, FormAdvancedOptions *options)
    : Dialog(parent)
    , mSendEmail(new QCheckBox(tr("Send email with variables values"), this))
    , mUseCustomPhpCode(new QGroupBox(tr("Execute custom PHP code"), this))
    , mEditPhpCode(new QPushButton(mUseCustomPhpCode))
    , mDisplayPhpResult(new QCheckBox(tr("Display PHP result in the browser"), mUseCustomPhpCode))
    , mUseCustomPost(new QGroupBox(tr("Use custom POST action url"), this))
    , mCustomPost(new QLineEdit(mUseCustomPost))
    , mTarget(options)
{
    setWindowTitle(tr("Form options"));
    resize(570, 290);
    mSendEmail->setObjectName(QStringLiteral("cb_send_email"));
    mUseCustomPhpCode->setObjectName(QStringLiteral("gb_use_custom_php_code"));
    mEditPhpCode->setObjectName(QStringLiteral("bt_edit_php_code"));
    mDisplayPhpResult->setObjectName(QStringLiteral("cb_display_php_result_in_browser"));
    mUseCustomPost->setObjectName(QStringLiteral("gb_use_custom_post"));
    mCustomPost->setObjectName(QStringLiteral("edit_custom_post_action"));
    // A checkable group box starts out checked and disables its contents when unchecked; the
    // stored flags are applied further down, once the copy is filled.
    mUseCustomPhpCode->setCheckable(true);
    mUseCustomPost->setCheckable(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mSendEmail);
    auto *codeLayout = new QVBoxLayout(mUseCustomPhpCode);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(mEditPhpCode);
    buttonRow->addStretch();
    codeLayout->addLayout(buttonRow);
    codeLayout->addWidget(mDisplayPhpResult);
    layout->addWidget(mUseCustomPhpCode);
    auto *postLayout = new QVBoxLayout(mUseCustomPost);
    postLayout->addWidget(mCustomPost);
    layout->addWidget(mUseCustomPost);
    layout->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &FormOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FormOptionsDialog::reject);

    mCopy.copyFrom(options);
    mSendEmail->setChecked(mCopy.sendEmail());
    mUseCustomPhpCode->setChecked(mCopy.useCustomPhpCodeFlag());
    mDisplayPhpResult->setChecked(mCopy.displayPhpResultInBrowser());
    mUseCustomPost->setChecked(mCopy.useCustomPostFlag());
    mCustomPost->setText(mCopy.customPost());
    connect(mEditPhpCode, &QPushButton::clicked, this, &FormOptionsDialog::editPhpCode);
    updatePhpButtonText();
}

void FormOptionsDialog::updatePhpButtonText()
{
    // Blank code counts as none, the same test that useCustomPhpCode() applies.
    mEditPhpCode->setText(mCopy.phpCode().simplified().isEmpty() ? QStringLiteral("Create Custom PHP")
                                                                 : QStringLiteral("Edit Custom PHP"));
}

void FormOptionsDialog::editPhpCode()
{
    // The editor gets the copy, so new code reaches the form only if this dialog is accepted too.
    EditFormCodePhpDialog dialog(this, &mCopy);
    dialog.execThen([this] { updatePhpButtonText(); });
}

void FormOptionsDialog::accept()
{
    // The widgets are read first because both tests below look at the copy.
    mCopy.setSendEmail(mSendEmail->isChecked());
    mCopy.setUseCustomPhpCode(mUseCustomPhpCode->isChecked());
    mCopy.setDisplayPhpResultInBrowser(mDisplayPhpResult->isChecked());
    mCopy.setUseCustomPost(mUseCustomPost->isChecked());
    mCopy.setCustomPost(mCustomPost->text().simplified());
    // With mail off, a ticked PHP box with blank code is refused, and so is a custom address
    // alone. The dialog stays open and the target is untouched.
    if (!mCopy.sendEmail() && !mCopy.useCustomPhpCode()) {
        MessageBoxZarn::warning(this, QString(), tr("Invalid form options !"), QMessageBox::Ok);
        return;
    }
    // Nothing changed: the form, and the page that holds it, stay as they are.
    if (mCopy.equals(mTarget)) {
        // Ends the dialog the way the Cancel button does, so the caller sees no accepted change.
        reject();
        return;
    }
    mTarget->copyFrom(&mCopy);
    Dialog::accept();
}
