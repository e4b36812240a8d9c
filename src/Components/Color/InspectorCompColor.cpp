/*
 * Offers the height and the gradient of a colour zone for editing, and has the component updated
 * in the scene after a change to either.
 */
#include "InspectorCompColor.h"

#include "DataCompColor.h"
#include "GradientCtrl.h"
#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"

#include <QVBoxLayout>

InspectorCompColor::InspectorCompColor(QWidget *parent)
    : InspectorComponent(parent)
    , mHeight(new IntPropAccordingScreenLineEditWidget(this))
    , mGradient(new GradientCtrl(this, true))
{
    mHeight->setRange(1, 999);
    propertiesBox()->addTitledWidget(tr("Height of color zone"), mHeight);
    connect(mHeight, &IntPropAccordingScreenLineEditWidget::modified, this, &InspectorComponent::updateComponentInScene);
    propertiesBox()->addTitledWidget(tr("Color / Gradient"), mGradient);
    connect(mGradient, &GradientCtrl::modified, this, &InspectorComponent::updateComponentInScene);
    connectControls({mHeight, mGradient});
}

// Without a colour zone record the controls keep their earlier binding.
void InspectorCompColor::enterDatas()
{
    auto *zone = dataAs<DataCompColor>();
    if (!zone)
        return;
    const PageLayoutScene *layoutScene = scene();
    // The height is stored per screen, so the field needs the screen shown by the scene; screen 0
    // is used when there is no scene.
    mHeight->setPropertyList({zone->heightZone()}, layoutScene ? layoutScene->bScreen() : 0);
    mGradient->setGradient(zone->gradient());
}
