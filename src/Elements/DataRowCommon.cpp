/*
 * Supplies the defaults for rows without content, an empty element list and no markup, and finds
 * the container above a row.
 */
#include "DataRowCommon.h"

#include "DataContainer.h"

DataRowCommon::DataRowCommon(QObject *parent)
    : DataGeneric(parent)
{
}

void DataRowCommon::writeHtml(SynchronizationContext *, IndentedTextWriter *)
{
}

QList<DataGeneric *> DataRowCommon::rowElements() const
{
    return {};
}

DataContainer *DataRowCommon::parentContainer() const
{
    // Null as long as the parent is unset or is not a DataContainer, so callers have to test it.
    return qobject_cast<DataContainer *>(parentGeneric());
}
