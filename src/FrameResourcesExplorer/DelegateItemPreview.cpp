/*
 * Paints resource thumbnails with a caption band, loading the images asynchronously. paint() looks
 * in the cache and, on a miss, only sends a request to the loader; onImageLoaded() then stores the
 * result and emits requestRepaintItem(), and the repaint that follows finds the pixmap. Requests
 * and cache entries share the hash of key and size, so both have to use RequestSide.
 */
#include "DelegateItemPreview.h"

#include "ImageIconViewThread.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QPainter>

using ResourcesExplorer::ImageAsyncLoadingInfos;
using ResourcesExplorer::ImageIconViewThread;

namespace {

const int CaptionHeight = 25;
const int Margin = 3;

QColor withAlpha(Qt::GlobalColor color, qreal alpha)
{
    QColor result(color);
    result.setAlphaF(alpha);
    return result;
}

} // namespace

DelegateItemPreview::DelegateItemPreview(QObject *parent, QAbstractItemView *view)
    : QStyledItemDelegate(parent)
    , mLoader(new ImageIconViewThread(this))
    , mCache(100)
    , mView(view)
{
    connect(mLoader, &ImageIconViewThread::imageLoaded, this, &DelegateItemPreview::onImageLoaded);
}

void DelegateItemPreview::setFolder(const QString &folder)
{
    // The cache key does not include the folder, so a file of the same name would otherwise show
    // the previous folder's thumbnail.
    mCache.clear();
    mLoader->setFolderImages(folder);
    mFolder = folder;
}

void DelegateItemPreview::setCacheMaxCost(int cost)
{
    mCache.setMaxCost(cost);
}

bool DelegateItemPreview::isCached(const QString &key) const
{
    // Has to build the same request as paint(), or the hashes would not match.
    return mCache.contains(ImageAsyncLoadingInfos(key, {RequestSide, RequestSide}).hash());
}

void DelegateItemPreview::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString key = index.data().toString();
    const QRect rect = mView ? mView->visualRect(index) : option.rect;
    const ImageAsyncLoadingInfos request(key, {RequestSide, RequestSide});
    // The cache keeps ownership of the pixmap, so the pointer is used at once and never stored.
    if (const QPixmap *pixmap = mCache.object(request.hash())) {
        drawItem(painter, rect, option, key, *pixmap);
        return;
    }
    // Painted once the thumbnail arrives.
    mLoader->requestImage(request);
}

QSize DelegateItemPreview::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    return mView ? mView->iconSize() : QSize(128, 128);
}

void DelegateItemPreview::onImageLoaded(const ImageAsyncLoadingInfos &infos, const QPixmap &pixmap)
{
    QPixmap shown = pixmap;
    if (shown.isNull())
        shown = QFileIconProvider().icon(QFileInfo(mFolder + infos.key)).pixmap(infos.size, QIcon::Normal, QIcon::Off);
    // The cache takes ownership. Each entry costs 1, so the maximum cost is a number of
    // thumbnails, 100 by default.
    mCache.insert(infos.hash(), new QPixmap(shown), 1);
    emit requestRepaintItem();
}

void DelegateItemPreview::drawItem(QPainter *painter, const QRect &rect, const QStyleOptionViewItem &option,
                                   const QString &text, const QPixmap &pixmap) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QColor background = selected ? withAlpha(Qt::blue, 0.1) : withAlpha(Qt::lightGray, 0.2);
    const QColor tint = selected ? withAlpha(Qt::blue, 0.2) : QColor(Qt::transparent);
    const QColor captionText = selected ? QColor(Qt::white) : QColor(Qt::black);
    const QColor captionBackground = selected ? QColor(Qt::blue) : QColor(Qt::white);

    painter->save();
    painter->fillRect(rect, background);
    // QRect::bottom() is the last row inside, hence the + 1: for a 128 by 128 item at the origin
    // the band covers rows 103 to 127, leaving an image area of 122 by 97 inside the margins.
    const QRect band(rect.left(), rect.bottom() - CaptionHeight + 1, rect.width(), CaptionHeight);
    const QRect imageArea = QRect(rect.topLeft(), QPoint(rect.right(), band.top() - 1))
                                .adjusted(Margin, Margin, -Margin, -Margin);
    // An item less than 32 pixels high has no room for an image above the band and gets only its
    // caption.
    if (!pixmap.isNull() && imageArea.isValid()) {
        // Keeps the proportions: in a 122 by 97 area a 200 by 100 pixmap becomes 122 by 61,
        // centred.
        QRect target(QPoint(), pixmap.size().scaled(imageArea.size(), Qt::KeepAspectRatio));
        target.moveCenter(imageArea.center());
        painter->drawPixmap(target, pixmap);
        painter->setCompositionMode(QPainter::CompositionMode_Overlay);
        painter->fillRect(target, tint);
    }
    const QRect caption = band.adjusted(Margin, Margin, -Margin, -Margin);
    const QString elided = option.fontMetrics.elidedText(text, Qt::ElideRight, caption.width());
    // Ends the overlay mode used for the tint, which would otherwise blend the caption and frame
    // with what lies below.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->fillRect(caption, captionBackground);
    painter->setPen(captionText);
    painter->drawText(caption, Qt::AlignCenter, elided);
    painter->setPen(withAlpha(Qt::lightGray, 0.6));
    // drawRect() with a one-pixel pen reaches one pixel beyond the rectangle's width and height,
    // so the frame is shrunk to stay inside the item.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
