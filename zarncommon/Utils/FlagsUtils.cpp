/*
 * Sets or clears one item flag and keeps the others.
 */
#include "FlagsUtils.h"

void FlagsUtils::setFlag(Qt::ItemFlags &flags, Qt::ItemFlag flag, bool on)
{
    if (on)
        flags |= flag;
    else
        flags &= ~Qt::ItemFlags(flag);
}
