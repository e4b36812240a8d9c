/*
 * Turns the flat files of a folder into tree rows and writes the rows' titles and positions back
 * to side files. load() reads the record of each visible file, has ensureFolderItem() create the
 * folders it names and appends a row there. Saving goes the other way: folderPathOf() rebuilds the
 * folder path from the row's ancestors. Moving or renaming a row therefore changes its record,
 * never the file's place on disk. mHashes relates content hashes to file names and is filled by
 * load() and registerHash().
 */
#include "VirtualBranch.h"

#include "VirtualStandardItem.h"
#include "platform/log/Log.h"
#include "zarncommon/Files/FileUtils.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QStandardItemModel>

namespace {

QStringList folderParts(const QString &folderPath)
{
    // Empty parts are dropped, so "a/b", "a/b/" and "/a//b/" all give "a", "b", and "/" gives an
    // empty list, which the callers take as the branch root.
    return folderPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool isHiddenEntry(const QString &name)
{
    // The "$" test also keeps the "$vdatas" folder out of the tree when the directory filters let
    // folders through.
    return name.startsWith(QLatin1Char('$')) || name.startsWith(QLatin1Char('~'));
}

// One pixmap per suffix: the platform icon of a file depends on its type only.
class FileIcons
{
public:
    QIcon icon(const QFileInfo &info)
    {
        // Lower case makes "A.PNG" and "b.png" share one cache entry.
        const QString suffix = info.suffix().toLower();
        auto found = mIcons.constFind(suffix);
        if (found != mIcons.constEnd())
            return *found;
        const QIcon icon(mProvider.icon(info).pixmap(64, 64));
        mIcons.insert(suffix, icon);
        return icon;
    }

    QIcon networkIcon() { return QIcon(mProvider.icon(QFileIconProvider::Network).pixmap(128, 128)); }

private:
    QFileIconProvider mProvider;
    QHash<QString, QIcon> mIcons;
};

} // namespace

VirtualBranch::VirtualBranch(int type, const QStringList &nameFilters, QStandardItemModel *model,
                             const QString &path, const QString &title, const QString &subFolder)
    : QObject(model)
    , mModel(model)
    , mPath(path.isEmpty() || path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'))
    , mSubFolder(subFolder)
    , mType(type)
    , mNameFilters(nameFilters)
{
    if (!title.isEmpty()) {
        mRootItem = new VirtualStandardItem(title, true, this);
        model->invisibleRootItem()->appendRow(mRootItem);
    } else {
        mRootItem = model->invisibleRootItem();
    }
    // Replaces the ordinary folder flags a titled root got from its constructor: a branch root
    // takes drops but can't be renamed or dragged.
    mRootItem->setFlags(Qt::ItemFlags(VirtualStandardItem::BranchRootFlags));
    mRootItem->setData(true, VirtualStandardItem::BranchRootRole);
    mRootItem->setData(true, VirtualStandardItem::FolderRole);
    // Gives the rows of an untitled branch's root a way to find the branch. Titled branches set it
    // too, so with several branches in a model it names the one constructed last.
    model->invisibleRootItem()->setData(qulonglong(quintptr(this)), VirtualStandardItem::BranchRole);
}

void VirtualBranch::setNewItemInfo(const QString &baseName, const QString &extension, const QString &title)
{
    mNewItemBaseName = baseName;
    mNewItemExtension = extension;
    mNewItemTitle = title;
}

VFileData VirtualBranch::readVData(const QString &path)
{
    VFileData data;
    data.readFile(path);
    return data;
}

void VirtualBranch::load()
{
    // QMultiMap::insert() adds rather than replaces, so without clearing a second load would list
    // each file twice under its hash.
    mHashes.clear();
    // A titled branch can empty its own root; the invisible root is emptied by the model.
    if (mRootItem != mModel->invisibleRootItem())
        mRootItem->removeRows(0, mRootItem->rowCount());

    const QDir folder(mPath);
    const QFileInfoList entries = folder.entryInfoList(mNameFilters, mDirFilters | QDir::NoDotAndDotDot, QDir::Name);
    QList<VFileData> values;
    QList<QFileInfo> infos;
    for (const QFileInfo &entry : entries) {
        if (isHiddenEntry(entry.fileName()))
            continue;
        // Both lists grow together, so index i means the same file in values and infos below.
        values << readVData(entry.absoluteFilePath());
        infos << entry;
    }

    FileIcons icons;
    // Shared by all files of this load, so two files with the folder "News/" land under one item.
    // It holds raw item pointers and must not outlive the rows, hence a fresh one per load.
    QMap<QString, QStandardItem *> cache;
    for (int i = 0; i < values.size(); ++i) {
        const VFileData &value = values.at(i);
        QStandardItem *parent = ensureFolderItem(value.folder, cache);
        auto *item = new VirtualStandardItem(value.displayName(), false, this);
        item->setData(value.fileName, VirtualStandardItem::KeyRole);
        item->setSha1(value.sha1);
        item->setIcon(icons.icon(infos.at(i)));
        parent->appendRow(item);
        // Files with equal content keep separate entries under the same hash. A file without a
        // stored hash is left out.
        if (!value.sha1.isEmpty())
            mHashes.insert(value.sha1, value.fileName);
    }
    if (mRootItem != mModel->invisibleRootItem())
        mRootItem->setIcon(icons.networkIcon());
}

QString VirtualBranch::folderPrefix(const QString &folderPath, int n)
{
    const QStringList parts = folderParts(folderPath);
    if (parts.isEmpty())
        return QString();
    // For "a/b/c", n = 0 gives "a/" and n = 1 gives "a/b/". These strings are the cache keys of
    // ensureFolderItem(), so the closing "/" matters.
    return QStringList(parts.mid(0, n + 1)).join(QLatin1Char('/')) + QLatin1Char('/');
}

// Looks for existing folders in the cache only, not in the tree. Calls that fill the same tree
// must share one cache, or a folder gets a second row with the same title.
QStandardItem *VirtualBranch::ensureFolderItem(const QString &folderPath, QMap<QString, QStandardItem *> &cache)
{
    if (QStandardItem *cached = cache.value(folderPath))
        return cached;
    const QStringList parts = folderParts(folderPath);
    if (parts.isEmpty())
        return mRootItem;

    QStandardItem *parent = nullptr;
    int next = 0;
    // Searches from the deepest folder upwards. For "a/b/c/" with only "a/" cached, n = 2 and n =
    // 1 miss, n = 0 hits and next becomes 1, so just "b" and "c" are created below.
    for (int n = parts.size() - 1; n >= 0; --n) {
        if (QStandardItem *known = cache.value(folderPrefix(folderPath, n))) {
            parent = known;
            next = n + 1;
            break;
        }
    }
    // Nothing on the path is known yet: the first component goes directly under the branch root
    // and the loop goes on from the second.
    if (!parent) {
        parent = new VirtualStandardItem(parts.first(), true, this);
        mRootItem->appendRow(parent);
        cache.insert(folderPrefix(folderPath, 0), parent);
        next = 1;
    }
    for (int n = next; n < parts.size(); ++n) {
        auto *folder = new VirtualStandardItem(parts.at(n), true, this);
        parent->appendRow(folder);
        cache.insert(folderPrefix(folderPath, n), folder);
        parent = folder;
    }
    // Stores the path as the caller spelled it as well, so "a/b" without its closing "/" is found
    // at once next time.
    cache.insert(folderPath, parent);
    return parent;
}

QString VirtualBranch::folderPathOf(const QStandardItem *item) const
{
    QStringList names;
    // QStandardItem::parent() is null for a top-level row, which ends the walk in an untitled
    // branch; in a titled one the root item ends it, so its title stays out of the path.
    for (const QStandardItem *parent = item ? item->parent() : nullptr;
         parent && parent != mRootItem && !VirtualStandardItem::isBranchRoot(parent); parent = parent->parent())
        names.prepend(parent->text());
    // A file in "b" inside "a" gives "a/b/". No ancestors give "/", which load() resolves to the
    // root again.
    return names.join(QLatin1Char('/')) + QLatin1Char('/');
}

QStandardItem *VirtualBranch::findItem(const QString &key) const
{
    return VirtualStandardItem::findByKey(mRootItem, key);
}

void VirtualBranch::fileItems(QList<QStandardItem *> &out) const
{
    VirtualStandardItem::collectFileItems(mRootItem, out, true);
}

void VirtualBranch::registerHash(const QStandardItem *item)
{
    // Reads hash and key from the item's roles, so both must be set before the call. Without a
    // hash nothing is recorded.
    const QString hash = item ? item->data(VirtualStandardItem::Sha1Role).toString() : QString();
    if (!hash.isEmpty())
        mHashes.insert(hash, VirtualStandardItem::key(item));
}

bool VirtualBranch::removeHash(const QString &hash)
{
    // Drops every entry with this hash, including those of other files with the same content.
    return mHashes.remove(hash) > 0;
}

bool VirtualBranch::saveVData(QStandardItem *item)
{
    if (!item)
        return true;
    if (!VirtualStandardItem::isFolder(item))
        return saveItemVData(item);
    // A folder has no record of its own; its title is stored in the folder line of each file below
    // it, so all of those are rewritten. For an empty folder nothing is written, and it does not
    // come back after a reload.
    QList<QStandardItem *> files;
    VirtualStandardItem::collectFileItems(item, files, true);
    bool saved = true;
    for (QStandardItem *file : qAsConst(files))
        saved = saveItemVData(file) && saved;
    return saved;
}

bool VirtualBranch::saveItemVData(QStandardItem *item)
{
    if (!item)
        return true;
    const QString key = VirtualStandardItem::key(item);
    const QString filePath = mPath + key;
    QString hash = item->data(VirtualStandardItem::Sha1Role).toString();
    // The file is hashed only when the item has no hash yet, and the result stays on the item for
    // later saves. A hash already present is written as it is.
    if (hash.isEmpty()) {
        hash = FileUtils::sha1(filePath);
        item->setData(hash, VirtualStandardItem::Sha1Role);
    }
    QString reason;
    if (VFileData(key, folderPathOf(item), item->text(), hash).writeFile(filePath, &reason))
        return true;
    SLLOG(LogFailure) << FileUtils::unwrittenFileText(VFileData::vdataFilePath(filePath), reason);
    return false;
}
