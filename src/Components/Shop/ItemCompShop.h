#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

#include <QImage>
#include <QSize>

// The layout-designer item of the shop component: a picture of the chosen kind of shop in a
// dashed frame, always as high as the shop.
class SITELUNE_EXPORT ItemCompShop : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompShop(QGraphicsItem *parent = nullptr);

    double defaultHeight() const override;
    void layoutChildren() override;
    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    void paintContent(QPainter *painter, const QString &text) override;

private:
    QImage mMarketplacePicture;
    QImage mEcwidPicture;
    // A smooth copy at twice the drawn size, remade when that size or the kind changes.
    QImage mScaled;
    QSize mScaledFor;
    int mScaledKind = -1;
};
