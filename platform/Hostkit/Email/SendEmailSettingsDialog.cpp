/*
 * Shows a SendEmailSettings in a form and writes it back on OK. The constructor builds and
 * connects the widgets and only then loads the values; accept is the one place that changes the
 * settings, so leaving by Cancel keeps them as they were. The dialog holds the caller's pointer
 * without owning it: it must not be null and must stay valid until the dialog closes.
 */
#include "SendEmailSettingsDialog.h"

#include "fetchwire/Settings/FTPSettings.h"
#include "SendEmailSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

SendEmailSettingsDialog::SendEmailSettingsDialog(QWidget *parent, SendEmailSettings *settings)
    : DialogBase(parent)
    , mSettings(settings)
    , mSmtpGroup(new QGroupBox(tr("Send e-mails through an SMTP server"), this))
    , mHost(new QLineEdit(mSmtpGroup))
    , mProtocol(new QComboBox(mSmtpGroup))
    , mPort(new QSpinBox(mSmtpGroup))
    , mAuthentication(new QCheckBox(tr("Authentication"), mSmtpGroup))
    , mUser(new QLineEdit(mSmtpGroup))
    , mPassword(new QLineEdit(mSmtpGroup))
{
    setWindowTitle(tr("E-mail sending settings"));
    mSmtpGroup->setObjectName(QStringLiteral("group_smtp"));
    mSmtpGroup->setCheckable(true);
    mHost->setObjectName(QStringLiteral("edit_host"));
    mProtocol->setObjectName(QStringLiteral("combo_protocol"));
    mPort->setObjectName(QStringLiteral("spin_port"));
    mAuthentication->setObjectName(QStringLiteral("cb_authentication"));
    mUser->setObjectName(QStringLiteral("edit_user"));
    mPassword->setObjectName(QStringLiteral("edit_password"));

    mProtocol->addItem(tr("None"), QString());
    mProtocol->addItem(QStringLiteral("TLS"), QStringLiteral("tls"));
    mProtocol->addItem(QStringLiteral("SSL"), QStringLiteral("ssl"));
    // The range has to come before setValue: a new QSpinBox stops at 99, so port 587 would be cut
    // to 99.
    mPort->setRange(1, 65535);
    FTPSettings::initPwdControl(mPassword);

    auto *form = new QFormLayout(mSmtpGroup);
    form->addRow(tr("Host"), mHost);
    form->addRow(tr("Encryption"), mProtocol);
    form->addRow(tr("Port"), mPort);
    form->addRow(QString(), mAuthentication);
    form->addRow(tr("User"), mUser);
    form->addRow(tr("Password"), mPassword);
    connect(mAuthentication, &QCheckBox::toggled, mUser, &QWidget::setEnabled);
    connect(mAuthentication, &QCheckBox::toggled, mPassword, &QWidget::setEnabled);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mSmtpGroup);
    addDialogBox_OkCancel(layout);

    mSmtpGroup->setChecked(settings->isSmtpEnabled());
    mHost->setText(settings->host());
    // findData gives -1 for a protocol not in the list; qMax turns that into 0, the None entry,
    // and OK then stores an empty protocol.
    mProtocol->setCurrentIndex(qMax(0, mProtocol->findData(settings->protocol())));
    mPort->setValue(settings->port());
    mAuthentication->setChecked(settings->authentication());
    mUser->setText(settings->user());
    mPassword->setText(settings->password());
    // toggled fires only on a change and a new check box is unchecked, so loading false emits
    // nothing; these calls disable the two fields in that case.
    mUser->setEnabled(settings->authentication());
    mPassword->setEnabled(settings->authentication());
}

void SendEmailSettingsDialog::accept()
{
    mSettings->setSmtpEnabled(mSmtpGroup->isChecked());
    // Host and user lose stray spaces at both ends; the password is kept exactly as typed, since
    // spaces can belong to it.
    mSettings->setHost(mHost->text().trimmed());
    mSettings->setProtocol(mProtocol->currentData().toString());
    mSettings->setPort(mPort->value());
    mSettings->setAuthentication(mAuthentication->isChecked());
    mSettings->setUser(mUser->text().trimmed());
    mSettings->setPassword(mPassword->text());
    DialogBase::accept();
}
