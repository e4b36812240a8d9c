#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

#include <QPixmap>
#include <QSize>
#include <QStringList>

#include <memory>

class DataCompCarousel;
class ImageLoader;

// The layout-designer item of the carousel component: the album's first photo over the
// background colour, as high as the ratio or the fixed height of the current screen asks.
class SITELUNE_EXPORT ItemCompCarousel : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompCarousel(QGraphicsItem *parent = nullptr);
    ~ItemCompCarousel() override;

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
    // Decoded on the loader's thread; the picture arrives through onImageLoaded.
    void loadPicture(const QSize &size);

    std::unique_ptr<ImageLoader> mLoader;
    bool mLoading = false;
    QStringList mFileNames;
    QString mFolder;
    QPixmap mPicture;
    QSize mAskedSize;
    bool mSizeDirty = true;
};
