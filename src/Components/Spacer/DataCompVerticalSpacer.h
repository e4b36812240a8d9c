/*
 * Holds one integer, which sync, the setter and an editor bound to its address can all change.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

// A vertical spacer: an empty component with a stored minimum height.
class SITELUNE_EXPORT DataCompVerticalSpacer : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompVerticalSpacer(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    QString displayName(int screen) const override;
    bool needsPlaceholderHeight() const override { return false; }

    int minSpacerHeight() const { return mMinSpacerHeight; }
    void setMinSpacerHeight(int height) { mMinSpacerHeight = height; }
    // Points into this object, so it is valid only while the component lives; writes through it
    // bypass the setter.
    int *minSpacerHeightValue() { return &mMinSpacerHeight; }

private:
    int mMinSpacerHeight = 20;
};
