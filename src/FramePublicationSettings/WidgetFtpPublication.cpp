/*
 * Shows the host and public address of a server and offers two ways to replace it: picking a
 * connection from the wallet or editing the current one. Both slots open a dialog and, in its
 * callback, write the result straight into the caller's PublicationSettings, then refresh the
 * labels. The settings are the only state; the labels are derived from them.
 */
#include "WidgetFtpPublication.h"

#include "Hostkit/Wallet/ConnexionEditDialog.h"
#include "Hostkit/Wallet/ConnexionWalletDialog.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Holds plain pointers only: the widgets are children of the form widget, which deletes them
// through Qt's parent ownership.
struct WidgetFtpPublication::Form
{
    QLabel *label_host = nullptr;
    QLabel *label_server = nullptr;
    QLabel *label_adress = nullptr;
    QPushButton *bt_select = nullptr;
    QPushButton *bt_edit = nullptr;
};

WidgetFtpPublication::WidgetFtpPublication(QWidget *parent, PublicationSettings *settings)
    : QWidget(parent)
    , mForm(std::make_unique<Form>())
    , mSettings(settings)
{
    mForm->label_host = new QLabel(this);
    mForm->label_host->setObjectName(QStringLiteral("label_host"));
    mForm->label_server = new QLabel(this);
    mForm->label_server->setObjectName(QStringLiteral("label_server"));
    mForm->label_adress = new QLabel(this);
    mForm->label_adress->setObjectName(QStringLiteral("label_adress"));
    mForm->bt_select = new QPushButton(tr("Select connexion settings from the wallet"), this);
    mForm->bt_select->setObjectName(QStringLiteral("bt_select"));
    mForm->bt_edit = new QPushButton(tr("Modify server settings"), this);
    mForm->bt_edit->setObjectName(QStringLiteral("bt_edit"));
    // Has no parent yet; addRow() below hands it to the form layout.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mForm->bt_select);
    buttons->addWidget(mForm->bt_edit);
    buttons->addStretch();
    auto *layout = new QFormLayout(this);
    layout->addRow(mForm->label_host, mForm->label_server);
    layout->addRow(tr("Website internet adress"), mForm->label_adress);
    layout->addRow(buttons);
    connect(mForm->bt_select, &QPushButton::clicked, this, &WidgetFtpPublication::onSelectFtpSettings);
    connect(mForm->bt_edit, &QPushButton::clicked, this, &WidgetFtpPublication::onEditFtpSettings);
    updateLabels();
}

// Defined here, where Form is complete, because the unique_ptr has to be able to delete it.
WidgetFtpPublication::~WidgetFtpPublication() = default;

void WidgetFtpPublication::onSelectFtpSettings()
{
    ConnexionWalletDialog dialog(this, ConnexionWalletDialog::ModeSelect,
                                 ConnexionWalletDialog::defaultServerTesterConfig());
    // Passes the hash of the current server so that the wallet can highlight the matching entry.
    dialog.setHighlightHashServerSettings(mSettings->serverSettings().hashSettings());
    // The callback uses the dialog by reference, so it has to run before this method returns and
    // the dialog is destroyed.
    dialog.execThen([this, &dialog] {
        mSettings->setServerSettings(dialog.getCurrentConnexion());
        updateLabels();
    });
}

void WidgetFtpPublication::onEditFtpSettings()
{
    // The dialog edits this copy; the real settings change only when the callback stores it.
    ServerSettings edited = mSettings->serverSettings();
    ConnexionEditDialog dialog(this, 1, &edited, ConnexionWalletDialog::defaultServerTesterConfig());
    dialog.execThen([this, &edited] {
        mSettings->setServerSettings(edited);
        updateLabels();
    });
}

void WidgetFtpPublication::updateLabels()
{
    const ServerSettings server = mSettings->serverSettings();
    // Any protocol other than SFTP gets the FTP caption.
    mForm->label_host->setText(server.ftpSettings().ftpProtocol() == FTPSettings::SFTP ? tr("Host (SFTP server)")
                                                                                       : tr("Host (FTP server)"));
    mForm->label_server->setText(server.friendlyLabel());
    mForm->label_adress->setText(server.publicFullAdress());
}
