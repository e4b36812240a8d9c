/*
 * Filters the explorer's walk by a cast, ignoring other objects and plain values;
 * handleDataGeneric does nothing until a subclass overrides it.
 */
#include "DataGenericExplorer.h"

#include "DataGeneric.h"

void DataGenericExplorer::handle(MObject *object)
{
    if (auto *element = qobject_cast<DataGeneric *>(object))
        handleDataGeneric(element);
}

void DataGenericExplorer::handle(Serializable *)
{
}

void DataGenericExplorer::handleDataGeneric(DataGeneric *)
{
}
