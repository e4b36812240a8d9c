#include "BlocPartitionInfo.h"

BlocPartitionInfo::BlocPartitionInfo() = default;

void BlocPartitionInfo::reset()
{
    *this = BlocPartitionInfo();
}

int BlocPartitionInfo::positionAt(int n) const
{
    const int leftCount = leftPositions.size();
    if (n < 1)
        return -1;
    if (n <= leftCount)
        return leftPositions.at(n - 1);
    if (n == leftCount + 1)
        return partition;
    const int right = n - leftCount - 2;
    return right < rightPositions.size() ? rightPositions.at(right) : -1;
}
