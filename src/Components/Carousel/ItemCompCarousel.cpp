/*
 * Shows a carousel in the layout as one still photo over its background colour. refreshContent
 * reads the folder and file names of the gallery, layoutChildren works out the size and requests
 * the photo, and the loader's signal brings it back for paintContent to draw. mAskedSize and
 * mSizeDirty avoid decoding again when a layout pass changes nothing, while mLoading tells an
 * awaited result from a dropped one.
 */
#include "ItemCompCarousel.h"

#include "DataCompCarousel.h"
#include "InspectorCompCarousel.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/common/BasicControls/ImagePicker/ImageLoader.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QPainter>

ItemCompCarousel::ItemCompCarousel(QGraphicsItem *parent)
    : ItemComponent(parent)
    , mLoader(std::make_unique<ImageLoader>())
{
    // The loader delivers a QImage and the conversion to QPixmap happens here, since pixmaps
    // belong to the GUI thread.
    connect(mLoader.get(), &ImageLoader::imageLoaded, this, [this](const QImage &image) {
        // A request that the content has since dropped brings nothing.
        if (!mLoading)
            return;
        mLoading = false;
        onImageLoaded(QPixmap::fromImage(image));
    });
}

ItemCompCarousel::~ItemCompCarousel() = default;

DataComponent *ItemCompCarousel::newData() const
{
    return new DataCompCarousel;
}

InspectorComponent *ItemCompCarousel::newInspector() const
{
    return new InspectorCompCarousel;
}

DataCompCarousel *ItemCompCarousel::carouselData() const
{
    return dataAs<DataCompCarousel>();
}

bool ItemCompCarousel::needsPlaceholder() const
{
    // Depends on the file names, not on the pixmap, so an item whose photo is still being decoded
    // is not a placeholder.
    return mFileNames.isEmpty();
}

double ItemCompCarousel::pictureHeight(double contentWidth) const
{
    const DataCompCarousel *data = carouselData();
    if (!data)
        return 0;
    if (data->ratioMode()) {
        const QSize ratio = data->usableRatio();
        // The result is cut to a whole number: at 16/9 a width of 800 gives 450, and 500 gives 281
        // from 281.25.
        return int(contentWidth * ratio.height() / ratio.width());
    }
    return data->fixedHeight()->value(screenOrCurrent(-1), 0);
}

double ItemCompCarousel::defaultHeight() const
{
    const DataCompCarousel *data = carouselData();
    if (!data || needsPlaceholder())
        return 100;
    // Entries 0 and 2 add to the height, 1 and 3 narrow the photo. With a width of 820, margins of
    // 10 and a 16/9 ratio, the room is 800 and the height 10 + 10 + 450 = 470.
    const QVector<int> margin = data->externalMargin()->values(screenOrCurrent(-1));
    const double room = width() - margin.value(1) - margin.value(3);
    return margin.value(0) + margin.value(2) + pictureHeight(qMax(0.0, room));
}

void ItemCompCarousel::layoutChildren()
{
    ItemComponent::layoutChildren();
    if (needsPlaceholder())
        return;
    // Must come before contentRect is read, because the requested photo size is taken from that
    // rectangle.
    updateSize();
    const QRectF r = contentRect();
    const QSize wanted(qRound(r.width()), int(pictureHeight(r.width())));
    // The dirty flag forces a reload at an unchanged size, needed when the files or the display
    // mode may have changed.
    if (wanted != mAskedSize || mSizeDirty) {
        mSizeDirty = false;
        mAskedSize = wanted;
        loadPicture(wanted);
    }
    updateLayoutUpwards();
}

// The first photo decoded at the item's size, cropped to cover it in cover mode.
void ItemCompCarousel::loadPicture(const QSize &size)
{
    const DataCompCarousel *data = carouselData();
    if (!data || mFileNames.isEmpty() || size.width() <= 0 || size.height() <= 0) {
        // Clearing the flag first makes a late result be ignored; the empty pixmap then removes
        // the previous photo.
        mLoading = false;
        onImageLoaded(QPixmap());
        return;
    }
    mLoading = mLoader->load(mFolder + mFileNames.first(), size, data->coverMode() == DataCompCarousel::Cover);
}

void ItemCompCarousel::onImageLoaded(QPixmap img)
{
    mPicture = img;
    update();
}

void ItemCompCarousel::refreshContent()
{
    ItemComponent::refreshContent();
    const DataCompCarousel *data = carouselData();
    Project *project = Project::instance();
    mFolder = data ? GalleryTools::galleryFolderOfRef(project, data->gallery()) : QString();
    GalleryObject album;
    // Cleared before loading, so a missing folder or a failed load ends in the placeholder state.
    // The folder is empty when there is no record, which keeps data from being dereferenced below.
    mFileNames.clear();
    if (!mFolder.isEmpty() && album.load(data->gallery()->key(), project))
        mFileNames = album.imageFileNames();
    if (!needsPlaceholder()) {
        mSizeDirty = true;
        layoutChildren();
    } else {
        // Drops a pending request, so a photo from the earlier content cannot arrive later.
        mLoading = false;
        updateSize();
    }
    update();
}

void ItemCompCarousel::paintContent(QPainter *painter, const QString &text)
{
    const DataCompCarousel *data = carouselData();
    const QRectF r = contentRect();
    if (!data || needsPlaceholder() || !r.isValid()) {
        ItemComponent::paintContent(painter, text);
        return;
    }
    painter->save();
    painter->fillRect(r, data->backgroundColor());
    if (!mPicture.isNull()) {
        QRect target = mPicture.rect();
        target.moveCenter(r.center().toPoint() - QPoint(1, 1));
        // Keeps a photo larger than the content area inside it; where the photo is smaller, the
        // background colour stays visible around it.
        painter->setClipRect(r);
        painter->drawPixmap(target, mPicture);
    }
    painter->restore();
}

void ItemCompCarousel::copyComponent()
{
    ItemComponent::copyComponent();
    DataCompCarousel *data = carouselData();
    QString error;
    // The warning needs both a failed duplication and an error text.
    if (data && !GalleryTools::duplicateGallery(Project::instance(), data->gallery(), &error) && !error.isEmpty())
        MessageBoxZarn::warning(layoutEditor(), QString(), GalleryTools::duplicateFailureText(error), MessageBoxZarn::Ok);
}

void ItemCompCarousel::onDoubleClicked()
{
    editCarousel();
}

void ItemCompCarousel::editCarousel()
{
    // Opens the dialog through the inspector, so nothing happens unless the current one is a
    // carousel inspector.
    if (auto *inspector = qobject_cast<InspectorCompCarousel *>(inspectorComponent()))
        inspector->editImages();
}
