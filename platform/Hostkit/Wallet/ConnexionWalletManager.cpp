#include "ConnexionWalletManager.h"

#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "Serializable/SContext.h"
#include "Serializable/XmlDocument.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVector>
#include <QXmlStreamReader>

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

// Past the quoted literal that starts at at; the text's end when it is never closed.
int pastQuote(const QString &text, int at)
{
    const int close = text.indexOf(text.at(at), at + 1);
    return close < 0 ? text.size() : close + 1;
}

// Past the ">" of the markup declaration ("<!ENTITY"…) or tag whose name starts at from, over
// its quoted literals, which may hold ">"; the text's end when it never ends.
int declarationEnd(const QString &text, int from)
{
    for (int pos = from; pos < text.size();) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('>'))
            return pos + 1;
        pos = c == QLatin1Char('"') || c == QLatin1Char('\'') ? pastQuote(text, pos) : pos + 1;
    }
    return text.size();
}

// Past the ">" of the document type declaration whose name starts at from, over its literals
// and its internal subset, whose declarations, comments, processing instructions (and tags
// written there) may hold "]" and ">"; the text's end when it never ends.
int doctypeEnd(const QString &text, int from)
{
    const int size = text.size();
    bool inSubset = false;
    int pos = from;
    while (pos < size) {
        const QChar c = text.at(pos);
        if (!inSubset) {
            if (c == QLatin1Char('>'))
                return pos + 1;
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                pos = pastQuote(text, pos);
                continue;
            }
            inSubset = c == QLatin1Char('[');
            ++pos;
        } else if (c == QLatin1Char(']')) {
            inSubset = false;
            ++pos;
        } else if (text.midRef(pos, 4) == QLatin1String("<!--")) {
            const int close = text.indexOf(QLatin1String("-->"), pos + 4);
            pos = close < 0 ? size : close + 3;
        } else if (text.midRef(pos, 2) == QLatin1String("<?")) {
            const int close = text.indexOf(QLatin1String("?>"), pos + 2);
            pos = close < 0 ? size : close + 2;
        } else if (c == QLatin1Char('<')) {
            // A declaration, or a tag out of its place, with literals that may hold "]".
            pos = declarationEnd(text, pos + 1);
        } else {
            // Between them a quote opens no literal.
            ++pos;
        }
    }
    return size;
}

// The text with its comments, CDATA sections, processing instructions and markup declarations
// (a document type with its internal subset) blanked, each from its start to its end or to the text's end when it has none:
// an entry written inside them is not an entry, and what remains reads as it would in the file.
QString withInertPartsBlanked(const QString &text)
{
    QString result = text;
    const int size = text.size();
    int pos = 0;
    while (pos < size) {
        const int lt = text.indexOf(QLatin1Char('<'), pos);
        if (lt < 0)
            break;
        const QStringRef rest = text.midRef(lt);
        int end = -1;
        if (rest.startsWith(QLatin1String("<!--"))) {
            end = text.indexOf(QLatin1String("-->"), lt + 4);
            end = end < 0 ? size : end + 3;
        } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
            end = text.indexOf(QLatin1String("]]>"), lt + 9);
            end = end < 0 ? size : end + 3;
        } else if (rest.startsWith(QLatin1String("<?"))) {
            end = text.indexOf(QLatin1String("?>"), lt + 2);
            end = end < 0 ? size : end + 2;
        } else if (rest.startsWith(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive)) {
            end = doctypeEnd(text, lt + 9);
        } else if (rest.size() > 2 && rest.startsWith(QLatin1String("<!")) && rest.at(2).isLetter()) {
            // A declaration out of its place ("<!ENTITY"…): an entry in its literal is none.
            end = declarationEnd(text, lt + 2);
        }
        if (end < 0) {
            pos = lt + 1;
            continue;
        }
        std::fill(result.begin() + lt, result.begin() + end, QLatin1Char(' '));
        pos = end;
    }
    return result;
}

// Where the list items' start tags stand: "<ITEM" then a blank, ">" or "/".
QVector<int> itemStarts(const QString &text)
{
    const QLatin1String tag("<ITEM");
    QVector<int> starts;
    for (int at = text.indexOf(tag); at >= 0; at = text.indexOf(tag, at + tag.size())) {
        const int after = at + tag.size();
        if (after < text.size()
            && (text.at(after).isSpace() || text.at(after) == QLatin1Char('>') || text.at(after) == QLatin1Char('/')))
            starts << at;
    }
    return starts;
}

// Reads the element that starts at starts[first] as XML until it closes or the text stops
// reading as XML, and adds to spans the items holding server settings that closed whole on the
// way and nest no deeper than a document may. The text is fed a little at a time, so a reading
// that stops early costs what it read. Returns how many item start tags were read: every
// "<ITEM" of the blanked text up to the first fault is one, so the next reading starts at the
// first item that this one did not read.
int readWholeItemsFrom(const QString &text, const QVector<int> &starts, int first, QVector<QPair<int, int>> *spans)
{
    struct Open
    {
        // The index of its start in starts; -1 for an element other than an item.
        int item;
        bool holdsSettings;
        // How deep it nests, itself counted.
        int height;
    };
    QVector<Open> open;
    const int begin = starts.at(first);
    QXmlStreamReader reader;
    // As the wallet's own reading: prefixes are names like any other.
    reader.setNamespaceProcessing(false);
    int fed = begin;
    int itemsRead = 0;
    for (;;) {
        reader.readNext();
        if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            if (fed >= text.size())
                break;
            const int chunk = qMin(text.size() - fed, qBound(256, fed - begin, 64 * 1024));
            // UTF-16 in the machine's order, which the reader tells from the "<" it starts with.
            reader.addData(QByteArray(reinterpret_cast<const char *>(text.constData() + fed), chunk * 2));
            fed += chunk;
            continue;
        }
        if (reader.hasError())
            break;
        if (reader.isStartElement()) {
            const bool item = reader.name() == QLatin1String("ITEM");
            if (!open.isEmpty() && open.last().item >= 0 && reader.name() == QLatin1String("ftp_settings"))
                open.last().holdsSettings = true;
            open << Open{item ? first + itemsRead : -1, false, 1};
            if (item)
                ++itemsRead;
        } else if (reader.isEndElement()) {
            const Open closed = open.takeLast();
            if (closed.item >= 0 && closed.holdsSettings && closed.height <= XmlDocument::MaximumDepth)
                spans->append(qMakePair(starts.at(closed.item), begin + int(reader.characterOffset())));
            if (open.isEmpty())
                break;
            open.last().height = qMax(open.last().height, closed.height + 1);
        }
    }
    return itemsRead;
}

// The list items of a damaged wallet's text that read as XML from their start tag to their end
// tag and hold server settings, outermost first. An item that a fault of the text falls into
// (a stray "<", a tag cut short, an end tag of another element) is not taken; every item that
// starts after the fault is read on its own. An item written inside a comment, a CDATA section
// or a declaration (a document type's among them) is not taken. Each part of the text is read a bounded number
// of times, whatever the damage.
QVector<QPair<int, int>> settingsItemSpans(const QString &blanked)
{
    const QVector<int> starts = itemStarts(blanked);
    QVector<QPair<int, int>> spans;
    for (int next = 0; next < starts.size();)
        next += qMax(1, readWholeItemsFrom(blanked, starts, next, &spans));
    // Outermost first; an entry inside an entry taken is part of it.
    std::sort(spans.begin(), spans.end());
    return spans;
}

// Writes the bytes whole at the path; the system's reason of a failure goes to error.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    WholeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = FileUtils::saveFileOpenError(file);
        return false;
    }
    // A write that the disk cuts short sets no reason: the write of what is left gives it.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        if (now <= 0) {
            *error = file.errorString();
            file.cancelWriting();
            return false;
        }
        written += now;
    }
    return FileUtils::commitSaveFile(file, error);
}

// The connections of a damaged file that still read on their own, wherever they stand. The
// items nested in a connection (its e-mail variables) hold no server settings. One entry per
// server, the first kept.
QList<ServerSettings> readableEntries(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const QString blanked = withInertPartsBlanked(text);
    QList<ServerSettings> entries;
    QSet<QString> hashes;
    int takenTo = 0;
    for (const QPair<int, int> &span : settingsItemSpans(blanked)) {
        if (span.first < takenTo)
            continue;
        // As the file has it; blanked, when a comment in it is none for XML ("--" inside).
        XmlDocument item;
        if (!item.setContent(text.mid(span.first, span.second - span.first))
            && !item.setContent(blanked.mid(span.first, span.second - span.first)))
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
    mLockReason.clear();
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
        mLockReason = mUnreadable;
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
    mLockReason = damaged.error;
    mDamaged << damaged;
    SLLOG(LogFailure) << QStringLiteral("the connection wallet is damaged;") << damaged.recovered
                      << QStringLiteral("connections read from it; left in place:") << damaged.error;
}

bool ConnexionWalletManager::forgetDamagedFiles(QString *error)
{
    if (mDamaged.isEmpty())
        return true;
    mDamaged.clear();
    return save(error);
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

bool ConnexionWalletManager::replacesAnotherEntry(const ServerSettings &settings, const QString &ownHash,
                                                  ServerSettings *replaced) const
{
    const QString hash = settings.hashSettings();
    const int index = hash == ownHash ? -1 : indexOfHash(hash);
    if (index < 0)
        return false;
    if (replaced)
        *replaced = mSettings.at(index);
    return true;
}

bool ConnexionWalletManager::writeSettings(const ServerSettings &settings, const QString &name, QString *error)
{
    ServerSettings stored = settings;
    if (!name.isEmpty())
        stored.setName(name);
    return replaceSettings(settings.hashSettings(), stored, error);
}

bool ConnexionWalletManager::insertNewSettings(const ServerSettings &settings, const QString &name, QString *error)
{
    if (identicalSettingsExists(settings))
        return false;
    ServerSettings stored = settings;
    stored.setName(name);
    mSettings.append(stored);
    if (save(error))
        return true;
    mSettings.removeLast();
    return false;
}

bool ConnexionWalletManager::replaceSettings(const QString &oldHash, const ServerSettings &settings, QString *error)
{
    const QList<ServerSettings> before = mSettings;
    const int old = indexOfHash(oldHash);
    if (old >= 0)
        mSettings.removeAt(old);
    // Editing may give the hash of another entry: one entry per server.
    const int same = indexOfHash(settings.hashSettings());
    if (same >= 0)
        mSettings[same] = settings;
    else
        mSettings.insert(old >= 0 ? old : mSettings.size(), settings);
    if (save(error))
        return true;
    // The wallet shows what its file holds.
    mSettings = before;
    return false;
}

bool ConnexionWalletManager::removeSettings(const QString &hash, QString *error)
{
    const int index = indexOfHash(hash);
    if (index < 0)
        return false;
    const ServerSettings removed = mSettings.takeAt(index);
    if (save(error))
        return true;
    mSettings.insert(index, removed);
    return false;
}

bool ConnexionWalletManager::save(QString *error)
{
    if (mFileLocked) {
        SLLOG(LogFailure) << QStringLiteral("the connection wallet file is left as it is") << walletFilePath()
                          << mLockReason;
        if (error)
            *error = mLockReason;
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
