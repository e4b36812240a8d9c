#pragma once

#include "Hostkit/hostkit_global.h"

#include "widgetry/Widgets/Dialogs/DialogBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class SendEmailSettings;

// Edits the project's mail sending settings in place: the object changes only when the dialog
// is accepted.
class HOSTKIT_EXPORT SendEmailSettingsDialog : public DialogBase
{
    Q_OBJECT
public:
    SendEmailSettingsDialog(QWidget *parent, SendEmailSettings *settings);

public slots:
    void accept() override;

private:
    SendEmailSettings *mSettings;
    QGroupBox *mSmtpGroup;
    QLineEdit *mHost;
    QComboBox *mProtocol;
    QSpinBox *mPort;
    QCheckBox *mAuthentication;
    QLineEdit *mUser;
    QLineEdit *mPassword;
};
