#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

class ComponentCssCustom;

// The screen-independent part of a page element: its element id and its custom CSS.
class SITELUNE_EXPORT DataGeneric_nr : public MObject
{
    Q_OBJECT
public:
    explicit DataGeneric_nr(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    QString elementId() const { return mElementId; }
    void setElementId(const QString &id) { mElementId = id; }
    void renewId();

    ComponentCssCustom *cssCustom() const { return mCssCustom; }

private:
    QString mElementId;
    ComponentCssCustom *mCssCustom;
};
