/*
 * Builds the QR-code item and supplies the data record and inspector that belong to it.
 */
#include "ItemCompCodeQR.h"

#include "DataCompCodeQR.h"
#include "InspectorCompCodeQR.h"

ItemCompCodeQR::ItemCompCodeQR(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompCodeQR::newData() const
{
    return new DataCompCodeQR;
}

InspectorComponent *ItemCompCodeQR::newInspector() const
{
    return new InspectorCompCodeQR;
}
