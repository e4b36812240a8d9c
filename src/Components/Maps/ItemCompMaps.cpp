/*
 * Represents the map in the layout designer, creating its data and inspector objects and taking
 * its height from the data's zone height and margins.
 */
#include "ItemCompMaps.h"

#include "DataCompMaps.h"
#include "InspectorCompMaps.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"

ItemCompMaps::ItemCompMaps(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompMaps::newData() const
{
    return new DataCompMaps;
}

double ItemCompMaps::defaultHeight() const
{
    const auto *maps = dataAs<DataCompMaps>();
    if (!maps)
        return ItemComponent::defaultHeight();
    const auto *layoutScene = qobject_cast<PageLayoutScene *>(scene());
    // An item outside a layout scene falls back to the current screen.
    const int screen = layoutScene ? layoutScene->bScreen() : PageLayoutScene::currentScreen();
    const QVector<int> margin = maps->externalMargin()->values(screen);
    // value() gives 0 for a missing margin entry. A zone of 150 with margins 10 and 20 gives 180.
    return maps->heightZone()->value(screen, 0) + margin.value(0) + margin.value(2);
}

void ItemCompMaps::layoutChildren()
{
    ItemComponent::layoutChildren();
    updateSize();
}

InspectorComponent *ItemCompMaps::newInspector() const
{
    return new InspectorCompMaps;
}
