/*
 * Moves the server settings to and from their XML form. The same sync() serves both directions:
 * the context either fills the members or stores them, depending on its mode. The password takes a
 * separate path because reading accepts two formats.
 */
#include "FTPSettingsSerializable.h"

#include "Serializable/SContext.h"

FTPSettingsSerializable::FTPSettingsSerializable()
    : Serializable(false)
{
}

FTPSettingsSerializable::~FTPSettingsSerializable() = default;

void FTPSettingsSerializable::sync()
{
    SContext *const c = context();
    // The context works on an int, so the enum goes through a local and is cast back after the
    // call. The enum's fixed int type keeps the cast defined for any number read.
    int protocol = mProtocol;
    c->sync(QStringLiteral("protocol"), protocol);
    mProtocol = Protocol(protocol);
    c->sync(QStringLiteral("host"), mHost);
    c->sync(QStringLiteral("port"), mPort);
    c->sync(QStringLiteral("psv"), mPassiveMode);
    c->sync(QStringLiteral("user"), mUser);
    syncPassword();
    c->sync(QStringLiteral("public_url"), mPublicUrl);
    c->sync(QStringLiteral("public_sub_folder"), mPublicSubFolder);
    c->sync(QStringLiteral("ftp_folder"), mFtpFolder);
}

void FTPSettingsSerializable::syncPassword()
{
    const QString key = QStringLiteral("pwd");
    if (isReadingMode()) {
        // Older files hold the password in clear in the attribute of "pwd"; it is enciphered
        // at the next write.
        QString clearText;
        context()->sync(key, clearText);
        if (!clearText.isEmpty()) {
            // Returning here keeps the enciphered read below from replacing the value just set.
            mPassword.setValue(clearText);
            return;
        }
    }
    context()->sync(key, mPassword);
}

void FTPSettingsSerializable::copy(const Serializable &other)
{
    if (const auto *settings = dynamic_cast<const FTPSettingsSerializable *>(&other))
        *this = *settings;
    else
        Serializable::copy(other);
}
