#pragma once

#include "src/sitelune_global.h"

#include "ItemData.h"

class EntityLink;

// One entry of a menu: per-language labels and a link.
class SITELUNE_EXPORT MenuObjectItem : public ItemData
{
    Q_OBJECT
public:
    explicit MenuObjectItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;

    EntityLink *link() const { return mLink; }

private:
    EntityLink *mLink;
};
