/*
 * Builds a form from a server's settings and turns the form back into settings. editedSettings()
 * is the one way from fields to values: testConnexion() passes its result to a test dialog, and
 * accept() validates it before writing it through mSettings. The caller owns the object behind
 * that pointer and must keep it alive as long as the dialog. Changing the protocol goes through
 * onProtocolChanged(), which adapts the host label, the passive mode box and, while
 * mPortFollowsProtocol holds, the port.
 */
#include "ConnexionEditDialog.h"

#include "Hostkit/Tester/ServerTesterDialog.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// FTPSettings keeps its fields for its subclasses: this one fills them from the form.
class EditedFtpSettings : public FTPSettingsSerializable
{
public:
    explicit EditedFtpSettings(const FTPSettingsSerializable &base)
        : FTPSettingsSerializable(base)
    {
    }

    // clean() runs last so that it works on the complete set of new fields. The password is not
    // among them: setPassword() sets it separately.
    void setFields(Protocol protocol, const QString &host, int port, bool passive, const QString &user,
                   const QString &ftpFolder, const QString &publicUrl, const QString &publicSubFolder)
    {
        mProtocol = protocol;
        mHost = host;
        mPort = port;
        mPassiveMode = passive;
        mUser = user;
        mFtpFolder = ftpFolder;
        mPublicUrl = publicUrl;
        mPublicSubFolder = publicSubFolder;
        clean();
    }

    void setPassword(const QString &password) { mPassword.setValue(password); }
};

QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// The port a protocol uses when none is given; the stored settings leave implicit FTPS without one.
int protocolPort(FTPSettings::Protocol protocol)
{
    return protocol == FTPSettings::FTPS_IMPLICIT ? 990 : FTPSettings::defaultPort(protocol);
}

} // namespace

ConnexionEditDialog::ConnexionEditDialog(QWidget *parent, int display, ServerSettings *settings,
                                         const ServerTesterConfig &config)
    : DialogBase(parent)
    , mSettings(settings)
    , mConfig(config)
{
    Q_UNUSED(display)
    setWindowTitle(tr("Server settings"));
    const FTPSettingsSerializable ftp = settings->ftpSettings();
    mName = lineEdit(this, "edit_name", settings->name());
    mProtocol = new QComboBox(this);
    mProtocol->setObjectName(QStringLiteral("combo_protocol"));
    FTPSettings::fillProtocolComboBox(mProtocol, FTPSettings::currentUsedProtocols());
    // findData() gives -1 for a stored protocol that the list does not offer; the first entry is
    // then selected instead of none.
    mProtocol->setCurrentIndex(qMax(0, mProtocol->findData(int(ftp.ftpProtocol()))));
    mHost = lineEdit(this, "edit_host", ftp.host());
    mHostLabel = new QLabel(this);
    mHostLabel->setObjectName(QStringLiteral("label_host"));
    // A port of zero or less means none was given and shows as an empty field, which in turn makes
    // the port follow the protocol.
    mPort = lineEdit(this, "edit_port", ftp.port() > 0 ? QString::number(ftp.port()) : QString());
    FTPSettings::initPortControl(mPort);
    // A port that is the protocol's own follows the protocol; one the user types stays.
    mPortFollowsProtocol = mPort->text().isEmpty() || ftp.port() == protocolPort(ftp.ftpProtocol());
    // textEdited comes only from the user's typing, not from setText(), so the port written by
    // onProtocolChanged() does not count as typed. Emptying the field makes the port follow the
    // protocol again at the next change.
    connect(mPort, &QLineEdit::textEdited, this, [this](const QString &text) { mPortFollowsProtocol = text.isEmpty(); });
    mPassive = new QCheckBox(tr("Passive mode"), this);
    mPassive->setObjectName(QStringLiteral("cb_passive"));
    mPassive->setChecked(ftp.passiveMode());
    mUser = lineEdit(this, "edit_user", ftp.user());
    mPassword = lineEdit(this, "edit_password", ftp.pwd());
    FTPSettings::initPwdControl(mPassword);
    mFtpFolder = lineEdit(this, "edit_ftp_folder", ftp.ftpFolder());
    FTPSettings::initFolderControl(mFtpFolder);
    mPublicUrl = lineEdit(this, "edit_public_url", ftp.publicUrl());
    mPublicSubFolder = lineEdit(this, "edit_public_sub_folder", ftp.publicSubFolder());
    FTPSettings::initFolderControl(mPublicSubFolder);

    auto *form = new QFormLayout;
    form->addRow(tr("Name"), mName);
    form->addRow(tr("Protocol"), mProtocol);
    form->addRow(mHostLabel, mHost);
    form->addRow(tr("Port"), mPort);
    form->addRow(QString(), mPassive);
    form->addRow(tr("User"), mUser);
    form->addRow(tr("Password"), mPassword);
    form->addRow(tr("Website folder on the server"), mFtpFolder);
    form->addRow(tr("Website internet adress"), mPublicUrl);
    form->addRow(tr("Sub-folder of the website"), mPublicSubFolder);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    QDialogButtonBox *box = addDialogBox_OkCancel(layout);
    // The action role keeps the dialog open when the test is clicked.
    QPushButton *test = box->addButton(tr("Connection test"), QDialogButtonBox::ActionRole);
    test->setObjectName(QStringLiteral("bt_test"));
    connect(test, &QPushButton::clicked, this, &ConnexionEditDialog::testConnexion);

    connect(mProtocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ConnexionEditDialog::onProtocolChanged);
    // The initial index was set before the signal was connected, so the first update is made by
    // hand. It fills the port too: implicit FTPS stored without a port shows 990.
    onProtocolChanged();
}

FTPSettings::Protocol ConnexionEditDialog::currentProtocol() const
{
    // A combo box without a current entry gives invalid data, read as 0, and 0 falls back to plain
    // FTP.
    const int protocol = mProtocol->currentData().toInt();
    return FTPSettings::Protocol(protocol ? protocol : int(FTPSettings::FTP));
}

void ConnexionEditDialog::onProtocolChanged()
{
    const FTPSettings::Protocol protocol = currentProtocol();
    const bool sftp = protocol == FTPSettings::SFTP;
    mHostLabel->setText(sftp ? tr("Host (SFTP server)") : tr("Host (FTP server)"));
    // SFTP has a single connection: there is no data connection to open passively.
    mPassive->setVisible(!sftp);
    // A stored port of 2121 that is not the protocol's own stays through each change of protocol;
    // 990 stored with implicit FTPS is replaced by the next protocol's port.
    if (mPortFollowsProtocol)
        mPort->setText(QString::number(protocolPort(protocol)));
}

ServerSettings ConnexionEditDialog::editedSettings() const
{
    // Starting from the stored settings keeps whatever the form has no field for. *mSettings
    // itself is not touched.
    ServerSettings settings = *mSettings;
    EditedFtpSettings ftp(settings.ftpSettings());
    bool portOk = false;
    // Text that is not a number, an empty field included, gives -1, the value for no port.
    const int port = mPort->text().toInt(&portOk);
    // The passive mode box is read even while SFTP hides it, so the choice survives a change of
    // protocol and back.
    ftp.setFields(currentProtocol(), mHost->text(),
                  portOk ? port : -1, mPassive->isChecked(), mUser->text(), mFtpFolder->text(),
                  mPublicUrl->text(), mPublicSubFolder->text());
    ftp.setPassword(mPassword->text());
    settings.setFtpSettings(ftp);
    settings.setName(mName->text().trimmed());
    return settings;
}

// Tests the fields as they stand, without validating or storing them; the outcome is only shown.
void ConnexionEditDialog::testConnexion()
{
    ServerTesterDialog dialog(this, editedSettings(), mConfig);
    dialog.exec();
}

// Settings that do not validate leave the dialog open with the user's entries and *mSettings
// unchanged. Valid ones are written before the base class closes the dialog, so the caller finds
// them in place when it returns.
void ConnexionEditDialog::accept()
{
    const ServerSettings settings = editedSettings();
    QString error;
    if (!settings.validateSettings(error)) {
        MessageBoxZarn::warning(this, QString(), error);
        return;
    }
    *mSettings = settings;
    DialogBase::accept();
}
