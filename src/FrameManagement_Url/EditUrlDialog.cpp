/*
 * Lets the user edit a URL on a working copy and hands it back on OK. The field has no validator,
 * so accept() checks only that it is not empty before the trimmed text replaces the caller's
 * string. That string is held by reference and must outlive the dialog.
 */
#include "EditUrlDialog.h"

#include "src/common/BasicControls/LineEditSLRC.h"
#include "widgetry/InputValidatorUtils.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

EditUrlDialog::EditUrlDialog(QWidget *parent, QString &url)
    : SLDialog(parent)
    , mUrl(url)
    , mWorking(url)
{
    // The form creates edit_url, which the binding below needs. Binding mWorking rather than mUrl
    // is what lets Cancel discard the edits.
    buildForm();
    mSynchronizer.setTopWidget(this);
    edit_url->bindValue(&mWorking, &mSynchronizer);
}

void EditUrlDialog::buildForm()
{
    setWindowTitle(tr("Edit Url"));
    resize(494, 146);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *label = new QLabel(tr("Internet address"), this);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);
    edit_url = new LineEditSLRC(this);
    edit_url->setObjectName(QStringLiteral("edit_url"));
    verticalLayout->addWidget(edit_url);
    verticalLayout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &EditUrlDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &EditUrlDialog::reject);
    verticalLayout->addWidget(buttonBox);
}

// A refused value leaves the dialog open, since the base accept() is not reached.
void EditUrlDialog::accept()
{
    if (!InputValidatorUtils::validateNoEmpty(edit_url))
        return;
    mUrl = mWorking.trimmed();
    SLDialog::accept();
}
