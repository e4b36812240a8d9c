#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QRectF>

// One measurement of the bloc-partition resizer: the boundary between two neighbouring blocs
// of a row and the column lines on each side of it.
class SITELUNE_EXPORT BlocPartitionInfo
{
public:
    BlocPartitionInfo();

    void reset();
    // The line for a left weight w counted from 1: the left lines, the partition, then the
    // right lines; -1 beyond.
    int positionAt(int w) const;

    int partition = 0;
    QList<int> leftPositions;
    QList<int> rightPositions;
    int leftTolerance = 0;
    int rightTolerance = 0;
    QRectF area;
    int leftWeight = 0;
    int rightWeight = 0;
};
