#pragma once

#include "hostkit_global.h"

#include "EmailPhpSettings.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "fetchwire/Settings/SQLSettings.h"
#include "Serializable/Serializable.h"
#include "ServerTesterConfig.h"

#include <QString>

// One publication server: its connection (the password stored enciphered), the e-mail settings
// of the site's PHP on it and a name.
class HOSTKIT_EXPORT ServerSettings : public Serializable
{
public:
    // What differs between two settings for publication.
    enum PublicationDifference {
        RegenerateSite = 1,
        RegenerateGlobalPhp = 2,
    };

    ServerSettings();
    ServerSettings(const ServerSettings &other) = default;
    ServerSettings &operator=(const ServerSettings &other) = default;
    ~ServerSettings() override;

    void sync() override;
    void copy(const Serializable &other) override;

    FTPSettingsSerializable ftpSettings() const { return mFtpSettings; }
    void setFtpSettings(const FTPSettingsSerializable &settings) { mFtpSettings = settings; }
    EmailPhpSettings emailSettings() const { return mEmailSettings; }
    void setEmailSettings(const EmailPhpSettings &settings) { mEmailSettings = settings; }
    // The site's database, when it has one (its password stored enciphered).
    SQLSettings sqlSettings() const { return mSqlSettings; }
    void setSqlSettings(const SQLSettings &settings) { mSqlSettings = settings; }
    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }

    // False with the reason in error when the server cannot be used.
    bool validateSettings(QString &error) const;
    bool isEmptySettings() const;
    // False when other publishes differently; flags gets the PublicationDifference bits.
    bool isEqualsPublication(const ServerSettings &other, int &flags) const;
    QString publicFullAdress() const;
    // The name, or the connection's label when there is none.
    QString friendlyLabel() const;
    // Protocol, host and port, with passive mode only for the protocols that have one.
    QString connexionLabel() const;
    // The key of these settings in the connection wallet.
    QString hashSettings() const;

    void setTestConnexionValidOK(ServerTesterConfig::TestCodes codes, bool success);
    ServerTesterConfig::TestCodes testedCodes() const { return ServerTesterConfig::TestCodes(mTestedCodes); }
    bool isTestConnexionValidOK() const { return mTestSuccess; }

private:
    FTPSettingsSerializable mFtpSettings;
    EmailPhpSettings mEmailSettings;
    SQLSettings mSqlSettings;
    QString mName;
    int mTestedCodes = 0;
    bool mTestSuccess = false;
};
