#include "SynchroLogger.h"

#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

namespace {

bool startsWithOneOf(const QString &key, const QStringList &prefixes)
{
    for (const QString &prefix : prefixes) {
        if (key.startsWith(prefix))
            return true;
    }
    return false;
}

// The "val" of the element the reader is on, then past its end.
QString takeValue(QXmlStreamReader &reader)
{
    const QString value = reader.attributes().value(QLatin1String("val")).toString();
    reader.skipCurrentElement();
    return value;
}

// A list member as MObjectContext writes it: items joined by spaces, their own spaces and
// ampersands written as "&nbsp;" and "&amp;".
QStringList listValue(const QString &text)
{
    QStringList items = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &item : items) {
        item.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
        item.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    }
    return items;
}

// The members of one "OBJECT" element of the list, the first element of each name winning.
std::unique_ptr<SynchroLogItem> readItem(QXmlStreamReader &reader)
{
    static const QStringList names = {QStringLiteral("identifier"), QStringLiteral("key"),  QStringLiteral("mod_id"),
                                      QStringLiteral("version"),    QStringLiteral("v_pub"), QStringLiteral("class"),
                                      QStringLiteral("files")};
    auto item = std::make_unique<SynchroLogItem>();
    int seen = 0;
    while (reader.readNextStartElement()) {
        const int member = names.indexOf(reader.name().toString());
        if (member < 0 || seen & (1 << member)) {
            reader.skipCurrentElement();
            continue;
        }
        seen |= 1 << member;
        const QString value = takeValue(reader);
        switch (member) {
        case 0:
            item->setIdentifier(value);
            break;
        case 1:
            item->setKey(value);
            break;
        case 2:
            item->setModificationId(value.toInt());
            break;
        case 3:
            item->setVersion(value.toInt());
            break;
        case 4:
            item->setVPub(value.toLongLong());
            break;
        case 5:
            item->setEntityClass(value);
            break;
        default:
            item->setFiles(listValue(value));
            break;
        }
    }
    return item;
}

bool isPageClass(const QString &className)
{
    return className == QLatin1String("EntityPage") || className == QLatin1String("EntityShopPage");
}

bool isSearchIndexOf(const QString &key, const QStringList &langs)
{
    for (const QString &lang : langs) {
        if (key == QStringLiteral("sl_js/slSearchIndex_") + lang + QStringLiteral(".js"))
            return true;
    }
    return false;
}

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
    mLoggerVersion = 1;
    context->sync(QStringLiteral("version_logger"), mLoggerVersion);
    context->sync(QStringLiteral("logs"), mItems);
    if (context->isReadingMode())
        rebuildIndex();
}

QString SynchroLogger::fileName()
{
    return QStringLiteral("$synchro_logs.xml");
}

bool SynchroLogger::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.exists() ? file.errorString()
                                   : QStringLiteral("The file '") + path + QStringLiteral("' doesn't exists.");
        return false;
    }
    QXmlStreamReader reader(&file);
    QString identifier;
    bool identified = false;
    int version = 1;
    bool versioned = false;
    bool listed = false;
    bool foreign = false;
    std::vector<std::unique_ptr<SynchroLogItem>> read;
    const bool rooted = reader.readNextStartElement();
    if (rooted) {
        while (reader.readNextStartElement()) {
            const QStringRef name = reader.name();
            if (name == QLatin1String("identifier") && !identified) {
                identified = true;
                identifier = takeValue(reader);
            } else if (name == QLatin1String("version_logger") && !versioned) {
                versioned = true;
                version = takeValue(reader).toInt();
            } else if (name == QLatin1String("logs") && !listed) {
                listed = true;
                while (reader.readNextStartElement()) {
                    if (reader.name() != QLatin1String("OBJECT")) {
                        reader.skipCurrentElement();
                        continue;
                    }
                    foreign = foreign || reader.attributes().value(QLatin1String("class")) != QLatin1String("SynchroLogItem");
                    read.push_back(readItem(reader));
                }
            } else {
                reader.skipCurrentElement();
            }
        }
    }
    // The end of the document must read too: a log cut short is no log.
    while (!reader.atEnd())
        reader.readNext();
    // The document reader has the last word on a file this reader refuses, and makes the
    // entries of another class through the registry.
    if (!rooted || reader.hasError() || foreign)
        return MObject::load(path, QString(), error);

    if (identified)
        setIdentifier(identifier);
    mLoggerVersion = version;
    if (listed) {
        mItems.clear();
        for (std::unique_ptr<SynchroLogItem> &item : read)
            mItems.append(item.release());
    }
    rebuildIndex();
    return true;
}

bool SynchroLogger::isSynchronized(const EntitySynchronisable *unit) const
{
    if (!unit)
        return false;
    const SynchroLogItem *logged = item(unit->key());
    if (!logged || logged->modificationId() != unit->modificationId() || logged->version() != unit->version())
        return false;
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
    logged->setVPub(qint64(quint32(QDateTime::currentSecsSinceEpoch())));
    logged->setFiles(unit->targetFiles(context));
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
    target->setVPub(source->vPub());
    target->setEntityClass(source->entityClass());
    target->setFiles(source->files());
}

SynchroLogItem *SynchroLogger::item(const QString &key) const
{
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
    for (SynchroLogItem *logged : items()) {
        if (logged->key() != key)
            continue;
        logged->deleteLater();
        removed = true;
    }
    mByKey.remove(key);
    return removed;
}

void SynchroLogger::invalidate(RefreshKind kind, const QStringList &keys)
{
    for (SynchroLogItem *logged : items()) {
        if (selects(kind, logged, keys))
            logged->setModificationId(-1);
    }
}

void SynchroLogger::clear()
{
    mItems.clear();
    mByKey.clear();
}

SynchroLogItem *SynchroLogger::appendItem(const QString &key)
{
    auto *created = new SynchroLogItem;
    created->setKey(key);
    mItems.append(created);
    mByKey.insert(key, created);
    return created;
}

void SynchroLogger::rebuildIndex()
{
    mByKey.clear();
    for (SynchroLogItem *logged : items())
        mByKey.insert(logged->key(), logged);
}
