/*
 * Draws the colour zone in the layout and computes its height from the record. defaultHeight adds
 * margins and borders to the zone height, layoutChildren applies the size, and paintContent fills
 * the content area. Height and painting choose the screen in the same way, so the two agree on the
 * per-screen values.
 */
#include "ItemCompColor.h"

#include "DataCompColor.h"
#include "InspectorCompColor.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/Painting/BackgroundPainting.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"

ItemCompColor::ItemCompColor(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompColor::newData() const
{
    return new DataCompColor;
}

double ItemCompColor::defaultHeight() const
{
    const auto *zone = dataAs<DataCompColor>();
    if (!zone)
        return ItemComponent::defaultHeight();
    const auto *layoutScene = qobject_cast<PageLayoutScene *>(scene());
    // The item's own scene decides the screen; the global current screen is used only outside a
    // page layout scene.
    const int screen = layoutScene ? layoutScene->bScreen() : PageLayoutScene::currentScreen();
    const QVector<int> margin = zone->externalMargin()->values(screen);
    const QVector<int> border = zone->border()->widthValues(screen);
    // Entries 0 and 2 are the vertical sides. A zone of 50 with margins of 10 and borders of 2
    // gives 50 + 20 + 4 = 74.
    return zone->heightZone()->value(screen, 0) + margin.value(0) + margin.value(2) + border.value(0) + border.value(2);
}

void ItemCompColor::layoutChildren()
{
    ItemComponent::layoutChildren();
    updateSize();
}

InspectorComponent *ItemCompColor::newInspector() const
{
    return new InspectorCompColor;
}

void ItemCompColor::paintContent(QPainter *painter, const QString &text)
{
    const auto *zone = dataAs<DataCompColor>();
    const QRectF rect = contentRect();
    if (!zone || !rect.isValid()) {
        ItemComponent::paintContent(painter, text);
        return;
    }
    // A temporary background receives a copy of the gradient so that the common painting routine
    // can be used without touching the record.
    ComponentBackground background;
    background.setType(ComponentBackground::ColorBackground);
    background.gradient()->copyFrom(zone->gradient());
    const auto *layoutScene = qobject_cast<PageLayoutScene *>(scene());
    const int screen = layoutScene ? layoutScene->bScreen() : PageLayoutScene::currentScreen();
    paintBackgroundAndBorder(painter, rect, zone->border(), screen, QString(), background);
}
