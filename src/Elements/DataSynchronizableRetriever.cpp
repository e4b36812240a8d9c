/*
 * Picks the synchronizable components out of the objects an explorer passes to it. The list is not
 * cleared, so a reused retriever keeps adding to it.
 */
#include "DataSynchronizableRetriever.h"

#include "DataComponentSynchronizable.h"

DataSynchronizableRetriever::DataSynchronizableRetriever() = default;

void DataSynchronizableRetriever::handle(MObject *object)
{
    if (auto *component = qobject_cast<DataComponentSynchronizable *>(object))
        mComponents << component;
}

void DataSynchronizableRetriever::handle(Serializable *)
{
}
