/*
 * Draws one cell of the photo grid and turns mouse input into selection, removal requests and
 * drags. The viewport is found through the parent widget and supplies the read-only state, the
 * thumbnails and the icons, and its signals carry the requests out. A press selects the item, a
 * long enough move then starts the drag, and the viewport's endDrag() restores the grid
 * afterwards. Painting also drives loading: a thumbnail missing from the cache is requested from
 * the loader.
 */
#include "ImageOrganizeItem.h"

#include "ImageOrganizeViewport.h"
#include "src/FrameResourcesExplorer/ImageIconViewThread.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

using ResourcesExplorer::ImageAsyncLoadingInfos;

namespace {
const int ImageMargin = 10;
const int BandHeight = 30;
} // namespace

ImageOrganizeItem::ImageOrganizeItem()
    : QWidget(nullptr)
{
    // Without tracking, moves arrive only while a button is held, and the delete icon could not
    // react to hovering.
    setMouseTracking(true);
}

ImageOrganizeViewport *ImageOrganizeItem::viewport() const
{
    return qobject_cast<ImageOrganizeViewport *>(parentWidget());
}

// An item without a viewport counts as read-only, so handlers that pass this test can use
// viewport() without a null check.
bool ImageOrganizeItem::readOnly() const
{
    const ImageOrganizeViewport *view = viewport();
    return !view || view->isReadOnly();
}

void ImageOrganizeItem::setKey(const QString &key)
{
    mKey = key;
    update();
}

void ImageOrganizeItem::setSelected(bool selected)
{
    if (mSelected == selected)
        return;
    mSelected = selected;
    update();
}

void ImageOrganizeItem::setDragged(bool dragged)
{
    if (mDragged == dragged)
        return;
    mDragged = dragged;
    update();
}

QRect ImageOrganizeItem::imageRect() const
{
    return rect().adjusted(ImageMargin, ImageMargin, -ImageMargin, -ImageMargin);
}

// In a 200 x 200 cell the image covers 10 to 189 both ways, and the band its last 30 rows, 160 to
// 189. The icon is scaled to 80% of the band, 24 pixels, which leaves a gap of 3: the button spans
// 163 to 186 in both directions. Painting and hit testing share this rectangle, so they cannot
// drift apart.
QRect ImageOrganizeItem::deleteButtonRect() const
{
    const QRect image = imageRect();
    const QRect band(image.left(), image.bottom() - BandHeight + 1, image.width(), BandHeight);
    QSize iconSize(24, 24);
    if (const ImageOrganizeViewport *view = viewport()) {
        const QPixmap icon = view->deleteIcon(false);
        if (!icon.isNull())
            iconSize = icon.size();
    }
    const int side = qRound(band.height() * 0.8);
    iconSize.scale(side, side, Qt::KeepAspectRatio);
    const int gap = (band.height() - iconSize.height()) / 2;
    QRect button(QPoint(0, 0), iconSize);
    button.moveTop(band.top() + gap);
    button.moveRight(band.right() - gap);
    return button;
}

void ImageOrganizeItem::mousePressEvent(QMouseEvent *event)
{
    if (readOnly() || event->button() != Qt::LeftButton)
        return;
    ImageOrganizeViewport *view = viewport();
    // Tested before the selection, so a click on the delete button leaves the selection as it was.
    if (deleteButtonRect().contains(event->pos())) {
        emit view->requestRemoveItem(mKey);
        return;
    }
    mPressPosition = event->pos();
    view->unselectAll();
    setSelected(true);
    emit view->selectionChanged();
}

void ImageOrganizeItem::mouseMoveEvent(QMouseEvent *event)
{
    if (readOnly())
        return;
    const bool onDelete = deleteButtonRect().contains(event->pos());
    if (onDelete != mDeleteHovered) {
        mDeleteHovered = onDelete;
        update();
    }
    if (!(event->buttons() & Qt::LeftButton) || !mSelected)
        return;
    if ((event->pos() - mPressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag();
}

void ImageOrganizeItem::startDrag()
{
    ImageOrganizeViewport *view = viewport();
    // Marked before the drag begins: the flag hides the item and tells the layout and the drop
    // which photo is moving.
    setDragged(true);
    auto *drag = new QDrag(this);
    // The request must equal the one made in paintEvent(), same size and flag included, for its
    // hash to find the cached thumbnail.
    if (const QPixmap *pixmap = view->cachedThumbnail(ImageAsyncLoadingInfos(mKey, imageRect().size(), true))) {
        drag->setPixmap(*pixmap);
        drag->setHotSpot(QPoint(pixmap->width() / 2, pixmap->height() / 2));
    }
    auto *data = new QMimeData;
    // The data is empty because its format alone marks a drag from the grid; the drop finds the
    // photos by their dragged flag.
    data->setData(ImageOrganizeViewport::mimeTypeSl(), QByteArray());
    drag->setMimeData(data);
    // Blocks until the drop or the cancellation, so the dragged flags are still set when
    // dropEvent() reads them.
    drag->exec(Qt::MoveAction);
    // The viewport may have been emptied while the drag ran.
    if (view)
        view->endDrag();
}

void ImageOrganizeItem::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (readOnly()) {
        if (ImageOrganizeViewport *view = viewport())
            view->setCursor(Qt::ArrowCursor);
        return;
    }
    mHovered = true;
    viewport()->setCursor(Qt::PointingHandCursor);
    update();
}

void ImageOrganizeItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mHovered = false;
    mDeleteHovered = false;
    if (ImageOrganizeViewport *view = viewport())
        view->setCursor(Qt::ArrowCursor);
    update();
}

void ImageOrganizeItem::paintEvent(QPaintEvent *)
{
    if (mDragged)
        return;
    ImageOrganizeViewport *view = viewport();
    if (!view)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect image = imageRect();
    const ImageAsyncLoadingInfos request(mKey, image.size(), true);
    if (const QPixmap *pixmap = view->cachedThumbnail(request)) {
        // A null pixmap in the cache draws nothing but is not requested again, which keeps a
        // failed image from being asked for at each repaint.
        if (!pixmap->isNull())
            painter.drawPixmap(image, *pixmap);
    } else if (view->loader()) {
        view->loader()->requestImage(request);
    }
    if (view->isReadOnly())
        return;

    if (mHovered || mSelected) {
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        const QRect band(image.left(), image.bottom() - BandHeight + 1, image.width(), BandHeight);
        painter.fillRect(band, QColor(0, 0, 0, 128));
        QRect textRect = band.adjusted(10, 0, -10, 0);
        // The text gives way to the button: in a 200 pixel cell its right edge moves from 179 to
        // 153.
        if (mHovered)
            textRect.setRight(deleteButtonRect().left() - 10);
        painter.setPen(Qt::white);
        const QString text = painter.fontMetrics().elidedText(mKey, Qt::ElideRight, textRect.width());
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
    } else {
        painter.fillRect(image, QColor(0, 0, 0, 26));
    }
    if (mHovered)
        painter.drawPixmap(deleteButtonRect(), view->deleteIcon(mDeleteHovered));
    if (mSelected) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // A one pixel pen draws one pixel past the rectangle on the right and bottom, so it is
        // shrunk by one to stay on the image.
        painter.drawRect(image.adjusted(0, 0, -1, -1));
    }
}
