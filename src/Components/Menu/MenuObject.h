#pragma once

#include "ItemDataContainer.h"

// The item tree of a menu and its search option.
class MenuObject : public ItemDataContainer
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
