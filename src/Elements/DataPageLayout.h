/*
 * Declares the holder of a page's top-level containers, which hands them out either as a plain
 * list for reading or as the container object itself for changes.
 */
#pragma once

#include "src/sitelune_global.h"

#include "DataContainer.h"
#include "DataGeneric.h"
#include "MObject/MObjectContainer.h"

// The root of a page's grid: its containers, in page order.
class SITELUNE_EXPORT DataPageLayout : public DataGeneric
{
    Q_OBJECT
public:
    explicit DataPageLayout(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    void updateChildrenParent(bool recursive) override;

    QList<DataContainer *> containers() const { return mContainers.list(); }
    // Gives access to the member itself, so edits made through the reference change this page's
    // grid.
    MObjectContainer<DataContainer> &containerList() { return mContainers; }

private:
    MObjectContainer<DataContainer> mContainers;
};
