/*
 * Holds one project's publication target and syncs it by key, the server and local parts as nested
 * objects. Signature and validation are delegated to the server settings, so neither looks at the
 * local folder. serverTesterConfig stands apart from the stored state and builds a fresh test
 * setup on each call.
 */
#include "PublicationSettings.h"

#include "Serializable/SContext.h"

PublicationSettings::PublicationSettings()
    : Serializable(false)
{
}

PublicationSettings::~PublicationSettings() = default;

void PublicationSettings::sync()
{
    context()->sync(QStringLiteral("name"), mName);
    context()->sync(QStringLiteral("copy_server_settings"), mServerSettings);
    context()->sync(QStringLiteral("ignore_server_tester_during_publication"), mIgnoreServerTester);
    // The key's spelling is part of the stored format; changing it would leave the flag of
    // existing files unmatched.
    context()->sync(QStringLiteral("fisrt_publication"), mFirstPublication);
    context()->sync(QStringLiteral("locals_publication"), mLocalPublication);
}

void PublicationSettings::copy(const Serializable &other)
{
    // The defaulted assignment copies every member, so a new field needs no change here, only a
    // line in sync.
    if (const auto *settings = dynamic_cast<const PublicationSettings *>(&other))
        *this = *settings;
    else
        Serializable::copy(other);
}

QString PublicationSettings::signatureSettings() const
{
    return mServerSettings.ftpSettings().signatureSettings();
}

bool PublicationSettings::validateSettings(QString &error) const
{
    return mServerSettings.validateSettings(error);
}

ServerTesterConfig PublicationSettings::serverTesterConfig()
{
    ServerTesterConfig config = ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestWriteFiles,
                                                                    ServerTesterConfig::TestPhp);
    // tr looks these texts up at call time and returns them as they stand when no translation is
    // found.
    config.addCustomErrorMessage(ServerTesterConfig::ErrorUnauthorized, tr("#TestServer : error 401 unauthorized"));
    config.addCustomErrorMessage(ServerTesterConfig::ErrorPhpNotActive, tr("#TestServer : error php active"));
    config.addCustomErrorMessage(ServerTesterConfig::ErrorPhpVersion, tr("#TestServer : error php version"));
    config.addCustomErrorMessage(ServerTesterConfig::ErrorPhpSession, tr("#TestServer : error php Session"));
    config.addCustomErrorMessage(ServerTesterConfig::ErrorPhpUpload, tr("#TestServer : error php upload"));
    return config;
}
