#pragma once

#include "fetchwire/fetchwire_global.h"

#include "EncryptedPassword.h"
#include "Serializable/Serializable.h"

#include <QString>

// Connection settings of a database server, stored as XML with the password enciphered.
class FETCHWIRE_EXPORT SQLSettings : public Serializable
{
public:
    static const int DEFAULT_SQL_PORT = 3306;

    SQLSettings();
    SQLSettings(const SQLSettings &other) = default;
    SQLSettings(SQLSettings &&other) = default;
    SQLSettings &operator=(const SQLSettings &other) = default;
    SQLSettings &operator=(SQLSettings &&other) = default;
    ~SQLSettings() override;

    QString host() const { return mHost; }
    // The stored port; DEFAULT_SQL_PORT when none is stored (-1).
    int port() const;
    QString database() const { return mDatabase; }
    QString user() const { return mUser; }
    // The password in clear.
    QString pwd() const { return mPassword.value(); }
    // The stored password did not decipher when it was read: it must be entered again.
    bool pwdNeedsReentry() const { return mPassword.needsReentry(); }

    void setHost(const QString &host) { mHost = host; }
    void setPort(int port) { mPort = port; }
    void setDatabaseName(const QString &database) { mDatabase = database; }
    void setUser(const QString &user) { mUser = user; }
    void setPassword(const QString &password) { mPassword.setValue(password); }
    void setPasswordNeedsReentry() { mPassword.setNeedsReentry(); }

    void sync() override;
    void copy(const Serializable &other) override;

private:
    QString mHost;
    int mPort = -1;
    QString mDatabase;
    QString mUser;
    EncryptedPassword mPassword;
};
