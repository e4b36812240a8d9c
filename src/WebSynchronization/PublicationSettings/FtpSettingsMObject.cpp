/*
 * Stores a server connection by syncing the fields inherited from FTPSettings, keeps the password
 * in an EncryptedString child, and joins both again in toFTPSettingsSerializable.
 */
#include "FtpSettingsMObject.h"

#include "EncryptedString.h"
#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(FtpSettingsMObject)

namespace {

// Gives the copied connection its password; the field is reachable only from a subclass.
class ConnectionWithPassword : public FTPSettings
{
public:
    ConnectionWithPassword(const FTPSettings &connection, const EncryptedPassword &password)
        : FTPSettings(connection)
    {
        mPassword = password;
    }
};

} // namespace

FtpSettingsMObject::FtpSettingsMObject(QObject *parent)
    : MObject(parent)
    , mPwd(new EncryptedString(this))
{
}

void FtpSettingsMObject::sync(MObjectContext *context)
{
    MObject::sync(context);
    // The enum goes through an int for sync and back, so that a value read from the file reaches
    // mProtocol; when writing, the round trip changes nothing.
    int protocol = mProtocol;
    context->sync(QStringLiteral("protocol"), protocol);
    mProtocol = Protocol(protocol);
    context->sync(QStringLiteral("host"), mHost);
    context->sync(QStringLiteral("ftp_port"), mPort);
    context->sync(QStringLiteral("passive"), mPassiveMode);
    context->sync(QStringLiteral("user"), mUser);
    context->sync(QStringLiteral("pwd"), mPwd);
    context->sync(QStringLiteral("public_sub_folder"), mPublicSubFolder);
    context->sync(QStringLiteral("public_url"), mPublicUrl);
    context->sync(QStringLiteral("ftp_folder"), mFtpFolder);
}

FTPSettingsSerializable FtpSettingsMObject::toFTPSettingsSerializable() const
{
    FTPSettingsSerializable settings;
    // The cast limits the assignment to the FTPSettings part; the temporary holds this object's
    // connection fields plus the password built from mPwd.
    static_cast<FTPSettings &>(settings) = ConnectionWithPassword(*this, mPwd->toEncryptedPassword());
    return settings;
}
