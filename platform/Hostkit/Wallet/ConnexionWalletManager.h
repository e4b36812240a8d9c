#pragma once

#include "Hostkit/hostkit_global.h"

#include "Hostkit/ServerSettings.h"

#include <QList>
#include <QString>

// The wallet of known server connections, one file in the application settings folder. Entries
// are keyed by ServerSettings::hashSettings; passwords are written enciphered. Every change is
// saved at once.
class HOSTKIT_EXPORT ConnexionWalletManager
{
public:
    // Reads the wallet file; a missing file gives an empty wallet.
    ConnexionWalletManager();

    static QString walletFilePath();

    bool reload();
    QList<ServerSettings> settingsList() const { return mSettings; }
    // The entry of that hash; an empty ServerSettings when none.
    ServerSettings settingsOfHash(const QString &hash) const;
    bool containsHash(const QString &hash) const;
    // True when an entry is the same server (protocol, host, folders and user), whatever its
    // name and passwords.
    bool identicalSettingsExists(const ServerSettings &settings) const;

    // Adds the settings, or replaces the entry of the same hash. A non-empty name renames them.
    bool writeSettings(const ServerSettings &settings, const QString &name);
    // Adds a copy named name when no entry is the same server; false, the wallet unchanged,
    // when one is or when the wallet cannot be saved. An entry of the user's is never touched.
    bool insertNewSettings(const ServerSettings &settings, const QString &name);
    // Replaces the entry of oldHash (the settings' own hash may have changed by editing).
    bool replaceSettings(const QString &oldHash, const ServerSettings &settings);
    bool removeSettings(const QString &hash);

private:
    int indexOfHash(const QString &hash) const;
    bool save();

    QList<ServerSettings> mSettings;
};
