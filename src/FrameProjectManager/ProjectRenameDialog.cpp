/*
 * Lets the user edit a private copy of a project record and hands the result back on OK. The
 * constructor fills the copy from the caller's record; accept() runs three checks in turn, each of
 * which can keep the dialog open, then writes the name to the copy and the copy to the caller's
 * record. Cancelling therefore leaves that record as it was.
 */
#include "ProjectRenameDialog.h"

#include "ProjectInformation.h"
#include "widgetry/InputValidatorUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

ProjectRenameDialog::ProjectRenameDialog(QWidget *parent, ProjectInformation *information,
                                         const QStringList &existingNames)
    : SLDialog(parent)
    , mCallerInformation(information)
    , mInformation(new ProjectInformation(this))
    , mExistingNames(existingNames)
    , mLabelMain(new QLabel(tr("Type name of your project"), this))
    , mEditName(new QLineEdit(this))
    , mButtonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("ProjectRenameDialog"));
    // OK renames the project on disk.
    setDecision(true);
    resize(482, 135);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    mLabelMain->setObjectName(QStringLiteral("label_main"));
    mLabelMain->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mLabelMain->setWordWrap(true);
    layout->addWidget(mLabelMain);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    mEditName->setObjectName(QStringLiteral("edit_name"));
    row->addWidget(mEditName);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    mButtonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(mButtonBox);
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &ProjectRenameDialog::accept);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &ProjectRenameDialog::reject);

    setWindowTitle(tr("Rename project"));
    // Without a caller's record the copy keeps its default values, and the name field starts from
    // those.
    if (information)
        mInformation->copyFrom(information);
    mEditName->setText(mInformation->name());
    // Filters the typing itself, so characters that the file name pattern refuses never enter the
    // field; the checks in accept() come on top of it.
    mEditName->setValidator(new QRegExpValidator(QRegExp(FileUtils::regExpFilename(), Qt::CaseSensitive), this));
    mEditName->setFocus();
    fixSize(size());
}

void ProjectRenameDialog::accept()
{
    if (!InputValidatorUtils::validateNoEmpty(mEditName))
        return;
    // The caller's record still holds the old name here, since it is not written before the end of
    // this method.
    const QString oldName = mCallerInformation ? mCallerInformation->name() : QString();
    if (!InputValidatorUtils::validateHaveToBeDifferent(mEditName, oldName, Qt::CaseSensitive))
        return;
    if (!InputValidatorUtils::validateNoExists(mEditName, mExistingNames, Qt::CaseSensitive))
        return;
    // Outer spaces go and inner runs become one: "  My   site " gives "My site".
    mInformation->setName(mEditName->text().simplified());
    if (mCallerInformation)
        mCallerInformation->copyFrom(mInformation);
    SLDialog::accept();
}
