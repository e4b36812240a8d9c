#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

class ComponentMargin;

// The shop component: kind 0 makes its page a shop page, kind 1 carries shop content in an
// ordinary page.
class SITELUNE_EXPORT DataCompShop : public DataComponent
{
    Q_OBJECT
public:
    enum ShopType { MarketplaceShop = 0, EmbeddedShop = 1 };

    explicit DataCompShop(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    ItemGeneric *newItem() override;

    int typeShop() const { return mTypeShop; }
    void setTypeShop(int type) { mTypeShop = type; }

    // Box-model records, found by the inspector through their kind.
    ComponentMargin *externalMargin() const { return mExternalMargin; }

private:
    ComponentMargin *mExternalMargin;
    int mTypeShop = EmbeddedShop;
};
