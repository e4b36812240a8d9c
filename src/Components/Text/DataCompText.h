#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

class ComponentBackground;
class ComponentBorder;
class ComponentMargin;

// The text component.
class SITELUNE_EXPORT DataCompText : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompText(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;
    // Its per-language records hold the rich text.
    LocalizedData *newLangData() const override;

    // Box-model records, found by the inspector through their kind.
    ComponentMargin *externalMargin() const { return mExternalMargin; }
    ComponentMargin *internalMargin() const { return mInternalMargin; }
    ComponentBackground *background() const { return mBackground; }
    ComponentBorder *border() const { return mBorder; }

private:
    ComponentMargin *mExternalMargin;
    ComponentMargin *mInternalMargin;
    ComponentBackground *mBackground;
    ComponentBorder *mBorder;
};
