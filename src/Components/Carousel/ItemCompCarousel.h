#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

#include <QPixmap>
#include <QSize>
#include <QStringList>

class DataCompCarousel;

// The layout-designer item of the carousel component: the album's first photo over the
// background colour, as high as the ratio or the fixed height of the current screen asks.
class SITELUNE_EXPORT ItemCompCarousel : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompCarousel(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    bool needsPlaceholder() const override;
    void copyComponent() override;
    void refreshContent() override;
    void paintContent(QPainter *painter, const QString &text) override;
    void onDoubleClicked() override;

    DataCompCarousel *carouselData() const;
    // The picture height for the content width, after the ratio or the fixed height.
    double pictureHeight(double contentWidth) const;
    QPixmap picture() const { return mPicture; }

public slots:
    void onImageLoaded(QPixmap img);
    void editCarousel();

private:
    void loadPicture(const QSize &size);

    QStringList mFileNames;
    QString mFolder;
    QPixmap mPicture;
    QSize mAskedSize;
    bool mSizeDirty = true;
};
