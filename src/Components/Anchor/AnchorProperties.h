#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// The in-page anchor of a component: whether it is active and its name.
class SITELUNE_EXPORT AnchorProperties : public MObject
{
    Q_OBJECT
public:
    explicit AnchorProperties(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    bool isActive() const { return mActive; }
    void setActive(bool active) { mActive = active; }
    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }
    QString *namePointer() { return &mName; }

private:
    bool mActive = false;
    QString mName;
};
