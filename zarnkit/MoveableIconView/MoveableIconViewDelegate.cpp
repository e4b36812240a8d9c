/*
 * Paints a tile in layers: background and frame, then picture or text, then the subclass content,
 * the tint and finally the trash button. Thumbnails come from the viewport's cache. On a miss the
 * delegate asks the loading thread and paints without a picture; when the image arrives, the
 * viewport caches it and repaints the tiles that use it.
 */
#include "MoveableIconViewDelegate.h"

#include "ImageIconViewThread.h"
#include "MoveableIconView.h"
#include "MoveableIconViewport.h"
#include "zarncommon/Files/FileUtils.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>

MoveableIconViewDelegate::MoveableIconViewDelegate(QObject *parent)
    : QObject(parent)
{
}

void MoveableIconViewDelegate::setRenderImageAsSquare(bool square)
{
    mRenderImageAsSquare = square;
}

QString MoveableIconViewDelegate::label(const MoveableIconItem *item,
                                        MoveableIconItem::TypeLabel type) const
{
    Q_UNUSED(type)
    return item->mText;
}

// Empty hook for subclasses, called after the picture and before the tint, so the tint and the
// trash button can cover what it draws.
void MoveableIconViewDelegate::paintContentZone(QPainter *painter, MoveableIconItem *item,
                                                const QRect &rect)
{
    Q_UNUSED(painter)
    Q_UNUSED(item)
    Q_UNUSED(rect)
}

// Returns the area covered, which paint() then tints. In square mode the pixmap is stretched to
// the size of the tile's image rectangle. Otherwise it keeps its proportions inside the frame less
// one pixel per side: 200x100 in a 100x100 frame becomes 98x49, centred.
QRect MoveableIconViewDelegate::drawPixmap(QPainter *painter, const QPixmap &pixmap,
                                           const MoveableIconItem *item, const QRect &frame) const
{
    QRect target;
    if (mRenderImageAsSquare) {
        target = item->rectImage();
        target.moveCenter(frame.center());
    } else {
        const QRect inner = frame.adjusted(1, 1, -1, -1);
        target = QRect(QPoint(0, 0), pixmap.size().scaled(inner.size(), Qt::KeepAspectRatio));
        target.moveCenter(inner.center());
    }
    painter->drawPixmap(target, pixmap);
    return target;
}

void MoveableIconViewDelegate::paint(QPainter *painter, MoveableIconItem *item, const QRect &rect)
{
    MoveableIconViewport *viewport = item->parentViewport();
    if (!viewport)
        return;
    const QColor frameColor(QStringLiteral("#d3d8db"));
    QColor background(QStringLiteral("#eff1f2"));
    if (item->isSelected())
        background = background.darker(105);

    // The 5 pixel inset on each side keeps the frames of touching tiles 10 pixels apart.
    const QRect frame = rect.adjusted(5, 5, -5, -5);
    painter->fillRect(frame, background);
    painter->save();
    painter->setPen(QPen(frameColor, 0));
    painter->setBrush(Qt::NoBrush);
    // QPainter draws an outline one pixel beyond the rectangle's width and height, so it is shrunk
    // by one to stay within the filled frame.
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    painter->restore();

    // The tint covers the whole frame unless a pixmap is drawn, in which case it covers the pixmap
    // only.
    QRect overlay = frame;
    // Twice the image rectangle: 40x40 asks for 80x80, which drawPixmap() then scales to its
    // target.
    const QSize iconSize = item->rectImage().size() * 2;
    if (!item->hasImage()) {
        if (item->hasIcon()) {
            const QPixmap icon = FileUtils::iconFromFilename(item->text())
                                     .pixmap(iconSize, QIcon::Normal, QIcon::Off);
            overlay = drawPixmap(painter, icon, item, frame);
        } else {
            painter->save();
            painter->setPen(Qt::black);
            painter->drawText(item->rectContent(), Qt::AlignCenter | Qt::TextWordWrap, item->text());
            painter->restore();
        }
    } else {
        const QString root = viewport->mThread ? viewport->mThread->rootPathImages() : QString();
        const QString path = root + item->iconSource();
        if (QFileInfo::exists(path)) {
            // The icon source serves as identifier because onImageLoaded() finds the waiting tiles
            // by it. The hash has to match the one the image is stored under.
            const ImageAsyncLoadingInfos infos(item->iconSource(), item->iconSource(), iconSize,
                                               mRenderImageAsSquare);
            // The cache owns the thumbnail and may evict it on a later insertion, so the pointer
            // is for this paint only.
            const QPixmap *thumbnail = viewport->mCache.object(infos.hash());
            if (thumbnail)
                overlay = drawPixmap(painter, *thumbnail, item, frame);
            else if (viewport->mThread)
                viewport->mThread->requestImage(infos);
        } else {
            const QPixmap icon = FileUtils::iconFromFilename(item->iconSource())
                                     .pixmap(iconSize, QIcon::Normal, QIcon::Off);
            overlay = drawPixmap(painter, icon, item, frame);
        }
    }

    paintContentZone(painter, item, item->rectContent());

    // Filling with transparent changes nothing, so tiles neither hovered nor selected keep their
    // colours.
    QColor tint(Qt::transparent);
    if (item->isOvered() || item->isSelected()) {
        tint = QColor(Qt::blue);
        tint.setAlphaF(0.1);
    }
    painter->fillRect(overlay, tint);

    const MoveableIconView *view = item->parentView();
    const bool readOnly = viewport->readOnly() || (view && view->readOnly());
    if (viewport->moveableItemOptions().testFlag(MoveableIconViewport::ItemRemovable) && !readOnly
        && (item->isOvered() || item->isSelected()))
        paintTrashButton(painter, item);
}

void MoveableIconViewDelegate::paintTrashButton(QPainter *painter, MoveableIconItem *item)
{
    const MoveableIconViewport *viewport = item->parentViewport();
    const QRect button = item->rectTrashButton();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QColor circle(Qt::white);
    // Hovering the button itself makes the circle more opaque and selects the fully black icon,
    // index 1, over the half-transparent one.
    circle.setAlphaF(item->mTrashOvered ? 0.8 : 0.5);
    painter->setPen(Qt::NoPen);
    painter->setBrush(circle);
    painter->drawEllipse(button);
    const QPixmap &icon = viewport->mTrashIcons[item->mTrashOvered ? 1 : 0];
    QRect iconRect(0, 0, 10, 10);
    iconRect.moveCenter(button.center());
    painter->drawPixmap(iconRect, icon);
    painter->restore();
}
