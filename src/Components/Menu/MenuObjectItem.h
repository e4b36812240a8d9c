#pragma once

#include "src/sitelune_global.h"

#include "ItemData.h"

class EntityLink;
class LocalizedMenuItemData;

// One entry of a menu: per-language labels and a link.
class SITELUNE_EXPORT MenuObjectItem : public ItemData
{
    Q_OBJECT
public:
    explicit MenuObjectItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;
    void paint(QPainter *painter, const QRect &rect, const RowState &row) const override;

    // The label record of the language; null when the entry has none.
    LocalizedMenuItemData *labelData(const QString &lang);

    EntityLink *link() const { return mLink; }

private:
    EntityLink *mLink;
};
