#pragma once

#include "src/sitelune_global.h"

#include "fetchwire/Settings/FTPSettings.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "MObject/MObject.h"

class EncryptedString;

// The server connection of the older publication records. The password lives in "pwd"; the
// password of the FTPSettings base stays empty.
class SITELUNE_EXPORT FtpSettingsMObject : public MObject, public FTPSettings
{
    Q_OBJECT
public:
    explicit FtpSettingsMObject(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    EncryptedString *password() const { return mPwd; }

    // The connection fields with the password of "pwd".
    FTPSettingsSerializable toFTPSettingsSerializable() const;

private:
    EncryptedString *mPwd;
};
