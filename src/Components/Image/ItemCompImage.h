#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

class ComponentBackground;
class DataCompImage;
class ItemContainerPainterHelper;

// The layout-designer item of the image component: the picture inside its border, corners
// rounded, at the size the published page gives it (its own size, narrowed to the content's
// width with its ratio kept), once, at the content's top left. The framed picture is rendered
// in a thread of its own and drawn from the rendering; a change of the picture, its border or
// the screen renders it again.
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

    // The framed picture's box in the content rectangle, as the published page places it.
    QRectF pictureRect(const QRectF &content) const;

private:
    // The sides of the border on the current screen: top, right, bottom, left.
    QVector<int> borderWidths() const;
    // What the rendering shows besides its size: the picture and the border on the screen.
    QString renderedLook() const;

    ComponentBackground *mBackground;
    ItemContainerPainterHelper *mPainter;
    QString mPictureKey;
    bool mPictureReadable = false;
    QSize mPictureSize;
    QString mRenderedLook;
};
