/*
 * Holds the SMTP settings of a project's forms in three parallel lists of fields: sync names them
 * to the serialization context, copy takes them from another object, and toVariant builds the map
 * for the site's PHP. A new field has to go into each list that concerns it.
 */
#include "SendEmailSettings.h"

#include "Serializable/SContext.h"

SendEmailSettings::SendEmailSettings()
    : Serializable(false)
{
}

void SendEmailSettings::sync()
{
    context()->sync(QStringLiteral("smtp_enabled"), mSmtpEnabled);
    context()->sync(QStringLiteral("smtp_host"), mHost);
    context()->sync(QStringLiteral("smtp_protocol"), mProtocol);
    context()->sync(QStringLiteral("smtp_port"), mPort);
    context()->sync(QStringLiteral("smtp_authentication"), mAuthentication);
    context()->sync(QStringLiteral("smtp_user"), mUser);
    context()->sync(QStringLiteral("smtp_password"), mPassword);
}

void SendEmailSettings::copy(const Serializable &other)
{
    // An object of another type leaves this one unchanged.
    const auto *settings = dynamic_cast<const SendEmailSettings *>(&other);
    if (!settings)
        return;
    mSmtpEnabled = settings->mSmtpEnabled;
    mHost = settings->mHost;
    mProtocol = settings->mProtocol;
    mPort = settings->mPort;
    mAuthentication = settings->mAuthentication;
    mUser = settings->mUser;
    mPassword = settings->mPassword;
}

QVariant SendEmailSettings::toVariant() const
{
    QVariantMap smtp;
    smtp.insert(QStringLiteral("enabled"), mSmtpEnabled ? 1 : 0);
    smtp.insert(QStringLiteral("host"), mHost);
    smtp.insert(QStringLiteral("protocol"), mProtocol);
    smtp.insert(QStringLiteral("port"), mPort);
    smtp.insert(QStringLiteral("authentication"), mAuthentication ? 1 : 0);
    smtp.insert(QStringLiteral("user"), mUser);
    // value() gives the password as text, so the map holds it readable, unlike the mPassword
    // object handed to sync.
    smtp.insert(QStringLiteral("password"), mPassword.value());
    QVariantMap settings;
    settings.insert(QStringLiteral("smtp"), smtp);
    return settings;
}
