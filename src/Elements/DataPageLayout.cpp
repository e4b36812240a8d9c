#include "DataPageLayout.h"

#include "MObject/MObjectContext.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"

MOBJECT_REGISTER(DataPageLayout)

DataPageLayout::DataPageLayout(QObject *parent)
    : DataGeneric(parent)
{
}

void DataPageLayout::sync(MObjectContext *context)
{
    DataGeneric::sync(context);
    context->sync(QStringLiteral("containers"), mContainers);
    if (context->isReadingMode())
        updateChildrenParent(false);
}

ItemGeneric *DataPageLayout::buildItem()
{
    auto *item = new ItemPageLayout;
    const QList<DataContainer *> children = mContainers.list();
    for (DataContainer *container : children) {
        ItemGeneric *built = container->buildItem();
        if (auto *containerItem = qobject_cast<ItemContainer *>(built))
            item->appendContainer(containerItem);
        else
            delete built;
    }
    return item;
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
