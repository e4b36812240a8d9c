#include "ConnexionWalletManager.h"

#include "platform/log/Log.h"
#include "Serializable/SContext.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QFile>

// The file's content: the list of connections. Its class name is the file's root element.
class ConnexionWallet : public Serializable
{
public:
    ConnexionWallet()
        : Serializable(false)
    {
    }

    void sync() override { context()->sync(QStringLiteral("connexions"), settings); }

    QList<ServerSettings> settings;
};

ConnexionWalletManager::ConnexionWalletManager()
{
    reload();
}

QString ConnexionWalletManager::walletFilePath()
{
    return ApplicationUtils::pathApplicationSettings() + QStringLiteral("connexion_wallet.xml");
}

bool ConnexionWalletManager::reload()
{
    mSettings.clear();
    const QString path = walletFilePath();
    if (!QFile::exists(path))
        return true;
    ConnexionWallet file;
    QString error;
    if (!file.read(path, &error)) {
        SLLOG(LogFailure) << "can't read the connection wallet" << path << error;
        return false;
    }
    mSettings = file.settings;
    return true;
}

int ConnexionWalletManager::indexOfHash(const QString &hash) const
{
    for (int i = 0; i < mSettings.size(); ++i) {
        if (mSettings.at(i).hashSettings() == hash)
            return i;
    }
    return -1;
}

ServerSettings ConnexionWalletManager::settingsOfHash(const QString &hash) const
{
    const int index = indexOfHash(hash);
    return index < 0 ? ServerSettings() : mSettings.at(index);
}

bool ConnexionWalletManager::containsHash(const QString &hash) const
{
    return indexOfHash(hash) >= 0;
}

bool ConnexionWalletManager::identicalSettingsExists(const ServerSettings &settings) const
{
    return containsHash(settings.hashSettings());
}

bool ConnexionWalletManager::writeSettings(const ServerSettings &settings, const QString &name)
{
    ServerSettings stored = settings;
    if (!name.isEmpty())
        stored.setName(name);
    return replaceSettings(settings.hashSettings(), stored);
}

bool ConnexionWalletManager::insertNewSettings(const ServerSettings &settings, const QString &name)
{
    if (identicalSettingsExists(settings))
        return false;
    ServerSettings stored = settings;
    stored.setName(name);
    mSettings.append(stored);
    if (save())
        return true;
    mSettings.removeLast();
    return false;
}

bool ConnexionWalletManager::replaceSettings(const QString &oldHash, const ServerSettings &settings)
{
    const int old = indexOfHash(oldHash);
    if (old >= 0)
        mSettings.removeAt(old);
    // Editing may give the hash of another entry: one entry per server.
    const int same = indexOfHash(settings.hashSettings());
    if (same >= 0)
        mSettings[same] = settings;
    else
        mSettings.insert(old >= 0 ? old : mSettings.size(), settings);
    return save();
}

bool ConnexionWalletManager::removeSettings(const QString &hash)
{
    const int index = indexOfHash(hash);
    if (index < 0)
        return false;
    mSettings.removeAt(index);
    return save();
}

bool ConnexionWalletManager::save()
{
    ConnexionWallet file;
    file.settings = mSettings;
    QString error;
    if (!file.save(walletFilePath(), &error)) {
        SLLOG(LogFailure) << "can't save the connection wallet" << walletFilePath() << error;
        return false;
    }
    return true;
}
