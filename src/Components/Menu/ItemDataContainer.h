#pragma once

#include "src/sitelune_global.h"

#include "ItemData.h"

// The root of a component's item tree, with a counter that the editors raise on every
// accepted change.
class SITELUNE_EXPORT ItemDataContainer : public MObject
{
    Q_OBJECT
public:
    explicit ItemDataContainer(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    // The same on the whole tree.
    void copyLangData(const QString &sourceCode, const QString &targetCode);

    QList<ItemData *> items() const { return mItems.list(); }
    // Takes ownership; refused for an item already in a list.
    bool appendItem(ItemData *item) { return mItems.append(item); }
    void clearItems() { mItems.clear(); }

    qint64 modifCounter() const { return mObjectModif; }
    void markModified() { ++mObjectModif; }

private:
    MObjectContainer<ItemData> mItems;
    qint64 mObjectModif = 0;
};
