#include "InspectorCompCodeQR.h"

#include "DataCompCodeQR.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

InspectorCompCodeQR::InspectorCompCodeQR(QWidget *parent)
    : InspectorComponent(parent)
{
}

void InspectorCompCodeQR::enterDatas()
{
    // Nothing to bind: the shell holds only the common members.
    Q_UNUSED(dataAs<DataCompCodeQR>());
}
