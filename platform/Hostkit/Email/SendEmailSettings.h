#pragma once

#include "Hostkit/hostkit_global.h"

#include "fetchwire/Settings/EncryptedPassword.h"
#include "Serializable/Serializable.h"

#include <QString>
#include <QVariant>

// How the forms of the site send their e-mails: through PHP's own mail, or through an SMTP
// server whose password is stored enciphered.
class HOSTKIT_EXPORT SendEmailSettings : public Serializable
{
public:
    SendEmailSettings();

    void sync() override;
    void copy(const Serializable &other) override;

    // What the site's common PHP file gets as its e-mail settings: an "smtp" map with
    // enabled, host, protocol, port, authentication, user and password.
    QVariant toVariant() const;

    bool isSmtpEnabled() const { return mSmtpEnabled; }
    void setSmtpEnabled(bool enabled) { mSmtpEnabled = enabled; }
    QString host() const { return mHost; }
    void setHost(const QString &host) { mHost = host; }
    // "tls", "ssl" or empty for none.
    QString protocol() const { return mProtocol; }
    void setProtocol(const QString &protocol) { mProtocol = protocol; }
    int port() const { return mPort; }
    void setPort(int port) { mPort = port; }
    bool authentication() const { return mAuthentication; }
    void setAuthentication(bool on) { mAuthentication = on; }
    QString user() const { return mUser; }
    void setUser(const QString &user) { mUser = user; }
    QString password() const { return mPassword.value(); }
    void setPassword(const QString &password) { mPassword.setValue(password); }

private:
    bool mSmtpEnabled = false;
    QString mHost;
    QString mProtocol = QStringLiteral("tls");
    int mPort = 587;
    bool mAuthentication = true;
    QString mUser;
    EncryptedPassword mPassword;
};
