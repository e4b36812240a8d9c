#include "DataContainer.h"

#include "DataComponent.h"
#include "DataRow.h"
#include "MObjectContext.h"

MOBJECT_REGISTER(DataContainer)

DataContainer::DataContainer(QObject *parent)
    : DataGeneric(parent)
    , mDataNr(new DataContainer_nr(this))
{
}

void DataContainer::sync(MObjectContext *context)
{
    DataGeneric::sync(context);
    context->sync(QStringLiteral("data_nr"), mDataNr);
    context->sync(QStringLiteral("rows"), mRows);
    if (context->isReadingMode())
        updateChildrenParent(false);
}

ItemGeneric *DataContainer::buildItem()
{
    return nullptr;
}

void DataContainer::updateChildrenParent(bool recursive)
{
    const QList<DataRowCommon *> children = mRows.list();
    for (DataRowCommon *child : children) {
        child->setParentGeneric(this);
        if (recursive)
            child->updateChildrenParent(true);
    }
}

BootstrapVisibilityProperties *DataContainer::visibilityProperties()
{
    return &mDataNr->bootstrapProperties();
}

DataGeneric_nr *DataContainer::dataNr() const
{
    return mDataNr;
}

DataRow *DataContainer::addRow()
{
    auto *row = new DataRow;
    mRows.append(row);
    row->setParentGeneric(this);
    return row;
}

QList<DataRowCommon *> DataContainer::rows() const
{
    return mRows.list();
}

QList<DataGeneric *> DataContainer::allElements() const
{
    QList<DataGeneric *> elements;
    const QList<DataRowCommon *> children = mRows.list();
    for (DataRowCommon *row : children) {
        elements << row;
        elements << row->rowElements();
    }
    return elements;
}

QList<DataComponent *> DataContainer::components() const
{
    QList<DataComponent *> found;
    const QList<DataGeneric *> elements = allElements();
    for (DataGeneric *element : elements) {
        if (auto *component = qobject_cast<DataComponent *>(element))
            found << component;
    }
    return found;
}
