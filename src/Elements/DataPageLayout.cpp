#include "DataPageLayout.h"

#include "MObjectContext.h"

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
    // The designer's items are made by the layout designer; without it nothing is built and
    // the data stays where it is.
    return nullptr;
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
