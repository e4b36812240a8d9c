/*
 * Reads the publication record of older files and turns its server part into a ServerSettings.
 * sync() exchanges the fields with the context under fixed keys; toServerSettings() converts what
 * the FTP and e-mail children hold at that moment, so it has to come after the sync.
 */
#include "PublicationSettings_MObject.h"

#include "EmailSettings.h"
#include "FtpSettingsMObject.h"
#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(PublicationSettings_MObject)

namespace {
// Still older lists name the record by its former class name.
MObject *newLegacyRecord()
{
    return new PublicationSettings_MObject;
}
// Nothing reads the constant: its initializer is what registers the old name during static
// initialization.
[[maybe_unused]] const bool legacyNameRegistered =
    MObject::initClassId("PublicationSettings", &newLegacyRecord);
} // namespace

// Both children exist from construction on, since sync() and toServerSettings() use the pointers
// unchecked.
PublicationSettings_MObject::PublicationSettings_MObject(QObject *parent)
    : MObject(parent)
    , mFtp(new FtpSettingsMObject(this))
    , mEmail(new EmailSettings(this))
{
}

void PublicationSettings_MObject::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("name"), mName);
    context->sync(QStringLiteral("ftp"), mFtp);
    context->sync(QStringLiteral("email"), mEmail);
    context->sync(QStringLiteral("associated_lang"), mAssociatedLang);
    context->sync(QStringLiteral("ignore_server_tester_during_publication"), mIgnoreServerTester);
    context->sync(QStringLiteral("fisrt_publication"), mFirstPublication);
}

ServerSettings PublicationSettings_MObject::toServerSettings() const
{
    ServerSettings settings;
    settings.setFtpSettings(mFtp->toFTPSettingsSerializable());
    settings.setEmailSettings(mEmail->toEmailPhpSettings());
    return settings;
}
