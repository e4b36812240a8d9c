/*
 * Makes a container usable as a bloc in a row by forwarding identity and rows to the inner
 * container. Reading restores the link from the container back to this bloc.
 */
#include "DataBlocContainer.h"

#include "DataContainer.h"
#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(DataBlocContainer)

DataBlocContainer::DataBlocContainer(QObject *parent)
    : DataBloc(parent)
    , mContainer(new DataContainer)
{
    mContainer->setParentGeneric(this);
}

DataBlocContainer::~DataBlocContainer()
{
    // The container is created without a QObject parent, so nothing else in this class frees it.
    if (mOwnsContainer)
        delete mContainer;
}

void DataBlocContainer::sync(MObjectContext *context)
{
    DataBloc::sync(context);
    context->sync(QStringLiteral("cont"), mContainer);
    // Loaded content needs its parent link set again, after the container has been read.
    if (context->isReadingMode())
        updateChildrenParent(false);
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
