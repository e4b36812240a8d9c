#pragma once

#include "Hostkit/hostkit_global.h"

#include "Hostkit/ServerSettings.h"
#include "Hostkit/ServerTesterConfig.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// Edits one server connection in place: the settings change only when the dialog is accepted,
// and it accepts only settings that validate.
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

private:
    ServerSettings *mSettings;
    ServerTesterConfig mConfig;
    QLineEdit *mName;
    QComboBox *mProtocol;
    QLineEdit *mHost;
    QLineEdit *mPort;
    QCheckBox *mPassive;
    QLineEdit *mUser;
    QLineEdit *mPassword;
    QLineEdit *mFtpFolder;
    QLineEdit *mPublicUrl;
    QLineEdit *mPublicSubFolder;
};
