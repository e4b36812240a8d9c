#include "DataBloc.h"

#include "DataContainer.h"
#include "DataRow.h"

DataBloc::DataBloc(QObject *parent)
    : DataRowElement(parent)
{
}

void DataBloc::sync(MObjectContext *context)
{
    DataRowElement::sync(context);
    mBlocProperties.sync(context);
}

BootstrapVisibilityProperties *DataBloc::visibilityProperties()
{
    return blocBootstrapProperties();
}

DataContainer *DataBloc::parentContainer() const
{
    const DataRow *row = parentRow();
    return row ? row->parentContainer() : nullptr;
}

int DataBloc::weight(int screen)
{
    return blocBootstrapProperties()->weight(screen);
}
