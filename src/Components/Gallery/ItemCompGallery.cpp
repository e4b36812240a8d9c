/*
 * Draws an album in the page designer as a grid of square thumbnails. refreshContent reads the
 * file names from the album and hands its folder to the loader, then the item is laid out again.
 * Painting looks each picture up in the cache and requests those not there; onImageLoaded stores
 * the result and triggers a repaint, which then finds it. Cell size, row count and height are
 * computed from the same column count and spacing that painting uses, so these calculations must
 * stay in step.
 */
#include "ItemCompGallery.h"

#include "DataCompGallery.h"
#include "InspectorCompGallery.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FrameResourcesExplorer/ImageIconViewThread.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QPainter>

#include <cmath>

using ResourcesExplorer::ImageAsyncLoadingInfos;
using ResourcesExplorer::ImageIconViewThread;

ItemCompGallery::ItemCompGallery(QGraphicsItem *parent)
    : ItemComponent(parent)
    , mLoader(new ImageIconViewThread(this))
    , mCache(100)
{
    connect(mLoader.data(), &ImageIconViewThread::imageLoaded, this, &ItemCompGallery::onImageLoaded);
    connect(this, &ItemComponent::backgroundChanged, this, &ItemCompGallery::onBackgroundChanged);
}

ItemCompGallery::~ItemCompGallery()
{
    // The loader is stopped and waited for here, while the cache and the other members still
    // exist. The pointer is guarded because the loader may already have been deleted.
    if (mLoader)
        mLoader->stopAndWait();
}

DataComponent *ItemCompGallery::newData() const
{
    return new DataCompGallery;
}

InspectorComponent *ItemCompGallery::newInspector() const
{
    return new InspectorCompGallery;
}

DataCompGallery *ItemCompGallery::galleryData() const
{
    return dataAs<DataCompGallery>();
}

bool ItemCompGallery::needsPlaceholder() const
{
    return mFileNames.isEmpty();
}

QString ItemCompGallery::imageFileName(int index) const
{
    return mFileNames.value(index);
}

double ItemCompGallery::cellSize() const
{
    const DataCompGallery *data = galleryData();
    if (!data)
        return 0;
    const int screen = screenOrCurrent(-1);
    const int columns = data->columnCount(screen);
    // The gaps lie between the columns only, so there is one fewer than the columns. With a
    // content width of 620, 3 columns and a spacing of 10, a cell is (620 - 20) / 3 = 200 wide.
    return (contentRect().width() - (columns - 1) * data->spacing(screen)) / double(columns);
}

int ItemCompGallery::rowCount() const
{
    const DataCompGallery *data = galleryData();
    if (!data)
        return 0;
    const int columns = data->columnCount(screenOrCurrent(-1));
    // Integer division rounded up, so a partly filled last row counts: 7 photos in 3 columns give
    // (7 + 2) / 3 = 3 rows, and no photos give 0.
    return (mFileNames.size() + columns - 1) / columns;
}

double ItemCompGallery::defaultHeight() const
{
    const DataCompGallery *data = galleryData();
    // Without photos the height follows a 16:9 shape, 180 for a width of 320, or is 100 while the
    // item has no width yet.
    if (!data || needsPlaceholder())
        return width() > 0 ? width() * 9 / 16 : 100;
    const int screen = screenOrCurrent(-1);
    const QVector<int> margin = data->externalMargin()->values(screen);
    const int rows = rowCount();
    // Three rows of 200 with a spacing of 10 and margins of 5 above and below give 600 + 10 + 20 =
    // 630.
    return cellSize() * rows + margin.value(0) + margin.value(2) + (rows - 1) * data->spacing(screen);
}

void ItemCompGallery::layoutChildren()
{
    ItemComponent::layoutChildren();
    updateSize();
    updateLayoutUpwards();
}

void ItemCompGallery::refreshContent()
{
    ItemComponent::refreshContent();
    const DataCompGallery *data = galleryData();
    Project *project = Project::instance();
    const QString folder = data ? GalleryTools::galleryFolderOfRef(project, data->gallery()) : QString();
    GalleryObject album;
    // Cleared before loading, so an album that is missing or fails to load leaves the list empty
    // and the placeholder is shown.
    mFileNames.clear();
    if (!folder.isEmpty() && album.load(data->gallery()->key(), project))
        mFileNames = album.imageFileNames();
    if (!needsPlaceholder()) {
        // Requests carry a file name and no folder, so pictures cached from the previous folder
        // could be taken for files of the same name in the new one.
        if (folder != mFolder)
            mCache.clear();
        // Each picture is inserted at cost 1, so the limit is a number of pictures: one per file
        // of the album, and at least 1.
        mCache.setMaxCost(qMax(1, mFileNames.size()));
        if (mLoader)
            mLoader->setFolderImages(folder);
        mFolder = folder;
    }
    // The default height depends on the number of files, so the layout has to follow the new list.
    layoutChildren();
    update();
}

void ItemCompGallery::paintContent(QPainter *painter, const QString &text)
{
    const DataCompGallery *data = galleryData();
    const QRectF r = contentRect();
    if (!data || needsPlaceholder() || !r.isValid()) {
        ItemComponent::paintContent(painter, text);
        return;
    }
    const int screen = screenOrCurrent(-1);
    const QVector<int> margin = data->externalMargin()->values(screen);
    const int columns = data->columnCount(screen);
    const int spacing = data->spacing(screen);
    const double cell = cellSize();
    // Pictures are requested in whole pixels but drawn into the exact cell: a cell of 200.4 asks
    // for 200 and stretches the result slightly, so rounding errors do not add up along the row.
    const int side = qRound(cell);
    int index = 0;
    double y = margin.value(0);
    for (int row = 0; row < rowCount(); ++row) {
        double x = margin.value(3);
        for (int column = 0; column < columns; ++column, ++index) {
            const QString name = imageFileName(index);
            if (!name.isEmpty() && side > 0) {
                const ImageAsyncLoadingInfos request(name, QSize(side, side), true);
                const QPixmap *cached = mCache.object(request.hash());
                // A cached null picture leaves its cell blank and is not requested again; only a
                // missing entry goes to the loader.
                if (cached && !cached->isNull())
                    painter->drawPixmap(QRectF(x, y, cell, cell), *cached, QRectF(cached->rect()));
                else if (!cached && mLoader)
                    mLoader->requestImage(request);
            }
            x += cell + spacing;
        }
        y += cell + spacing;
    }
}

void ItemCompGallery::onImageLoaded(const ImageAsyncLoadingInfos &infos, const QPixmap &img)
{
    // A null picture is kept too, so that a file that is no image is not asked for again.
    mCache.insert(infos.hash(), new QPixmap(img), 1);
    updatePainting();
}

void ItemCompGallery::onBackgroundChanged()
{
    update();
}

void ItemCompGallery::copyComponent()
{
    ItemComponent::copyComponent();
    DataCompGallery *data = galleryData();
    QString error;
    // A failure is reported only when it comes with an error text; otherwise it passes silently.
    if (data && !GalleryTools::duplicateGallery(Project::instance(), data->gallery(), &error) && !error.isEmpty())
        MessageBoxZarn::warning(layoutEditor(), QString(), GalleryTools::duplicateFailureText(error), MessageBoxZarn::Ok);
}

void ItemCompGallery::onDoubleClicked()
{
    editGallery();
}

void ItemCompGallery::editGallery()
{
    // Editing goes through the inspector, so the dialog and the refresh after it are shared with
    // the inspector's button. Nothing happens if the current inspector is of another type.
    if (auto *inspector = qobject_cast<InspectorCompGallery *>(inspectorComponent()))
        inspector->editImages();
}
