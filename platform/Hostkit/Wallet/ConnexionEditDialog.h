#pragma once

#include "Hostkit/hostkit_global.h"

#include "Hostkit/ServerSettings.h"
#include "Hostkit/ServerTesterConfig.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Edits one server connection in place: the settings change only when the dialog is accepted,
// and it accepts only settings that validate. The fields follow the chosen protocol: its
// default port unless the user typed one, and passive mode only where it applies.
class HOSTKIT_EXPORT ConnexionEditDialog : public DialogBase
{
    Q_OBJECT
public:
    ConnexionEditDialog(QWidget *parent, int display, ServerSettings *settings,
                        const ServerTesterConfig &config);

    // The settings as the fields give them now.
    ServerSettings editedSettings() const;

public slots:
    void accept() override;
    void testConnexion();

private slots:
    void onProtocolChanged();

private:
    FTPSettings::Protocol currentProtocol() const;

    ServerSettings *mSettings;
    ServerTesterConfig mConfig;
    QLineEdit *mName;
    QComboBox *mProtocol;
    QLabel *mHostLabel;
    QLineEdit *mHost;
    QLineEdit *mPort;
    QCheckBox *mPassive;
    QLineEdit *mUser;
    QLineEdit *mPassword;
    QLineEdit *mFtpFolder;
    QLineEdit *mPublicUrl;
    QLineEdit *mPublicSubFolder;
    bool mPortFollowsProtocol = true;
};
