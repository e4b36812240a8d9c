#pragma once

#include "src/sitelune_global.h"

#include "VFileData.h"

#include <QDir>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QStringList>

class QStandardItem;
class QStandardItemModel;

// One folder on disk mirrored as a branch of a virtual tree. Its files lie flat in the folder;
// the folders the user sees below the branch root exist only in line 1 of the files' side
// files. The model owns the items and, as Qt parent, the branch, which must outlive its items:
// models clear their items together with their branch list.
class SITELUNE_EXPORT VirtualBranch : public QObject
{
    Q_OBJECT
public:
    // With a title the branch gets a root item of its own under the model's invisible root;
    // without, the invisible root is its root.
    VirtualBranch(int type, const QStringList &nameFilters, QStandardItemModel *model, const QString &path,
                  const QString &title, const QString &subFolder);

    // Builds the branch's items from disk.
    void load();
    static VFileData readVData(const QString &path);

    QStandardItem *ensureFolderItem(const QString &folderPath, QMap<QString, QStandardItem *> &cache);
    // The first n + 1 non-empty components of the path, joined and followed by "/".
    static QString folderPrefix(const QString &folderPath, int n);
    // The titles of the item's ancestors below the root, each followed by "/"; "/" directly
    // under the root.
    QString folderPathOf(const QStandardItem *item) const;
    QStandardItem *findItem(const QString &key) const;
    void fileItems(QList<QStandardItem *> &out) const;

    void registerHash(const QStandardItem *item);
    bool removeHash(const QString &hash);
    QMultiMap<QString, QString> hashMap() const { return mHashes; }

    // False when a side file could not be written.
    [[nodiscard]] bool saveVData(QStandardItem *item);
    [[nodiscard]] bool saveItemVData(QStandardItem *item);

    QStandardItemModel *model() const { return mModel; }
    QStandardItem *rootItem() const { return mRootItem; }
    QString path() const { return mPath; }
    QString subFolder() const { return mSubFolder; }
    int branchType() const { return mType; }
    int index() const { return mIndex; }
    void setIndex(int index) { mIndex = index; }
    bool isRenamable() const { return mRenamable; }
    void setRenamable(bool renamable) { mRenamable = renamable; }
    void setDirFilters(QDir::Filters filters) { mDirFilters = filters; }
    QStringList nameFilters() const { return mNameFilters; }

    // What the views give the files they create in this branch: "page", ".xml", "New page".
    void setNewItemInfo(const QString &baseName, const QString &extension, const QString &title);
    QString newItemBaseName() const { return mNewItemBaseName; }
    QString newItemExtension() const { return mNewItemExtension; }
    QString newItemTitle() const { return mNewItemTitle; }

private:
    QStandardItemModel *mModel;
    QStandardItem *mRootItem = nullptr;
    QString mPath;
    QString mSubFolder;
    int mType;
    int mIndex = 0;
    QString mNewItemBaseName = QStringLiteral("item");
    QString mNewItemExtension = QStringLiteral(".xml");
    QString mNewItemTitle;
    bool mRenamable = false;
    QStringList mNameFilters;
    QMultiMap<QString, QString> mHashes;
    QDir::Filters mDirFilters = QDir::Files;
};
