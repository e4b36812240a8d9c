#include "DataRow.h"

#include "DataBlocContainer.h"
#include "DataContainer.h"
#include "DataRowElement.h"
#include "MObjectContext.h"

MOBJECT_REGISTER(DataRow)

DataRow::DataRow(QObject *parent)
    : DataRowCommon(parent)
    , mDataNr(new DataRow_nr(this))
{
}

void DataRow::sync(MObjectContext *context)
{
    DataRowCommon::sync(context);
    context->sync(QStringLiteral("data_nr"), mDataNr);
    context->sync(QStringLiteral("blocs"), mElements);
    if (context->isReadingMode())
        updateChildrenParent(false);
}

ItemGeneric *DataRow::buildItem()
{
    return nullptr;
}

void DataRow::updateChildrenParent(bool recursive)
{
    const QList<DataRowElement *> children = mElements.list();
    for (DataRowElement *child : children) {
        child->setParentGeneric(this);
        if (recursive)
            child->updateChildrenParent(true);
    }
}

BootstrapVisibilityProperties *DataRow::visibilityProperties()
{
    return &mDataNr->bootstrapProperties();
}

DataGeneric_nr *DataRow::dataNr() const
{
    return mDataNr;
}

QList<DataGeneric *> DataRow::rowElements() const
{
    QList<DataGeneric *> found;
    const QList<DataRowElement *> children = mElements.list();
    for (DataRowElement *child : children) {
        found << child;
        auto *blocContainer = qobject_cast<DataBlocContainer *>(child);
        if (blocContainer && blocContainer->container())
            found << blocContainer->container()->allElements();
    }
    return found;
}

bool DataRow::isCascadedOnScreen(int screen) const
{
    if (const DataContainer *container = parentContainer()) {
        if (container->containerData()->bootstrapProperties().cascadesOn(screen))
            return true;
    }
    return mDataNr->bootstrapProperties().cascadesOn(screen);
}

QList<DataRowElement *> DataRow::elements() const
{
    return mElements.list();
}
