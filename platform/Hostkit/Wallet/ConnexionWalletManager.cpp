#include "ConnexionWalletManager.h"

#include "platform/log/Log.h"
#include "Serializable/SContext.h"
#include "Serializable/XmlDocument.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QVector>

#include <algorithm>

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

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(':') || c == QLatin1Char('-')
           || c == QLatin1Char('.');
}

// Where a span of the text starting at from that ends with the marker ends; -1 when it never does.
int endOf(const QString &text, int from, QLatin1String marker)
{
    const int at = text.indexOf(marker, from);
    return at < 0 ? -1 : at + marker.size();
}

// The list items of a damaged wallet's text that read as XML up to their end tag and hold
// server settings, in one pass: comments, CDATA sections and processing instructions are
// stepped over, so an entry written inside them is not taken. An element that a fault of the
// text falls into (a stray "<", a tag cut short, an end tag of another element) is not taken;
// the elements that start after the fault are.
QList<QPair<int, int>> settingsItemSpans(const QString &text)
{
    struct Open
    {
        QStringRef name;
        int begin;
        bool holdsSettings;
    };
    QVector<Open> open;
    // The elements open below this depth when a fault was met cannot read whole.
    int brokenBelow = 0;
    QList<QPair<int, int>> spans;
    const int size = text.size();
    int pos = 0;
    while (pos < size) {
        const int lt = text.indexOf(QLatin1Char('<'), pos);
        if (lt < 0)
            break;
        const QStringRef rest = text.midRef(lt);
        int skipTo = 0;
        if (rest.startsWith(QLatin1String("<!--")))
            skipTo = endOf(text, lt + 4, QLatin1String("-->"));
        else if (rest.startsWith(QLatin1String("<![CDATA[")))
            skipTo = endOf(text, lt + 9, QLatin1String("]]>"));
        else if (rest.startsWith(QLatin1String("<?")))
            skipTo = endOf(text, lt + 2, QLatin1String("?>"));
        else if (rest.startsWith(QLatin1String("<!"))) {
            brokenBelow = open.size();
            skipTo = endOf(text, lt + 2, QLatin1String(">"));
        }
        if (skipTo != 0) {
            if (skipTo < 0)
                break;
            pos = skipTo;
            continue;
        }

        const bool closing = lt + 1 < size && text.at(lt + 1) == QLatin1Char('/');
        const int nameStart = lt + (closing ? 2 : 1);
        int nameEnd = nameStart;
        while (nameEnd < size && isNameChar(text.at(nameEnd)))
            ++nameEnd;
        if (nameEnd == nameStart) {
            brokenBelow = open.size();
            pos = lt + 1;
            continue;
        }
        // The tag's end, over its quoted attribute values; "<" has no place in a tag.
        int tagEnd = nameEnd;
        QChar quote;
        bool sound = true;
        for (; tagEnd < size; ++tagEnd) {
            const QChar c = text.at(tagEnd);
            if (c == QLatin1Char('<')) {
                sound = false;
                if (quote.isNull())
                    break;
            } else if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            }
        }
        if (tagEnd >= size)
            break;
        if (!sound)
            brokenBelow = open.size();
        if (text.at(tagEnd) == QLatin1Char('<')) {
            pos = tagEnd;
            continue;
        }
        pos = tagEnd + 1;
        const QStringRef name = text.midRef(nameStart, nameEnd - nameStart);
        if (closing) {
            if (open.isEmpty() || open.last().name != name) {
                brokenBelow = open.size();
                continue;
            }
            const Open element = open.takeLast();
            const bool whole = open.size() >= brokenBelow;
            brokenBelow = qMin(brokenBelow, open.size());
            if (whole && element.holdsSettings && element.name == QLatin1String("ITEM"))
                spans << qMakePair(element.begin, pos);
            continue;
        }
        if (name == QLatin1String("ftp_settings") && !open.isEmpty())
            open.last().holdsSettings = true;
        if (text.at(tagEnd - 1) != QLatin1Char('/'))
            open << Open{name, lt, false};
    }
    // Outermost first; an entry inside an entry taken is part of it.
    std::sort(spans.begin(), spans.end());
    return spans;
}

// Writes the bytes whole at the path; the system's reason of a failure goes to error.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = FileUtils::saveFileOpenError(file);
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return FileUtils::commitSaveFile(file, error);
}

// The connections of a damaged file that still read on their own, wherever they stand. The
// items nested in a connection (its e-mail variables) hold no server settings. One entry per
// server, the first kept.
QList<ServerSettings> readableEntries(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<ServerSettings> entries;
    QSet<QString> hashes;
    int takenTo = 0;
    for (const QPair<int, int> &span : settingsItemSpans(text)) {
        if (span.first < takenTo)
            continue;
        XmlDocument item;
        if (!item.setContent(text.mid(span.first, span.second - span.first)))
            continue;
        const XmlElement element = item.documentElement();
        if (element.firstChildElement(QStringLiteral("ftp_settings")).isNull())
            continue;
        takenTo = span.second;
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
    mUnreadable.clear();
    mPathIsFolder = false;
    mFileLocked = false;
    const QString path = walletFilePath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(path);
    mPathIsFolder = info.isDir();
    if (mPathIsFolder || !file.open(QIODevice::ReadOnly)) {
        mUnreadable = mPathIsFolder ? QStringLiteral("Is a directory") : file.errorString();
        SLLOG(LogFailure) << QStringLiteral("can't read the connection wallet") << path << mUnreadable;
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
    mSettings = readableEntries(bytes);
    DamagedFile damaged;
    damaged.recovered = mSettings.size();
    // The damaged file leaves the wallet's path only by being replaced whole by the connections
    // read, once its copy is written: there is always a wallet file, and the copy is on disk.
    damaged.keptAs = Serializable::damagedFileName(path);
    if (writeWhole(damaged.keptAs, bytes, &damaged.error)) {
        mDamaged << damaged;
        if (save(&damaged.error)) {
            SLLOG(LogFailure) << QStringLiteral("the connection wallet is damaged;") << damaged.recovered
                              << QStringLiteral("connections read from it; kept as") << damaged.keptAs;
            return;
        }
        mDamaged.removeLast();
        QFile::remove(damaged.keptAs);
        damaged.notSaved = true;
    }
    damaged.keptAs = path;
    damaged.leftInPlace = true;
    mFileLocked = true;
    mDamaged << damaged;
    SLLOG(LogFailure) << QStringLiteral("the connection wallet is damaged;") << damaged.recovered
                      << QStringLiteral("connections read from it; left in place:") << damaged.error;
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

bool ConnexionWalletManager::save(QString *error)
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
    QString reason;
    if (!file.save(walletFilePath(), &reason)) {
        SLLOG(LogFailure) << "can't save the connection wallet" << walletFilePath() << reason;
        if (error)
            *error = reason;
        return false;
    }
    return true;
}
