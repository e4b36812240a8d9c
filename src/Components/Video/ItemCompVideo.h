#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

class DataCompVideo;

// The layout-designer item of the video component: a placeholder as high as the video's
// ratio asks for the item's width. The designer never plays the video.
class SITELUNE_EXPORT ItemCompVideo : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompVideo(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    void updateSize() override;
    double defaultHeight() const override;
    void layoutChildren() override;
    void paintContent(QPainter *painter, const QString &text) override;

    DataCompVideo *videoData() const;
    double ratio() const { return mRatio; }

private:
    double mRatio = 16.0 / 9.0;
};
