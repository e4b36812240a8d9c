/*
 * Builds the publication settings form and keeps its edits in a private copy, mSettings, which the
 * owner reads through settings() when saving. Server changes from the wallet or the editor pass
 * through takeServerSettings(), which stores them, refreshes the form and signals the tracker; the
 * auto-test box and the local publication dialog change mSettings by their own slots and signal it
 * too. Loading settings with setSettings() emits no modification.
 */
#include "WidgetPublicationSettings.h"

#include "EditLocalPublicationSettingsDialog.h"
#include "Hostkit/Wallet/ConnexionEditDialog.h"
#include "Hostkit/Wallet/ConnexionWalletDialog.h"
#include "src/WebSynchronization/ServerTesting.h"
#include "zarncommon/Drawing/ColorUtils.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Holds plain pointers to the child widgets, which Qt deletes with their parents; only the struct
// itself belongs to the unique_ptr.
struct WidgetPublicationSettings::Form
{
    QGroupBox *groupServer = nullptr;
    QPushButton *bt_choose_server_settings_from_wallet = nullptr;
    QPushButton *bt_modify_server_settings = nullptr;
    QLabel *label_host = nullptr;
    QLabel *label_host_infos = nullptr;
    QPushButton *bt_advanced_publication = nullptr;
    QLabel *label_advanced_publication = nullptr;
    QLabel *label_warning_local_publication = nullptr;
    QGroupBox *groupAdress = nullptr;
    QLabel *label_public_url = nullptr;
    QGroupBox *groupAutoTest = nullptr;
    QLabel *label_3 = nullptr;
    QCheckBox *cb_auto_test_during_publishing = nullptr;

    void setupUi(QWidget *widget);
};

namespace {

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and assigned in one expression.
template<typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *boldLabel(QWidget *parent, const char *name)
{
    QLabel *label = named(new QLabel(parent), name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // Lets long texts, such as the sentence with the local folder's path, break over several lines
    // instead of widening the form.
    label->setWordWrap(true);
    return label;
}

} // namespace

// Creates the three groups and stacks them in the widget. Texts go through
// WidgetPublicationSettings::tr() because Form is a plain struct without a translation context of
// its own.
void WidgetPublicationSettings::Form::setupUi(QWidget *widget)
{
    groupServer = named(new QGroupBox(WidgetPublicationSettings::tr("Server settings"), widget), "groupServer");
    bt_choose_server_settings_from_wallet = named(
        new QPushButton(WidgetPublicationSettings::tr("Select connexion settings from the wallet"), groupServer),
        "bt_choose_server_settings_from_wallet");
    bt_modify_server_settings = named(new QPushButton(WidgetPublicationSettings::tr("Modify server settings"), groupServer),
                                      "bt_modify_server_settings");
    label_host = named(new QLabel(WidgetPublicationSettings::tr("Host (FTP server)"), groupServer), "label_host");
    label_host_infos = named(new QLabel(groupServer), "label_host_infos");
    bt_advanced_publication = named(new QPushButton(WidgetPublicationSettings::tr("Advanced publication"), groupServer),
                                    "bt_advanced_publication");
    label_advanced_publication = boldLabel(groupServer, "label_advanced_publication");
    label_warning_local_publication = boldLabel(groupServer, "label_warning_local_publication");

    // The two row layouts start without a parent; addLayout() below gives them to the group's
    // layout.
    auto *host = new QHBoxLayout;
    host->addWidget(label_host);
    host->addWidget(label_host_infos, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bt_choose_server_settings_from_wallet);
    buttons->addWidget(bt_modify_server_settings);
    buttons->addStretch();
    buttons->addWidget(bt_advanced_publication);
    auto *server = new QVBoxLayout(groupServer);
    server->addLayout(host);
    server->addLayout(buttons);
    server->addWidget(label_advanced_publication);
    server->addWidget(label_warning_local_publication);

    groupAdress = named(new QGroupBox(WidgetPublicationSettings::tr("Website internet adress"), widget), "groupAdress");
    label_public_url = named(new QLabel(groupAdress), "label_public_url");
    // Lets the user select and copy the address with the mouse.
    label_public_url->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (new QVBoxLayout(groupAdress))->addWidget(label_public_url);

    groupAutoTest = named(new QGroupBox(WidgetPublicationSettings::tr("Automatic server test during publication"), widget),
                          "groupAutoTest");
    label_3 = named(new QLabel(WidgetPublicationSettings::tr("Auto test description"), groupAutoTest), "label_3");
    label_3->setWordWrap(true);
    cb_auto_test_during_publishing = named(
        new QCheckBox(WidgetPublicationSettings::tr("Activate auto test (recommanded)"), groupAutoTest),
        "cb_auto_test_during_publishing");
    auto *autoTest = new QVBoxLayout(groupAutoTest);
    autoTest->addWidget(label_3);
    autoTest->addWidget(cb_auto_test_during_publishing);

    auto *layout = new QVBoxLayout(widget);
    layout->addWidget(groupServer);
    layout->addWidget(groupAdress);
    layout->addWidget(groupAutoTest);
    // Takes up the spare height, so the groups stay together at the top.
    layout->addStretch();
}

// Keeps the palette the widget starts with as the base for the label colours set later. The form
// has to be built before any update method runs, as they all write to its labels.
WidgetPublicationSettings::WidgetPublicationSettings(QWidget *parent, const PublicationSettings &settings)
    : QWidget(parent)
    , mSettings(settings)
    , mPalette(palette())
    , mForm(std::make_unique<Form>())
{
    mForm->setupUi(this);
    connect(mForm->bt_choose_server_settings_from_wallet, &QPushButton::clicked, this,
            &WidgetPublicationSettings::selectConnexionFromWallet);
    connect(mForm->bt_modify_server_settings, &QPushButton::clicked, this,
            &WidgetPublicationSettings::onModifyServerSettings);
    // clicked, not toggled: only the user's changes count as modifications.
    connect(mForm->cb_auto_test_during_publishing, &QCheckBox::clicked, this, &WidgetPublicationSettings::onAutoCheked);
    connect(mForm->bt_advanced_publication, &QPushButton::clicked, this,
            &WidgetPublicationSettings::onAdvancedPublication);
    // Works already here because the initialiser list has copied the settings; setSettings() then
    // fills the check box, the address and the server labels.
    updateLocalPublicationLabels();
    setSettings(settings);
}

// Defined here, where Form is complete, so that the unique_ptr can delete it.
WidgetPublicationSettings::~WidgetPublicationSettings() = default;

void WidgetPublicationSettings::setSettings(const PublicationSettings &settings)
{
    mSettings = settings;
    // The box shows the opposite of the stored flag: ignoreServerTester() true leaves it
    // unchecked. setChecked() does not emit clicked, so loading settings is not reported as an
    // edit.
    mForm->cb_auto_test_during_publishing->setChecked(!mSettings.ignoreServerTester());
    updateGlobalInternetAdress();
    updateServerLabel();
}

void WidgetPublicationSettings::runServerTest(QWidget *parent, const ServerSettings &settings)
{
    testServerSettingsInDialog(parent, settings);
}

void WidgetPublicationSettings::chooseFromWallet()
{
    ConnexionWalletDialog dialog(this, ConnexionWalletDialog::ModeSelect, PublicationSettings::serverTesterConfig());
    // Starts the wallet on the connection in use.
    dialog.selectSettings(mSettings.serverSettings());
    // The callback reads the choice from the dialog on this stack frame, so it has to run before
    // the method returns.
    dialog.execThen([this, &dialog] { takeServerSettings(dialog.getCurrentConnexion()); });
}

// Common end of the wallet and editor paths. The tracker is signalled last, when mSettings and the
// labels already show the new server.
void WidgetPublicationSettings::takeServerSettings(const ServerSettings &settings)
{
    mSettings.setServerSettings(settings);
    // Passes the member to itself: the assignment inside changes nothing, and the call serves to
    // refresh the controls.
    setSettings(mSettings);
    emit mTracker.modified();
}

void WidgetPublicationSettings::selectConnexionFromWallet()
{
    chooseFromWallet();
}

void WidgetPublicationSettings::onModifyServerSettings()
{
    // The editor works on this copy, so mSettings keeps its server until the callback takes the
    // edited one.
    ServerSettings edited = mSettings.serverSettings();
    // With no server supplied yet there is nothing to edit, so the wallet opens instead. The
    // button is hidden in that state, but the slot is public and can still be called.
    if (edited.isEmptySettings()) {
        chooseFromWallet();
        return;
    }
    ConnexionEditDialog dialog(this, 1, &edited, PublicationSettings::serverTesterConfig());
    dialog.execThen([this, &edited] { takeServerSettings(edited); });
}

void WidgetPublicationSettings::onAutoCheked(bool b)
{
    // Inverts the box again, the counterpart of setSettings(): checked stores false.
    mSettings.setIgnoreServerTester(!b);
    emit mTracker.modified();
}

void WidgetPublicationSettings::onAdvancedPublication()
{
    // The dialog gets a pointer into mSettings, so nothing has to be copied back; the callback
    // only refreshes the labels and reports the change.
    EditLocalPublicationSettingsDialog dialog(this, &mSettings.localPublication());
    dialog.execThen([this] {
        updateLocalPublicationLabels();
        emit mTracker.modified();
    });
}

void WidgetPublicationSettings::testConnexion()
{
    // Tests the server as edited in the form, which may not be saved yet.
    runServerTest(this, mSettings.serverSettings());
}

void WidgetPublicationSettings::updateServerLabel()
{
    const ServerSettings server = mSettings.serverSettings();
    mForm->label_host->setText(server.ftpSettings().ftpProtocol() == FTPSettings::SFTP ? tr("Host (SFTP server)")
                                                                                       : tr("Host (FTP server)"));
    // Without a server the button is hidden and a prompt takes the place of the host details.
    if (server.isEmptySettings()) {
        mForm->bt_modify_server_settings->hide();
        mForm->label_host_infos->setText(tr("Server settings to be supplied"));
        return;
    }
    mForm->bt_modify_server_settings->setText(tr("Modify server settings"));
    // Needed because an earlier call with empty settings may have hidden the button.
    mForm->bt_modify_server_settings->show();
    mForm->label_host_infos->setText(server.connexionLabel());
}

void WidgetPublicationSettings::updateGlobalInternetAdress()
{
    const ServerSettings server = mSettings.serverSettings();
    QString text = server.publicFullAdress();
    // An address ending in a slash is shown with the start page added: one ending in "/blog/"
    // appears as "/blog/index.html". Only the label changes, not the settings.
    if (!text.isEmpty() && text.endsWith(QLatin1Char('/')))
        text += QStringLiteral("index.html");
    text = text.trimmed();
    // The prompt also replaces a text that is not empty when the FTP settings hold no public URL.
    if (text.isEmpty() || server.ftpSettings().publicUrl().isEmpty())
        text = tr("You have to set a website adress !");
    mForm->label_public_url->setText(text);
}

// Shows or hides the folder label and its warning together, depending on whether local publication
// is enabled.
void WidgetPublicationSettings::updateLocalPublicationLabels()
{
    QLabel *active = mForm->label_advanced_publication;
    QLabel *warning = mForm->label_warning_local_publication;
    // Starts from the palette saved in the constructor and replaces only WindowText, the role a
    // QLabel draws its text with.
    QPalette activePalette = mPalette;
    activePalette.setColor(QPalette::WindowText, ColorUtils::bootstrapColorText(ColorUtils::Warning));
    active->setPalette(activePalette);
    QPalette warningPalette = mPalette;
    warningPalette.setColor(QPalette::WindowText, ColorUtils::bootstrapColorText(ColorUtils::Error));
    warning->setPalette(warningPalette);

    const LocalPublicationSettings &local = mSettings.localPublication();
    if (!local.isEnabled()) {
        active->clear();
        warning->clear();
        active->hide();
        warning->hide();
        return;
    }
    active->setText(tr("Local publication active on \n%1").arg(local.folderPath()));
    active->setTextInteractionFlags(Qt::TextInteractionFlags(13));
    warning->setText(tr("Warning Local publication, website is valid online only !"));
    active->show();
    warning->show();
}
