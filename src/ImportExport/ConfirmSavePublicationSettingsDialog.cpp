/*
 * Asks for confirmation through an icon, a question, one check box and OK and Cancel buttons, all
 * built in the constructor. The box starts from the caller's flag, and only accept() writes the
 * box's state back, so cancelling leaves the flag as it was. The flag is kept as a bare pointer,
 * so it must outlive the dialog.
 */
#include "ConfirmSavePublicationSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ConfirmSavePublicationSettingsDialog::ConfirmSavePublicationSettingsDialog(QWidget *parent, bool *integrate)
    : SLDialog(parent)
    , mCallerIntegrate(integrate)
    , mIntegrate(new QCheckBox(tr("Integrate publication settings in the archive"), this))
{
    setObjectName(QStringLiteral("ConfirmSavePublicationSettingsDialog"));
    // OK starts the archive.
    setDecision(true);
    resize(392, 114);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    layout->addLayout(row);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label"));
    icon->setFixedSize(60, 60);
    icon->setPixmap(QPixmap(QStringLiteral(":/misc/question.png")));
    icon->setScaledContents(true);
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon);

    auto *question = new QLabel(tr("Are you sure you want archive your project ?"), this);
    question->setObjectName(QStringLiteral("label_2"));
    QFont font = question->font();
    font.setWeight(QFont::Normal);
    question->setFont(font);
    question->setWordWrap(true);
    question->setMargin(0);
    // The stretch of 1 gives the wrapping text all the width the fixed-size icon leaves.
    row->addWidget(question, 1);

    mIntegrate->setObjectName(QStringLiteral("cb_integrate_pub_settings"));
    layout->addWidget(mIntegrate);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &ConfirmSavePublicationSettingsDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &ConfirmSavePublicationSettingsDialog::reject);
    layout->addWidget(box);

    // A null pointer is allowed: the box then starts unchecked and accept() reports nothing.
    mIntegrate->setChecked(integrate && *integrate);
}

void ConfirmSavePublicationSettingsDialog::accept()
{
    // Stored before the base class ends the dialog, so the flag already holds the answer when
    // acceptance is announced.
    if (mCallerIntegrate)
        *mCallerIntegrate = mIntegrate->isChecked();
    SLDialog::accept();
}
