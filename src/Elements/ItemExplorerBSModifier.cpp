/*
 * Starts the explorer in modifying mode, where it collects no data objects.
 */
#include "ItemExplorerBSModifier.h"

ItemExplorerBSModifier::ItemExplorerBSModifier(QObject *parent)
    : ItemGenericExplorer(parent)
{
    setMode(ModifyingMode);
}
