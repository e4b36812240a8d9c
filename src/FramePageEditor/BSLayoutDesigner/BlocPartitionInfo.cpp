/*
 * Looks up the stored boundary line that belongs to a left weight.
 */
#include "BlocPartitionInfo.h"

BlocPartitionInfo::BlocPartitionInfo() = default;

void BlocPartitionInfo::reset()
{
    *this = BlocPartitionInfo();
}

int BlocPartitionInfo::positionAt(int w) const
{
    const int leftCount = leftPositions.size();
    if (w < 1)
        return -1;
    if (w <= leftCount)
        return leftPositions.at(w - 1);
    if (w == leftCount + 1)
        return partition;
    // With 3 left lines, w = 5 gives right index 0.
    const int right = w - leftCount - 2;
    return right < rightPositions.size() ? rightPositions.at(right) : -1;
}
