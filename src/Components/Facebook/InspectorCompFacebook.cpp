#include "InspectorCompFacebook.h"

#include "DataCompFacebook.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

InspectorCompFacebook::InspectorCompFacebook(QWidget *parent)
    : InspectorComponent(parent)
{
}

void InspectorCompFacebook::enterDatas()
{
    // Nothing to bind: the shell holds only the common members.
    Q_UNUSED(dataAs<DataCompFacebook>());
}
