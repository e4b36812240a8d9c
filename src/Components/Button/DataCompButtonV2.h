#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

class ComponentMargin;

// The button component.
class SITELUNE_EXPORT DataCompButtonV2 : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompButtonV2(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;

    // Box-model records, found by the inspector through their kind.
    ComponentMargin *externalMargin() const { return mExternalMargin; }

private:
    ComponentMargin *mExternalMargin;
};
