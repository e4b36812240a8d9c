/*
 * Keeps log entries that tell which units are up to date, and compares two such logs to find what
 * to send and what to delete. The entries live in mItems, which is what gets saved, while mByKey
 * points to the same objects for lookup by key, so the two have to change together. claimFiles
 * belongs before a unit's write and setSynchronized after it; in between the entry carries
 * modification id -1, the mark that invalidate also uses. updateItem carries an entry over from
 * another log, after which hasIdenticalItem finds the two equal.
 */
#include "SynchroLogger.h"

#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QDateTime>
#include <QXmlStreamWriter>

namespace {

// An empty list matches nothing, while an empty string in the list matches every key. With "home_"
// the key "home_en.html" matches and "home2_en.html" does not.
bool startsWithOneOf(const QString &key, const QStringList &prefixes)
{
    for (const QString &prefix : prefixes) {
        if (key.startsWith(prefix))
            return true;
    }
    return false;
}

bool isPageClass(const QString &className)
{
    return className == QLatin1String("EntityPage") || className == QLatin1String("EntityShopPage");
}

// Here the keys are language codes, not unit keys: "en" selects "sl_js/slSearchIndex_en.js".
bool isSearchIndexOf(const QString &key, const QStringList &langs)
{
    for (const QString &lang : langs) {
        if (key == QStringLiteral("sl_js/slSearchIndex_") + lang + QStringLiteral(".js"))
            return true;
    }
    return false;
}

// What an empty key list means depends on the kind: for pages, files and the search index it
// selects every entry of the class. The kinds that do not look at keys select the same entries
// whatever the list holds.
bool selects(RefreshKind kind, const SynchroLogItem *item, const QStringList &keys)
{
    const QString key = item->key();
    const QString className = item->entityClass();
    switch (kind) {
    case RefreshHtaccess:
        return key == QLatin1String(".htaccess");
    case RefreshSitemap:
        return key == QLatin1String("sitemap.xml");
    case RefreshShopPages:
        return key.startsWith(QLatin1String("@shop_"));
    case RefreshGlobalPhp:
        // A list with any key in it selects nothing for this kind.
        return keys.isEmpty() && className == QLatin1String("EntityGlobalPhp");
    case RefreshSearchIndex:
        return className == QLatin1String("EntitySearchEngine") && (keys.isEmpty() || isSearchIndexOf(key, keys));
    case RefreshPagesByPrefix:
        return isPageClass(className) && (keys.isEmpty() || startsWithOneOf(key, keys));
    case RefreshPages:
        return isPageClass(className) && (keys.isEmpty() || keys.contains(key));
    case RefreshImages:
        return className == QLatin1String("EntityImage");
    case RefreshFiles:
        return className == QLatin1String("EntityFile") && (keys.isEmpty() || keys.contains(key));
    case RefreshSiteWide: {
        static const QStringList classes = {QStringLiteral("EntityGlobalJsVariables"), QStringLiteral("EntityPage"),
                                            QStringLiteral("EntityFormulary"), QStringLiteral("EntityGallery"),
                                            QStringLiteral("EntitySitemap")};
        return classes.contains(className);
    }
    case RefreshAll:
        return true;
    default:
        return false;
    }
}

} // namespace

SynchroLogger::SynchroLogger(QObject *parent)
    : MObject(parent)
{
}

void SynchroLogger::sync(MObjectContext *context)
{
    MObject::sync(context);
    // An attribute, written before any member: the log has no identifier of its own, which
    // would come first.
    const QString positionName = QStringLiteral("changes");
    if (context->isReadingMode()) {
        setIdentifier(QString());
        mChangesPosition = context->currentElement().attribute(positionName);
    } else if (context->isWritingMode() && !mChangesPosition.isEmpty()) {
        context->xmlWriter()->writeAttribute(positionName, mChangesPosition);
    }
    // Reset before the exchange, so that a write puts out 1 whatever an earlier read left in the
    // member.
    mLoggerVersion = 1;
    context->sync(QStringLiteral("version_logger"), mLoggerVersion);
    context->sync(QStringLiteral("logs"), mItems);
    // Reading fills mItems without going through appendItem, so mByKey knows nothing of the new
    // entries until it is rebuilt.
    if (context->isReadingMode())
        rebuildIndex();
}

QString SynchroLogger::fileName()
{
    return QStringLiteral("$synchro_logs.xml");
}

bool SynchroLogger::saveFile(const QString &path, QString *error) const
{
    QString why;
    if (save(path, QString(), &why))
        return true;
    // Logged here because a caller may pass no error pointer; on success error is left untouched.
    SLLOG(LogFailure) << QStringLiteral("log not saved:") << path << why;
    if (error)
        *error = why;
    return false;
}

bool SynchroLogger::isSynchronized(const EntitySynchronisable *unit) const
{
    if (!unit)
        return false;
    const SynchroLogItem *logged = item(unit->key());
    if (!logged || logged->modificationId() != unit->modificationId() || logged->version() != unit->version())
        return false;
    // A class that differs is only logged and the unit still counts as up to date, whereas
    // hasIdenticalItem treats the same difference as a mismatch.
    if (logged->entityClass() != unit->className())
        SLLOG(LogInfo) << QStringLiteral("SynchroLogger::isSynchronized incohrence ") << unit->className()
                       << logged->entityClass();
    return true;
}

void SynchroLogger::setSynchronized(const EntitySynchronisable *unit, SynchronizationContext *context)
{
    if (!unit)
        return;
    SynchroLogItem *logged = item(unit->key());
    if (!logged) {
        logged = appendItem(unit->key());
        logged->setEntityClass(unit->className());
    }
    logged->setModificationId(unit->modificationId());
    logged->setVersion(unit->version());
    // Written again within the second, the unit must still differ from every copy sent before.
    const qint64 now = qint64(quint32(QDateTime::currentSecsSinceEpoch()));
    const qint64 published = context ? context->publishedWriteTime(unit->key()) : 0;
    // The time goes past both earlier ones even when the clock stands still or runs behind them:
    // with now 100, logged 100 and published 105 the result is 106. With now 200 it is simply 200.
    logged->setVPub(qMax(now, qMax(logged->vPub(), published) + 1));
    // Replaces the whole list, so paths that claimFiles added stay only if the unit still names
    // them as targets.
    logged->setFiles(unit->targetFiles(context));
}

SynchroLogItem *SynchroLogger::claimFiles(const EntitySynchronisable *unit, const QStringList &files)
{
    if (!unit)
        return nullptr;
    SynchroLogItem *logged = item(unit->key());
    const QStringList held = logged ? logged->targetFiles() : QStringList();
    QStringList claimed = held;
    for (const QString &file : files) {
        if (!claimed.contains(file))
            claimed << file;
    }
    // The list starts as the held one and only grows, so equal sizes mean nothing new. Held a with
    // files a, b, b gives a, b: two against one, so the entry changes. No entry is created for an
    // empty file list.
    if (claimed.size() == held.size())
        return nullptr;
    if (!logged) {
        logged = appendItem(unit->key());
        logged->setEntityClass(unit->className());
    }
    logged->setModificationId(-1);
    logged->setFiles(claimed);
    return logged;
}

void SynchroLogger::updateItem(const SynchroLogItem *source)
{
    if (!source)
        return;
    SynchroLogItem *target = item(source->key());
    if (!target)
        target = appendItem(source->key());
    target->setModificationId(source->modificationId());
    target->setVersion(source->version());
    // Taken as it is, not raised as in setSynchronized, since hasIdenticalItem compares write
    // times for equality.
    target->setVPub(source->vPub());
    target->setEntityClass(source->entityClass());
    target->setFiles(source->files());
}

SynchroLogItem *SynchroLogger::item(const QString &key) const
{
    // An unknown key gives null, which callers use to decide whether to create an entry.
    return mByKey.value(key);
}

bool SynchroLogger::hasIdenticalItem(const SynchroLogItem *other) const
{
    if (!other)
        return false;
    const SynchroLogItem *own = item(other->key());
    return own && own->modificationId() == other->modificationId() && own->version() == other->version()
           && own->vPub() == other->vPub() && own->entityClass() == other->entityClass();
}

// If this log holds a and b, and the publication holds the same b and also c, then a is to be
// sent, c is to be removed and the result is true. An entry whose values differ is sent, not
// removed. Both lists are emptied first, so nothing a caller put in them survives.
bool SynchroLogger::differences(const SynchroLogger &publication, QStringList &toSend, QStringList &toRemove) const
{
    toSend.clear();
    toRemove.clear();
    for (const SynchroLogItem *own : items()) {
        if (!publication.hasIdenticalItem(own))
            toSend << own->key();
    }
    for (const SynchroLogItem *published : publication.items()) {
        const QString key = published->key();
        if (!mByKey.contains(key) && !toSend.contains(key) && !toRemove.contains(key))
            toRemove << key;
    }
    return !toSend.isEmpty() || !toRemove.isEmpty();
}

bool SynchroLogger::removeKey(const QString &key)
{
    bool removed = false;
    // Goes through all the entries rather than the index, which holds one entry per key, so that
    // duplicates read from a file go too.
    for (SynchroLogItem *logged : items()) {
        if (logged->key() != key)
            continue;
        // Deletion waits for the event loop, so the pointers in the list being walked stay valid.
        logged->deleteLater();
        removed = true;
    }
    mByKey.remove(key);
    return removed;
}

void SynchroLogger::invalidate(RefreshKind kind, const QStringList &keys)
{
    for (SynchroLogItem *logged : items()) {
        // The entry itself stays, with its files and write time, so a later setSynchronized can
        // still choose a time above the old one.
        if (selects(kind, logged, keys))
            logged->setModificationId(-1);
    }
}

// Only the entries go; the changes position keeps its value.
void SynchroLogger::clear()
{
    mItems.clear();
    mByKey.clear();
}

// Callers look the key up first: appending a key already present would leave two entries in
// mItems, with the index pointing to the new one.
SynchroLogItem *SynchroLogger::appendItem(const QString &key)
{
    auto *created = new SynchroLogItem;
    created->setKey(key);
    mItems.append(created);
    mByKey.insert(key, created);
    return created;
}

// When a key occurs twice, the later entry wins in the index.
void SynchroLogger::rebuildIndex()
{
    mByKey.clear();
    for (SynchroLogItem *logged : items())
        mByKey.insert(logged->key(), logged);
}
