/*
 * Forwards each value it receives to the explorer, once one is set.
 */
#include "SerialExplorerBridge.h"

#include "MObjectExplorer.h"

SerialExplorerBridge::SerialExplorerBridge() = default;

void SerialExplorerBridge::handle(Serializable *object)
{
    if (mExplorer)
        mExplorer->handle(object);
}
