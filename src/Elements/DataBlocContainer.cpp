#include "DataBlocContainer.h"

#include "DataContainer.h"
#include "MObject/MObjectContext.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"

MOBJECT_REGISTER(DataBlocContainer)

DataBlocContainer::DataBlocContainer(QObject *parent)
    : DataBloc(parent)
    , mContainer(new DataContainer)
{
    mContainer->setParentGeneric(this);
}

DataBlocContainer::~DataBlocContainer()
{
    if (mOwnsContainer)
        delete mContainer;
}

void DataBlocContainer::sync(MObjectContext *context)
{
    DataBloc::sync(context);
    context->sync(QStringLiteral("cont"), mContainer);
    if (context->isReadingMode())
        updateChildrenParent(false);
}

ItemGeneric *DataBlocContainer::buildItem()
{
    ItemGeneric *created = newItem();
    auto *item = qobject_cast<ItemBlocContainer *>(created);
    if (!item)
        return created;
    item->loadBootstrapFromData(this);
    ItemGeneric *inner = mContainer->buildItem();
    if (auto *containerItem = qobject_cast<ItemContainer *>(inner))
        item->setContainer(containerItem);
    else
        delete inner;
    return item;
}

ItemGeneric *DataBlocContainer::newItem()
{
    return new ItemBlocContainer;
}

void DataBlocContainer::updateChildrenParent(bool recursive)
{
    mContainer->setParentGeneric(this);
    if (recursive)
        mContainer->updateChildrenParent(true);
}

void DataBlocContainer::renewId()
{
    mContainer->renewId();
}

DataGeneric_nr *DataBlocContainer::dataNr() const
{
    return mContainer->dataNr();
}

BlocBootstrapProperties *DataBlocContainer::blocBootstrapProperties()
{
    return &mBlocProperties;
}

DataRow *DataBlocContainer::addRow()
{
    return mContainer->addRow();
}
