#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QStandardItem>

class VirtualBranch;

// One folder or file of a virtual tree. Rows moved by drag and drop come back as clones, so
// every query also exists as a static function reading the roles of any item.
class SITELUNE_EXPORT VirtualStandardItem : public QStandardItem
{
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,        // 257: file name in the branch folder
        FolderRole = Qt::UserRole + 2,     // 258
        BranchRole = Qt::UserRole + 3,     // 259: the owning VirtualBranch as a 64-bit integer
        BranchRootRole = Qt::UserRole + 4, // 260
        Sha1Role = Qt::UserRole + 5        // 261: content SHA-1, side-file line 3
    };

    enum Flags {
        FolderFlags = 47,      // selectable, editable, drag, drop, enabled
        FileFlags = 165,       // selectable, drag, enabled, never has children
        EditableFileFlags = 167,
        BranchRootFlags = 41   // selectable, drop, enabled
    };

    VirtualStandardItem();
    VirtualStandardItem(const QString &text, bool isFolder, VirtualBranch *branch);
    VirtualStandardItem(const VirtualStandardItem &other) = default;

    // Title, roles, icon and flags come along; the model also rebuilds dropped rows from a
    // prototype through it.
    QStandardItem *clone() const override;

    QString key() const { return key(this); }
    bool isFolder() const { return isFolder(this); }
    bool isBranchRoot() const { return isBranchRoot(this); }
    VirtualBranch *branch() const { return branch(this); }
    QString sha1() const { return data(Sha1Role).toString(); }
    void setSha1(const QString &sha1) { setData(sha1, Sha1Role); }
    void setBranchRoot(bool root) { setData(root, BranchRootRole); }
    // Branch folder prefix + key: "pages/home.xml". The key by which the program names it.
    QString filePath() const { return filePath(this); }
    QString folderPath() const;
    // This file item when its key is the key, or the first file below this folder that has it.
    QStandardItem *findByKey(const QString &key) const { return findByKey(this, key); }

    static QString key(const QStandardItem *item);
    static QString keyOfIndex(const QModelIndex &index);
    static bool isFolder(const QStandardItem *item);
    static bool isBranchRoot(const QStandardItem *item);
    static VirtualBranch *branch(const QStandardItem *item);
    static QString filePath(const QStandardItem *item);
    static QString filePathOfIndex(const QModelIndex &index);
    static QStandardItem *findByKey(const QStandardItem *item, const QString &key);
    // A file appends itself; a folder its file children, and those of its sub-folders when
    // recursive. True when anything was appended.
    static bool collectFileItems(const QStandardItem *item, QList<QStandardItem *> &out, bool recursive);
    static QList<QStandardItem *> subFolders(const QStandardItem *item);
    // Appends the direct children of a folder; false for a file.
    static bool children(const QStandardItem *item, QList<QStandardItem *> &out);
    // A file writes its side file; a folder those of every file below it.
    // False when a side file could not be written.
    [[nodiscard]] static bool saveVData(QStandardItem *item);
};
