/*
 * Groups what one publication server needs and hands the connection questions to mFtpSettings:
 * validation, public URL, connection label and signature come from there. Around it stand the
 * name, the mail and database settings, the result of the last test, and the comparison that tells
 * what to regenerate when settings change.
 */
#include "ServerSettings.h"

#include "Serializable/SContext.h"

#include <QCryptographicHash>

ServerSettings::ServerSettings()
    : Serializable(false)
{
}

ServerSettings::~ServerSettings() = default;

void ServerSettings::sync()
{
    context()->sync(QStringLiteral("name"), mName);
    context()->sync(QStringLiteral("ftp_settings"), mFtpSettings);
    context()->sync(QStringLiteral("email_settings"), mEmailSettings);
    context()->sync(QStringLiteral("tested_codes"), mTestedCodes);
    context()->sync(QStringLiteral("test_success"), mTestSuccess);
    context()->sync(QStringLiteral("sql_settings"), mSqlSettings);
}

void ServerSettings::copy(const Serializable &other)
{
    if (const auto *settings = dynamic_cast<const ServerSettings *>(&other))
        *this = *settings;
    else
        Serializable::copy(other);
}

bool ServerSettings::validateSettings(QString &error) const
{
    return mFtpSettings.validateSettings(error);
}

bool ServerSettings::isEmptySettings() const
{
    // A host or a user alone is enough to count as filled in.
    return mFtpSettings.host().isEmpty() && mFtpSettings.user().isEmpty();
}

bool ServerSettings::isEqualsPublication(const ServerSettings &other, int &flags) const
{
    int found = 0;
    bool ftpDiffers = false;
    if (!mFtpSettings.isEqualsPublication(&other.mFtpSettings, ftpDiffers))
        found |= RegenerateSite;
    if (mEmailSettings != other.mEmailSettings)
        found |= RegenerateGlobalPhp;
    // Bits are added, never cleared, so the caller starts flags at 0 unless it gathers several
    // comparisons. From 0, a difference in both parts gives 1 | 2 = 3. The return value speaks for
    // this call alone.
    flags |= found;
    return found == 0;
}

QString ServerSettings::publicFullAdress() const
{
    return mFtpSettings.publicFullAdress();
}

QString ServerSettings::friendlyLabel() const
{
    return mName.isEmpty() ? connexionLabel() : mName;
}

QString ServerSettings::connexionLabel() const
{
    return mFtpSettings.friendlyLabel();
}

QString ServerSettings::hashSettings() const
{
    // The protocol's number is part of the key, so two servers with the same signature but
    // different protocols get separate keys. Renumbering the protocols would change the keys of
    // existing settings.
    const QByteArray text = (mFtpSettings.signatureSettings() + QLatin1Char('_')
                             + QString::number(mFtpSettings.ftpProtocol()))
                                .toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

void ServerSettings::setTestConnexionValidOK(ServerTesterConfig::TestCodes codes, bool success)
{
    mTestedCodes = int(codes);
    mTestSuccess = success;
}
