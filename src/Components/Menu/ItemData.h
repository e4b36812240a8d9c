#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObjectContainer.h"
#include "src/Elements/Localized/LocalizedItem.h"

// Base of the menu entries and form fields: per-language entries and child items.
class SITELUNE_EXPORT ItemData : public LocalizedItem
{
    Q_OBJECT
public:
    explicit ItemData(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    // The item's own languages, then the same on every child.
    void copyLangData(const QString &sourceCode, const QString &targetCode) override;

    // The item alone, without its children, as a "dump" document.
    QString itemXml();

    QList<ItemData *> items() const { return mItems.list(); }
    // Takes ownership.
    bool appendItem(ItemData *item) { return mItems.append(item); }
    void clearItems() { mItems.clear(); }

private:
    MObjectContainer<ItemData> mItems;
    bool mWithItems = true;
};
