#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

class ComponentMargin;

// The carousel component.
class SITELUNE_EXPORT DataCompCarousel : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompCarousel(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;

    // Box-model records, found by the inspector through their kind.
    ComponentMargin *externalMargin() const { return mExternalMargin; }

private:
    ComponentMargin *mExternalMargin;
};
