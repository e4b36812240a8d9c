#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QString>

class DataContainer_nr;

// The layout of the selected containers: normal box, box extended to the page width, or
// normal box with its background extended.
class SITELUNE_EXPORT LayoutBgComputer
{
public:
    enum Mode { BoxNormal = 0, BoxExtended = 1, BackgroundExtended = 2 };

    void compute(const QList<DataContainer_nr *> *containers);
    void setMode(int code);
    // 1 when the box is extended, else 2 when the background is, else 0.
    int mode() const;
    static QString description(int code);

    const QList<DataContainer_nr *> *containers = nullptr;
    bool mixed = false;
    bool boxExtended = false;
    bool backgroundExtended = false;
};
