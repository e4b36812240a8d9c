#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

#include <QImage>

class DataCompImage;

// The layout-designer item of the image component: the picture scaled into the content
// rectangle, as high as the picture's ratio asks for the item's width.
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

private:
    QImage mPicture;
    QString mPictureKey;
};
