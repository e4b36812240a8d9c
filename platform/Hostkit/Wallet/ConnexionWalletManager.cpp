#include "ConnexionWalletManager.h"

#include "platform/log/Log.h"
#include "Serializable/SContext.h"
#include "Serializable/XmlDocument.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

const QString ListKey = QStringLiteral("connexions");

} // namespace

// A damaged file the user has not been told of, as the wallet file stores it.
class DamagedFileRecord : public Serializable
{
public:
    DamagedFileRecord()
        : Serializable(false)
    {
    }

    void sync() override
    {
        context()->sync(QStringLiteral("kept_as"), keptAs);
        context()->sync(QStringLiteral("recovered"), recovered);
    }

    QString keptAs;
    int recovered = 0;
};

// The file's content: the list of connections. Its class name is the file's root element.
class ConnexionWallet : public Serializable
{
public:
    ConnexionWallet()
        : Serializable(false)
    {
    }

    void sync() override
    {
        context()->sync(ListKey, settings);
        // Written only while there is something to tell.
        if (!isWritingMode() || !damaged.isEmpty())
            context()->sync(QStringLiteral("damaged_files"), damaged);
    }

    QList<ServerSettings> settings;
    QList<DamagedFileRecord> damaged;
};

namespace {

// A wallet as this class writes it: XML whose root is the wallet and holds the list.
bool readWholeWallet(const QByteArray &bytes, ConnexionWallet *wallet)
{
    XmlDocument document;
    if (!document.setContent(bytes))
        return false;
    const XmlElement root = document.documentElement();
    if (root.tagName() != wallet->className() || root.firstChildElement(ListKey).isNull())
        return false;
    wallet->fromXml(root);
    return true;
}

// The length of the element that starts at from, when it reads as XML up to its end tag; 0
// otherwise.
int elementLength(const QString &text, int from)
{
    QXmlStreamReader reader(text.mid(from));
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (--depth == 0)
                return int(reader.characterOffset());
            break;
        case QXmlStreamReader::Invalid:
            return 0;
        default:
            break;
        }
    }
    return 0;
}

// The connections of a damaged file that still read on their own: every list item that holds
// server settings and parses up to its end, wherever it stands. An item that does not parse is
// stepped into, so that the items after it are still found; the items nested in a connection
// (its e-mail variables) hold no server settings. One entry per server, the first kept.
QList<ServerSettings> readableEntries(const QByteArray &bytes)
{
    static const QRegularExpression itemStart(QStringLiteral("<ITEM[\\s/>]"));
    const QString text = QString::fromUtf8(bytes);
    QList<ServerSettings> entries;
    QSet<QString> hashes;
    int from = 0;
    for (QRegularExpressionMatch match = itemStart.match(text); match.hasMatch();
         match = itemStart.match(text, from)) {
        const int begin = match.capturedStart();
        const int length = elementLength(text, begin);
        from = begin + 1;
        if (length == 0)
            continue;
        XmlDocument item;
        if (!item.setContent(text.mid(begin, length)))
            continue;
        const XmlElement element = item.documentElement();
        if (element.firstChildElement(QStringLiteral("ftp_settings")).isNull())
            continue;
        from = begin + length;
        ServerSettings settings;
        settings.fromXml(element);
        const QString hash = settings.hashSettings();
        if (hashes.contains(hash))
            continue;
        hashes.insert(hash);
        entries << settings;
    }
    return entries;
}

} // namespace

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
    mDamaged.clear();
    mFileLocked = false;
    const QString path = walletFilePath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        SLLOG(LogFailure) << QStringLiteral("can't read the connection wallet") << path << file.errorString();
        mFileLocked = true;
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    ConnexionWallet wallet;
    if (!readWholeWallet(bytes, &wallet)) {
        keepReadableEntries(bytes);
        return false;
    }
    mSettings = wallet.settings;
    for (const DamagedFileRecord &record : qAsConst(wallet.damaged))
        mDamaged << DamagedFile{record.keptAs, record.recovered, false};
    return true;
}

void ConnexionWalletManager::keepReadableEntries(const QByteArray &bytes)
{
    const QString path = walletFilePath();
    DamagedFile damaged;
    mSettings = readableEntries(bytes);
    damaged.recovered = mSettings.size();
    damaged.keptAs = Serializable::keepDamagedFile(path);
    if (damaged.keptAs.isEmpty()) {
        damaged.keptAs = path;
        damaged.leftInPlace = true;
        mFileLocked = true;
    }
    SLLOG(LogFailure) << QStringLiteral("the connection wallet is damaged;") << damaged.recovered
                      << QStringLiteral("connections read from it; kept as") << damaged.keptAs;
    mDamaged << damaged;
    // The connections read are the wallet from now on, with the damaged file to tell of.
    if (!mFileLocked)
        save();
}

bool ConnexionWalletManager::forgetDamagedFiles()
{
    if (mDamaged.isEmpty())
        return true;
    mDamaged.clear();
    return save();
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
    if (mFileLocked) {
        SLLOG(LogFailure) << QStringLiteral("the connection wallet file is left as it is") << walletFilePath();
        return false;
    }
    ConnexionWallet file;
    file.settings = mSettings;
    for (const DamagedFile &damaged : qAsConst(mDamaged)) {
        DamagedFileRecord record;
        record.keptAs = damaged.keptAs;
        record.recovered = damaged.recovered;
        file.damaged << record;
    }
    QString error;
    if (!file.save(walletFilePath(), &error)) {
        SLLOG(LogFailure) << "can't save the connection wallet" << walletFilePath() << error;
        return false;
    }
    return true;
}
