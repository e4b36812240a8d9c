/*
 * Keeps the messages of one language in two containers: mItems holds the items and is what gets
 * serialized, while mItemsByKeys points at the same items by lower-cased key and is derived from
 * it. Methods that add, rename or remove an item have to keep both in step; reading and copying
 * replace the list and then call rebuildMapKeys. Lookups lower-case the key they are given, so
 * callers may pass it in any case.
 */
#include "MessagesLocalizerFile.h"

#include "LocalizerToolWidget.h"
#include "platform/log/Log.h"
#include "Serializable/SContext.h"
#include "Serializable/XmlDocument.h"
#include "zarncommon/Text/StringUtils.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>

SERIALIZABLE_REGISTER(MessagesLocalizerFile)

MessagesLocalizerFile::MessagesLocalizerFile()
    : Serializable(false)
{
}

MessagesLocalizerFile::MessagesLocalizerFile(const MessagesLocalizerFile &other)
    : Serializable(false)
{
    copyMembers(other);
}

MessagesLocalizerFile &MessagesLocalizerFile::operator=(const MessagesLocalizerFile &other)
{
    if (&other != this)
        copyMembers(other);
    return *this;
}

MessagesLocalizerFile::~MessagesLocalizerFile() = default;

QString MessagesLocalizerFile::className() const
{
    return QStringLiteral("MessagesLocalizerFile");
}

void MessagesLocalizerFile::sync()
{
    context()->sync(QStringLiteral("items"), mItems);
    context()->sync(QStringLiteral("md5"), mMd5);
    context()->sync(QStringLiteral("lng"), mLng);
    // The index is not serialized, so it is rebuilt once the items are read; writing leaves it
    // alone.
    if (isReadingMode())
        rebuildMapKeys();
}

const char *MessagesLocalizerFile::classNameLowLevel() const
{
    return "MessagesLocalizerFile";
}

void MessagesLocalizerFile::copy(const Serializable &other)
{
    const auto *file = dynamic_cast<const MessagesLocalizerFile *>(&other);
    if (file && file != this)
        copyMembers(*file);
}

// Clearing comes first, so a self-copy would empty its own source; operator= and copy test for
// that before calling. The index is rebuilt last because its old pointers refer to the replaced
// items.
void MessagesLocalizerFile::copyMembers(const MessagesLocalizerFile &other)
{
    mItems.clear();
    mItems.appendNewList(other.mItems);
    mMd5 = other.mMd5;
    mLng = other.mLng;
    rebuildMapKeys();
}

Serializable *MessagesLocalizerFile::newInstance()
{
    return new MessagesLocalizerFile;
}

bool MessagesLocalizerFile::load(const QString &path)
{
    // Parsed here rather than through read(): a damaged message file of the user stays where
    // it is, untouched, and the store leaves it alone.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    XmlDocument document;
    QString message;
    int line = 0;
    if (!document.setContent(&file, &message, &line)) {
        SLLOG(LogFailure) << QStringLiteral("cant parse") << path << message << line;
        return false;
    }
    setFileName(path);
    fromXml(document.documentElement());
    // Set after fromXml, which reads a stored language through sync: the file name decides.
    mLng = LocalizerToolWidget::langFromFilename(path);
    return true;
}

// Expects a key not yet present: inserting under an existing key would redirect the index while
// the earlier item stays in mItems. itemForcingCreation looks first.
MessagesLocalizerItem *MessagesLocalizerFile::addItem(const QString &key)
{
    const QString lowerKey = key.toLower();
    auto *item = new MessagesLocalizerItem;
    item->setKey(lowerKey);
    mItems.append(item);
    mItemsByKeys.insert(lowerKey, item);
    return item;
}

MessagesLocalizerItem *MessagesLocalizerFile::item(const QString &key) const
{
    return mItemsByKeys.value(key.toLower(), nullptr);
}

MessagesLocalizerItem *MessagesLocalizerFile::itemForcingCreation(const QString &key)
{
    if (MessagesLocalizerItem *existing = item(key))
        return existing;
    return addItem(key);
}

QString MessagesLocalizerFile::computeMD5()
{
    // The hash is itself a synced member, so it is emptied before serializing; otherwise the
    // digest would depend on the previous one. It stays empty when serializing fails.
    mMd5.clear();
    bool written = false;
    const QString text = toString(QString(), &written);
    if (!written)
        return mMd5;
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
    mMd5 = StringUtils::byteArrayToString(digest, 32);
    return mMd5;
}

bool MessagesLocalizerFile::modifyKey(const QString &oldKey, const QString &newKey)
{
    MessagesLocalizerItem *renamed = item(oldKey);
    if (!renamed)
        return false;
    const QString lowerNewKey = newKey.toLower();
    mItemsByKeys.remove(oldKey.toLower());
    renamed->setKey(lowerNewKey);
    mItemsByKeys.insert(lowerNewKey, renamed);
    return true;
}

bool MessagesLocalizerFile::removeItem(const QString &key)
{
    MessagesLocalizerItem *removed = item(key);
    if (!removed)
        return false;
    if (mItemsByKeys.remove(key.toLower()) == 0)
        SLLOG(LogProgrammingError) << QStringLiteral("mItemsByKeys.remove(key)==0)");
    // Taken out of index and list before the delete, so that neither keeps a dangling pointer.
    const bool taken = mItems.removeOne(removed);
    removed->clearSmartListParent();
    delete removed;
    return taken;
}

// The comparison is exact against lower-cased index keys, so the given keys must be lower-case
// too. Also true when the file holds no items, even if nothing was removed.
bool MessagesLocalizerFile::removeObsoleteKeys(const QStringList &keys)
{
    const QSet<QString> kept(keys.cbegin(), keys.cend());
    // Collected first because removeItem changes the map being iterated.
    QStringList obsolete;
    for (auto it = mItemsByKeys.cbegin(); it != mItemsByKeys.cend(); ++it) {
        if (!kept.contains(it.key()))
            obsolete << it.key();
    }
    for (const QString &key : qAsConst(obsolete))
        removeItem(key);
    return !obsolete.isEmpty() || mItems.isEmpty();
}

bool MessagesLocalizerFile::rebuildMapKeys()
{
    mItemsByKeys.clear();
    // With "Title" before "title", both index as "title": the first stays and the second is
    // deleted after the loop, since removing it inside would alter the list under iteration.
    QList<MessagesLocalizerItem *> duplicates;
    for (MessagesLocalizerItem *each : qAsConst(mItems)) {
        const QString lowerKey = each->key().toLower();
        if (mItemsByKeys.contains(lowerKey))
            duplicates << each;
        else
            mItemsByKeys.insert(lowerKey, each);
    }
    for (MessagesLocalizerItem *duplicate : qAsConst(duplicates)) {
        // Dropped so that one key has one text; the next save loses it, so say so.
        SLLOG(LogFailure) << QStringLiteral("duplicate web message key dropped:") << duplicate->key()
                          << QStringLiteral("in") << (getFilepath().isEmpty() ? mLng : getFilepath());
        mItems.removeOne(duplicate);
        duplicate->clearSmartListParent();
        delete duplicate;
    }
    return true;
}
