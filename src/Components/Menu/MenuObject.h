#pragma once

#include "src/sitelune_global.h"

#include "ItemDataContainer.h"

// The item tree of a menu and its search option.
class SITELUNE_EXPORT MenuObject : public ItemDataContainer
{
    Q_OBJECT
public:
    explicit MenuObject(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    bool hasSearchEngine() const { return mHasSearchEngine; }
    void setHasSearchEngine(bool on) { mHasSearchEngine = on; }

private:
    bool mHasSearchEngine = false;
};
