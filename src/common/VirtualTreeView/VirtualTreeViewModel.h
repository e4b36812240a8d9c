#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QStandardItemModel>

class VirtualBranch;

// The item model of a virtual tree: the items of its branches, and the branches in creation
// order, the first one being the root branch.
class SITELUNE_EXPORT VirtualTreeViewModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit VirtualTreeViewModel(QObject *parent = nullptr);

    // A branch (child of the model) over root + relativeFolder, whose key prefix is
    // relativeFolder; the caller loads it.
    VirtualBranch *addBranch(int type, const QStringList &nameFilters, const QString &title, const QString &root,
                             const QString &relativeFolder);
    QList<VirtualBranch *> branches() const { return mBranches; }
    VirtualBranch *rootBranch() const;
    // Every item, then every branch.
    void clearAll();

    // The file item of a key ("pages/home.xml"): a key with a folder part is looked for only in
    // the first branch whose prefix is that part; a bare name in every branch, in order.
    QStandardItem *itemFromKey(const QString &key) const;
    // The file items of every branch, branch by branch, each depth first.
    void allFileItems(QList<QStandardItem *> &out) const;

public slots:
    void onItemChanged(QStandardItem *item);

private:
    QList<VirtualBranch *> mBranches;
};
