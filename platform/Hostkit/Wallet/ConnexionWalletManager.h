#pragma once

#include "Hostkit/hostkit_global.h"

#include "Hostkit/ServerSettings.h"

#include <QList>
#include <QString>

// The wallet of known server connections, one file in the application settings folder. Entries
// are keyed by ServerSettings::hashSettings; passwords are written enciphered. Every change is
// saved at once.
//
// Every reader of the wallet goes through reload(). A file that does not read whole as a wallet
// (cut short, not XML, another list in it) is the only copy of the user's servers: a copy of it
// is kept aside, then the connections that still read on their own are saved in its place, and
// the wallet remembers the damaged file until the wallet dialog has told the user
// (damagedFiles()). When either write fails the damaged file stays where it is and nothing is
// saved over it.
class HOSTKIT_EXPORT ConnexionWalletManager
{
public:
    // A damaged wallet file found by a reading.
    struct DamagedFile
    {
        // Where it was kept; the wallet's own path when it could not be renamed.
        QString keptAs;
        // The connections read from it.
        int recovered = 0;
        // Left at the wallet's path: nothing is saved over it.
        bool leftInPlace = false;
        // Left in place because the connections read could not be saved (otherwise because no
        // copy of it could be written).
        bool notSaved = false;
        // The system's reason when left in place.
        QString error;
    };

    // Reads the wallet file; a missing file gives an empty wallet.
    ConnexionWalletManager();

    static QString walletFilePath();

    // False when the file is not read whole: unreadable (the wallet stays empty and nothing is
    // saved over the file) or damaged (see above).
    bool reload();
    // The system's reason when the wallet's path holds no file that can be read (a folder, a
    // file that cannot be opened): nothing is read from it or saved over it. Empty otherwise.
    QString unreadableReason() const { return mUnreadable; }
    bool pathIsFolder() const { return mPathIsFolder; }
    // The damaged files the user has not been told of yet, oldest first.
    QList<DamagedFile> damagedFiles() const { return mDamaged; }
    // The user was told of them: the wallet forgets them.
    [[nodiscard]] bool forgetDamagedFiles(QString *error = nullptr);
    QList<ServerSettings> settingsList() const { return mSettings; }
    // The entry of that hash; an empty ServerSettings when none.
    ServerSettings settingsOfHash(const QString &hash) const;
    bool containsHash(const QString &hash) const;
    // True when an entry is the same server (protocol, host, folders and user), whatever its
    // name and passwords.
    bool identicalSettingsExists(const ServerSettings &settings) const;
    // True when storing settings would drop another entry, given in replaced: the wallet keeps one
    // entry per server, whatever its port, so the entry of the same server goes unless it is the
    // one of ownHash (the entry being edited).
    bool replacesAnotherEntry(const ServerSettings &settings, const QString &ownHash,
                              ServerSettings *replaced = nullptr) const;

    // Each change is saved at once; when the save fails it returns false and error gets the
    // system's reason (or why the file at the wallet's path is left as it is).

    // Adds the settings, or replaces the entry of the same hash. A non-empty name renames them.
    [[nodiscard]] bool writeSettings(const ServerSettings &settings, const QString &name, QString *error = nullptr);
    // Adds a copy named name when no entry is the same server; false, the wallet unchanged,
    // when one is (error left as it was) or when the wallet cannot be saved. An entry of the
    // user's is never touched.
    [[nodiscard]] bool insertNewSettings(const ServerSettings &settings, const QString &name, QString *error = nullptr);
    // Replaces the entry of oldHash (the settings' own hash may have changed by editing).
    [[nodiscard]] bool replaceSettings(const QString &oldHash, const ServerSettings &settings, QString *error = nullptr);
    // False, error left as it was, when no entry has that hash.
    [[nodiscard]] bool removeSettings(const QString &hash, QString *error = nullptr);

private:
    int indexOfHash(const QString &hash) const;
    void keepReadableEntries(const QByteArray &bytes);
    [[nodiscard]] bool save(QString *error = nullptr);

    QList<ServerSettings> mSettings;
    QList<DamagedFile> mDamaged;
    QString mUnreadable;
    bool mPathIsFolder = false;
    // The file at the wallet's path is not the wallet just read: saving would replace it.
    bool mFileLocked = false;
    // Why it is left as it is: the system's reason of the reading or of the rescue that failed.
    QString mLockReason;
};
