/*
 * Lets the user enter a name and a value in two fields tied to a private copy of the caller's
 * variable. The constructor fills that copy before it ties the fields to it. accept() checks both
 * fields, tidies the text and writes the copy back to the caller's object, which must therefore
 * outlive the dialog.
 */
#include "EditEmailVariableDialog.h"

#include "widgetry/InputValidatorUtils.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

EditEmailVariableDialog::EditEmailVariableDialog(QWidget *parent, EmailVariableSettings *variable, bool isNew)
    : SLDialog(parent)
    , mTarget(variable)
{
    resize(446, 167);
    setMinimumSize(300, 150);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    mName = new QLineEdit(this);
    mName->setObjectName(QStringLiteral("edit_var_name"));
    mValue = new QLineEdit(this);
    mValue->setObjectName(QStringLiteral("edit_var_value"));
    grid->addWidget(new QLabel(tr("Variable name"), this), 0, 0);
    grid->addWidget(mName, 0, 1);
    grid->addWidget(new QLabel(tr("Variable value"), this), 1, 0);
    grid->addWidget(mValue, 1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &EditEmailVariableDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &EditEmailVariableDialog::reject);

    mCopy.copyFrom(variable);
    mSynchronizer.setTopWidget(this);
    mSynchronizer.synchronize(mName, mCopy.nameValue());
    mSynchronizer.synchronize(mValue, mCopy.valueValue());
    if (isNew) {
        mName->setFocus(Qt::OtherFocusReason);
    } else {
        // The name is fixed here, yet it still goes through the check and simplified() in
        // accept().
        mName->setReadOnly(true);
        mValue->setFocus(Qt::OtherFocusReason);
    }
}

void EditEmailVariableDialog::accept()
{
    if (!InputValidatorUtils::validateNoEmpty(mName) || !InputValidatorUtils::validateNoEmpty(mValue))
        return;
    // Outer spaces go and inner runs shrink to one: "  My   Var " is stored as "My Var".
    mCopy.setName(mName->text().simplified());
    mCopy.setValue(mValue->text().simplified());
    // Written before SLDialog::accept(), so code that reacts to the acceptance reads the new
    // values.
    mTarget->copyFrom(&mCopy);
    SLDialog::accept();
}
