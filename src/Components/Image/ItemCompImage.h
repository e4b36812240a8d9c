#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

#include <QString>

class ComponentBackground;
class DataCompImage;
class ItemContainerPainterHelper;

// The layout-designer item of the image component: the picture scaled into the content
// rectangle inside its border, corners rounded as published, as high as the picture's ratio
// asks for the item's width. The picture is rendered as a background of the content
// rectangle in a thread of its own and drawn from the rendering.
class SITELUNE_EXPORT ItemCompImage : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompImage(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    void refreshContent() override;
    void paintContent(QPainter *painter, const QString &text) override;
    void onDoubleClicked() override;

    DataCompImage *imageData() const;

public slots:
    void doubleClick();
    // Opens the picker of the picture shown, through the image inspector shown.
    void editImage();
    // A rendering of the picture arrived.
    void onUpdateBg();

private:
    // The picture's size inside the border of the current screen.
    QSize pictureSize(const QRectF &content) const;

    ComponentBackground *mBackground;
    ItemContainerPainterHelper *mPainter;
    QString mPictureKey;
    bool mPictureReadable = false;
};
