/*
 * Syncs a layout's containers and links each back to the layout, so a visibility query from inside
 * a container can climb to it.
 */
#include "DataPageLayout.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(DataPageLayout)

DataPageLayout::DataPageLayout(QObject *parent)
    : DataGeneric(parent)
{
}

void DataPageLayout::sync(MObjectContext *context)
{
    DataGeneric::sync(context);
    context->sync(QStringLiteral("containers"), mContainers);
    // Parent links are not synced, so the containers just read are linked here.
    if (context->isReadingMode())
        updateChildrenParent(false);
}

void DataPageLayout::updateChildrenParent(bool recursive)
{
    const QList<DataContainer *> children = mContainers.list();
    for (DataContainer *child : children) {
        child->setParentGeneric(this);
        if (recursive)
            child->updateChildrenParent(true);
    }
}
