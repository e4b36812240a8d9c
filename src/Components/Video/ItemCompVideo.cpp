/*
 * Shows a video in the designer as a placeholder whose height follows from its width. updateSize()
 * reads the ratio from the pasted code, and defaultHeight() divides the width by it.
 */
#include "ItemCompVideo.h"

#include "DataCompVideo.h"
#include "InspectorCompVideo.h"
#include "src/Components/HtmlCode/HtmlCode.h"

ItemCompVideo::ItemCompVideo(QGraphicsItem *parent)
    : ItemComponent(parent)
{
    connect(this, &ItemComponent::backgroundChanged, this, &ItemComponent::updatePainting);
}

DataComponent *ItemCompVideo::newData() const
{
    return new DataCompVideo;
}

InspectorComponent *ItemCompVideo::newInspector() const
{
    return new InspectorCompVideo;
}

DataCompVideo *ItemCompVideo::videoData() const
{
    return dataAs<DataCompVideo>();
}

void ItemCompVideo::updateSize()
{
    if (const DataCompVideo *data = videoData()) {
        VideoInfo info;
        if (DataCompVideo::recogniseVideo(data->htmlCode()->codeForSite(nullptr), info) != DataCompVideo::NotRecognised) {
            // Extreme declared sizes would make the item a line or a tower.
            const double ratio = info.ratio();
            // Both bounds are excluded, and a refused ratio leaves the previous one: 1000 by 100
            // gives 10 and changes nothing. So mRatio is never 0 when defaultHeight() divides by
            // it; 640 by 480 makes an item 400 wide 300 high.
            if (ratio > 0.2 && ratio < 5)
                mRatio = ratio;
        }
    }
    ItemComponent::updateSize();
}

double ItemCompVideo::defaultHeight() const
{
    return width() / mRatio;
}

void ItemCompVideo::layoutChildren()
{
    ItemComponent::layoutChildren();
    updateSize();
}

void ItemCompVideo::paintContent(QPainter *painter, const QString &)
{
    const QRectF rect = contentRect();
    if (!rect.isValid()) {
        paintInvalidContent(painter, localRect());
        return;
    }
    const DataCompVideo *data = videoData();
    paintPlaceholder(painter, rect, data && !data->htmlCode()->isCodeEmpty(), data ? data->zoneName() : QString());
}
