/*
 * Renews an object's uid before the pass visits its members.
 */
#include "SExplorerRenewUidRecursive.h"

void SExplorerRenewUidRecursive::handle(Serializable *object)
{
    object->renewUID();
}
