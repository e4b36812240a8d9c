#pragma once

#include "src/sitelune_global.h"

#include "Hostkit/ServerSettings.h"
#include "Hostkit/ServerTesterConfig.h"
#include "LocalPublicationSettings.h"
#include "Serializable/Serializable.h"

#include <QCoreApplication>
#include <QString>

// Where a project publishes, stored in "publication_settings.xml" of its settings folder: a
// server, or a folder of the local disk.
class SITELUNE_EXPORT PublicationSettings : public Serializable
{
    Q_DECLARE_TR_FUNCTIONS(PublicationSettings)

public:
    PublicationSettings();
    PublicationSettings(const PublicationSettings &other) = default;
    PublicationSettings &operator=(const PublicationSettings &other) = default;
    ~PublicationSettings() override;

    void sync() override;
    void copy(const Serializable &other) override;

    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }
    bool ignoreServerTester() const { return mIgnoreServerTester; }
    void setIgnoreServerTester(bool ignore) { mIgnoreServerTester = ignore; }
    bool isFirstPublication() const { return mFirstPublication; }
    void setFirstPublication(bool first) { mFirstPublication = first; }
    LocalPublicationSettings &localPublication() { return mLocalPublication; }
    const LocalPublicationSettings &localPublication() const { return mLocalPublication; }

    ServerSettings serverSettings() const { return mServerSettings; }
    void setServerSettings(const ServerSettings &settings) { mServerSettings = settings; }

    // Identifies the server: the per-server publication folder is named after it.
    QString signatureSettings() const;
    bool validateSettings(QString &error) const;

    // The interactive connection test of the settings widgets.
    static ServerTesterConfig serverTesterConfig();

private:
    QString mName;
    ServerSettings mServerSettings;
    bool mIgnoreServerTester = false;
    bool mFirstPublication = true;
    LocalPublicationSettings mLocalPublication;
};
