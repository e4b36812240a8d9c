/*
 * Lets the user edit an address on a working copy and hands it back on OK. The line edit is bound
 * to mWorking through the synchronizer, and accept() moves the trimmed text into the caller's
 * string. That string is held by reference, so it must outlive the dialog.
 */
#include "EditEmailDialog.h"

#include "src/common/BasicControls/LineEditSLRC.h"
#include "widgetry/InputValidatorUtils.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

EditEmailDialog::EditEmailDialog(QWidget *parent, QString &email)
    : Dialog(parent)
    , mEmail(email)
    , mWorking(email)
{
    // The form comes first because bindValue() needs the line edit created there.
    buildForm();
    mSynchronizer.setTopWidget(this);
    edit_email->bindValue(&mWorking, &mSynchronizer);
}

void EditEmailDialog::buildForm()
{
    setWindowTitle(tr("Edit email"));
    resize(450, 137);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *label = new QLabel(tr("Email address"), this);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);
    edit_email = new LineEditSLRC(this);
    edit_email->setObjectName(QStringLiteral("edit_email"));
    edit_email->setValidator(InputValidatorUtils::emailValidator(edit_email));
    verticalLayout->addWidget(edit_email);
    // The expanding spacer takes up extra height and keeps the buttons at the bottom.
    verticalLayout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &EditEmailDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &EditEmailDialog::reject);
    verticalLayout->addWidget(buttonBox);
}

void EditEmailDialog::accept()
{
    // Returning without calling the base keeps the dialog open and the caller's string unchanged.
    if (!InputValidatorUtils::validateNoEmpty(edit_email))
        return;
    mEmail = mWorking.trimmed();
    Dialog::accept();
}
