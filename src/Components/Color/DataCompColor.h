#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

class ComponentBorder;
class ComponentMargin;

// The colour zone component.
class SITELUNE_EXPORT DataCompColor : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompColor(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;

    // Box-model records, found by the inspector through their kind.
    ComponentMargin *externalMargin() const { return mExternalMargin; }
    ComponentBorder *border() const { return mBorder; }

private:
    ComponentMargin *mExternalMargin;
    ComponentBorder *mBorder;
};
