/*
 * Gives a row's elements a typed way up to their row, null when the parent is not a DataRow.
 */
#include "DataRowElement.h"

#include "DataRow.h"

DataRowElement::DataRowElement(QObject *parent)
    : DataGeneric(parent)
{
}

DataRow *DataRowElement::parentRow() const
{
    return qobject_cast<DataRow *>(parentGeneric());
}
