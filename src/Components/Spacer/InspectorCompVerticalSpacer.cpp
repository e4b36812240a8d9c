/*
 * Edits the spacer's minimum height in place: the spin box is bound to the integer inside the
 * data, and the modified signal makes the component's item, when there is one, update the layout
 * upwards.
 */
#include "InspectorCompVerticalSpacer.h"

#include "DataCompVerticalSpacer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

InspectorCompVerticalSpacer::InspectorCompVerticalSpacer(QWidget *parent)
    : InspectorComponent(parent)
{
    connect(this, &InspectorComponent::modified, this, &InspectorCompVerticalSpacer::onDatasSpacerChanged);
}

void InspectorCompVerticalSpacer::enterDatas()
{
    auto *data = dataAs<DataCompVerticalSpacer>();
    if (!data)
        return;
    addSpinBoxProperty(tr("Min height"), data->minSpacerHeightValue(), {{QStringLiteral("maximum"), 10000}});
}

void InspectorCompVerticalSpacer::onDatasSpacerChanged()
{
    if (ItemComponent *component = item())
        component->updateLayoutUpwards();
}
