#pragma once

#include "fetchwire/fetchwire_global.h"

#include "EncryptedPassword.h"

#include <QCoreApplication>
#include <QFlags>
#include <QString>

class QComboBox;
class QLineEdit;

// One publication server: protocol, host, port, passive mode, user, password, the folder of the
// site on the server and the public address under which the published site is reached.
class FETCHWIRE_EXPORT FTPSettings
{
    Q_DECLARE_TR_FUNCTIONS(FTPSettings)

public:
    // Stored as its integer value; a file may hold any number, labelled "Undefined protocol".
    enum Protocol : int {
        FTP = 1,
        FTPS_EXPLICIT = 2,
        FTPS_IMPLICIT = 4,
        SFTP = 8,
    };
    Q_DECLARE_FLAGS(Protocols, Protocol)

    FTPSettings();
    FTPSettings(const FTPSettings &other) = default;
    FTPSettings(FTPSettings &&other) = default;
    FTPSettings &operator=(const FTPSettings &other) = default;
    FTPSettings &operator=(FTPSettings &&other) = default;
    ~FTPSettings() = default;

    virtual bool isPwdEmpty() const;

    Protocol ftpProtocol() const { return mProtocol; }
    QString host() const { return mHost; }
    const QString &user() const { return mUser; }
    bool passiveMode() const { return mPassiveMode; }
    // The password in clear.
    QString pwd() const;
    // The stored password did not decipher when it was read: it must be entered again.
    bool pwdNeedsReentry() const;
    // The stored port, or the protocol's default port when none is stored.
    int port() const;

    // Folders end with "/" when not empty and hold no blanks.
    QString ftpFolder() const;
    QString publicSubFolder() const;
    QString publicUrl() const;
    QString publicFullAdress() const;

    QString friendlyLabel() const;
    QString dumpInfos() const;
    // Same text for the same host, folders and user in every run.
    QString signatureSettings() const;
    // False with the first missing field named in error.
    bool validateSettings(QString &error) const;
    // False, with differs set, when the other value publishes to another place.
    bool isEqualsPublication(const FTPSettings *other, bool &differs) const;
    void clean();

    static int defaultPort(Protocol protocol);
    static QString ftpProtocolToString(Protocol protocol);
    static Protocols currentUsedProtocols();

    static void fillProtocolComboBox(QComboBox *comboBox, Protocols protocols);
    static void initPortControl(QLineEdit *lineEdit);
    // Password echo, with a "show password" toggle in the field.
    static void initPwdControl(QLineEdit *lineEdit);
    static void initFolderControl(QLineEdit *lineEdit);

protected:
    static QString cleanFolderFormat(const QString &folder);

    EncryptedPassword mPassword;
    Protocol mProtocol = FTP;
    QString mHost;
    int mPort = -1;
    bool mPassiveMode = true;
    QString mUser;
    QString mPublicUrl;
    QString mPublicSubFolder;
    QString mFtpFolder;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FTPSettings::Protocols)
