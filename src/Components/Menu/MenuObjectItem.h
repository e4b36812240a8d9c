#pragma once

#include "ItemData.h"

class EntityLink;

// One entry of a menu: per-language labels and a link.
class MenuObjectItem : public ItemData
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
