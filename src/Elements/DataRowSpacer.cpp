#include "DataRowSpacer.h"

#include "DataContainer.h"
#include "MObjectContext.h"

MOBJECT_REGISTER(DataRowSpacer)

DataRowSpacer::DataRowSpacer(QObject *parent)
    : DataRowCommon(parent)
    , mDataNr(new DataRowSpacer_nr(this))
{
}

void DataRowSpacer::sync(MObjectContext *context)
{
    DataRowCommon::sync(context);
    context->sync(QStringLiteral("data_nr"), mDataNr);
}

ItemGeneric *DataRowSpacer::buildItem()
{
    return nullptr;
}

DataGeneric_nr *DataRowSpacer::dataNr() const
{
    return mDataNr;
}

bool DataRowSpacer::isCascadedOnScreen(int screen) const
{
    if (const DataContainer *container = parentContainer()) {
        if (container->containerData()->bootstrapProperties().cascadesOn(screen))
            return true;
    }
    return mDataNr->bootstrapProperties().cascadesOn(screen);
}
