/*
 * Implements one tile of an icon grid, which turns mouse events into selection, editing, removal
 * and drags, and leaves its drawing to the viewport's delegate. The tile reaches viewport and view
 * through its parent widget, so the code tests for null before using them. A press stores the
 * position and selects the tile; a later move beyond the drag distance calls startDrag(), which
 * blocks until the drop and then has the viewport clear the drag.
 */
#include "MoveableIconItem.h"

#include "MoveableIconView.h"
#include "MoveableIconViewDelegate.h"
#include "MoveableIconViewport.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

// The key is the tile's address as decimal text: unique among living tiles, but an address can be
// used again once a tile is deleted.
MoveableIconItem::MoveableIconItem(QWidget *parent)
    : QWidget(parent)
    , mKey(QString::number(reinterpret_cast<quintptr>(this)))
{
    // Without tracking, moves would arrive only while a button is held, and hovering over the
    // trash button would go unnoticed.
    setMouseTracking(true);
}

// The delegate's label takes precedence, so the result can differ from the text given to
// setText().
QString MoveableIconItem::text() const
{
    const MoveableIconViewport *viewport = parentViewport();
    if (viewport && viewport->viewDelegate())
        return viewport->viewDelegate()->label(this, LabelMain);
    return mText;
}

void MoveableIconItem::setText(const QString &text)
{
    mText = text;
    setToolTip(text);
    update();
}

void MoveableIconItem::setIconSource(const QString &source)
{
    mIconSource = source;
    update();
}

void MoveableIconItem::setSelected(bool selected)
{
    // Leaving early on an unchanged state keeps selectionChanged() from being emitted for nothing.
    if (mSelected == selected)
        return;
    mSelected = selected;
    update();
    if (MoveableIconView *view = parentView())
        emit view->selectionChanged();
}

void MoveableIconItem::setDragged(bool dragged)
{
    if (mDragged == dragged)
        return;
    mDragged = dragged;
    // The repaint blanks the tile, as paintEvent() draws nothing while it is dragged.
    update();
}

void MoveableIconItem::setOvered(bool overed)
{
    if (mOvered == overed)
        return;
    mOvered = overed;
    if (MoveableIconViewport *viewport = parentViewport()) {
        const bool pointing = mOvered && !viewport->readOnly();
        // The cursor is set on the viewport; a tile without a cursor of its own inherits it.
        viewport->setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    update();
}

bool MoveableIconItem::hitTrashButton(const QPoint &point) const
{
    return mOvered && rectTrashButton().contains(point);
}

void MoveableIconItem::editItem()
{
    if (!hasOption(MoveableIconViewport::ItemEditable))
        return;
    if (MoveableIconView *view = parentView())
        emit view->requestEditMoveableItem(mKey);
}

MoveableIconViewport *MoveableIconItem::parentViewport() const
{
    return qobject_cast<MoveableIconViewport *>(parentWidget());
}

MoveableIconView *MoveableIconItem::parentView() const
{
    const MoveableIconViewport *viewport = parentViewport();
    return viewport ? viewport->parentView() : nullptr;
}

int MoveableIconItem::viewMargin() const
{
    const MoveableIconView *view = parentView();
    return view ? view->margin() : 5;
}

bool MoveableIconItem::hasOption(int option) const
{
    const MoveableIconViewport *viewport = parentViewport();
    // When options are joined with |, one of them being set is enough.
    return viewport && (int(viewport->moveableItemOptions()) & option);
}

QRect MoveableIconItem::rectContent() const
{
    const int m = viewMargin();
    return rect().adjusted(m, m, -m, -m);
}

// A 100x100 tile with a margin of 5 has its content at (5, 5), 90x90, and its image at (8, 8),
// 84x84.
QRect MoveableIconItem::rectImage() const
{
    return rectContent().adjusted(3, 3, -3, -3);
}

QRect MoveableIconItem::rectTrashButton() const
{
    const QRect content = rectContent();
    QRect button(0, 0, 16, 16);
    // On that 100x100 tile the content's top right corner is (94, 5), so the button covers x 76 to
    // 91 and y 8 to 23.
    button.moveTopRight(content.topRight() + QPoint(-3, 3));
    return button;
}

QRect MoveableIconItem::rectEditButton() const
{
    return QRect();
}

// The strip lies at the top of a tile without an image and at the bottom of one with an image.
// Both corner points belong to a QRect, so it is 31 pixels high.
QRect MoveableIconItem::rectInformation() const
{
    const QRect content = rectContent();
    if (!hasImage())
        return QRect(content.topLeft(), QPoint(content.right(), content.top() + 30));
    return QRect(QPoint(content.left(), content.bottom() - 30), content.bottomRight());
}

void MoveableIconItem::mousePressEvent(QMouseEvent *event)
{
    MoveableIconViewport *viewport = parentViewport();
    if (!viewport || viewport->readOnly() || !(event->buttons() & Qt::LeftButton))
        return;
    // Buttons are tested before the selection code, so pressing one leaves the selection unchanged
    // here.
    if (hasOption(MoveableIconViewport::ItemRemovable) && rectTrashButton().contains(event->pos())) {
        if (MoveableIconView *view = parentView())
            view->removeItem(mKey);
        return;
    }
    if (hasOption(MoveableIconViewport::ItemEditable) && rectEditButton().contains(event->pos())) {
        editItem();
        return;
    }
    // mouseMoveEvent() measures the drag distance from this point.
    mPressPosition = event->pos();
    viewport->unselectAll();
    setSelected(true);
    // The count is emitted after setSelected(), so that this tile is included.
    if (MoveableIconView *view = parentView())
        emit view->selectionChanged(viewport->selectedKeys().size());
    emit viewport->selectionChanged();
}

void MoveableIconItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A double click on the trash button must not open the editor as well.
    if (hasOption(MoveableIconViewport::ItemRemovable) && rectTrashButton().contains(event->pos()))
        return;
    editItem();
}

void MoveableIconItem::mouseMoveEvent(QMouseEvent *event)
{
    const MoveableIconViewport *viewport = parentViewport();
    if (!viewport || viewport->readOnly())
        return;
    if (hasOption(MoveableIconViewport::ItemRemovable)) {
        const bool over = rectTrashButton().contains(event->pos());
        // Repaints only when the pointer enters or leaves the button, not on every move.
        if (over != mTrashOvered) {
            mTrashOvered = over;
            update();
        }
    }
    if (hasOption(MoveableIconViewport::ItemEditable)) {
        const bool over = rectEditButton().contains(event->pos());
        if (over != mEditOvered) {
            mEditOvered = over;
            update();
        }
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Horizontal and vertical distances are added: 6 right and 3 down count as 9, which is not yet
    // a drag when the distance is 10.
    if ((event->pos() - mPressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!hasOption(MoveableIconViewport::ItemMoveInside | MoveableIconViewport::ItemDragOut))
        return;
    if (!mSelected)
        return;
    startDrag(event->pos());
}

QPixmap MoveableIconItem::dragPixmap() const
{
    QPixmap pixmap(size());
    pixmap.fill(Qt::white);
    const MoveableIconViewport *viewport = parentViewport();
    const MoveableIconView *view = parentView();
    if (hasImage() && viewport && view) {
        // This finds a thumbnail only if it was cached with the source as its key, at twice the
        // image size and in the same shape; otherwise the tile itself is rendered below.
        const ImageAsyncLoadingInfos infos(mIconSource, mIconSource, rectImage().size() * 2,
                                           view->renderImageAsSquare());
        if (const QPixmap *thumbnail = viewport->mCache.object(infos.hash())) {
            const QPixmap scaled = thumbnail->scaled(size(), Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation);
            QPainter painter(&pixmap);
            QRect target(QPoint(0, 0), scaled.size());
            target.moveCenter(pixmap.rect().center());
            painter.drawPixmap(target, scaled);
            return pixmap;
        }
    }
    // Rendered by the caller before the tile is marked dragged, so it shows the tile's face.
    const_cast<MoveableIconItem *>(this)->render(&pixmap, QPoint(),
                                                 QRegion(),
                                                 QWidget::DrawWindowBackground
                                                     | QWidget::DrawChildren);
    return pixmap;
}

void MoveableIconItem::startDrag(const QPoint &position)
{
    // exec() runs an event loop in which the viewport can be destroyed; the guarded pointer then
    // becomes null.
    const QPointer<MoveableIconViewport> viewport = parentViewport();
    MoveableIconView *view = parentView();
    if (!viewport || !view)
        return;
    const QPixmap image = dragPixmap();
    setDragged(true);

    // The view is the parent because the tile may not outlive the drag. Qt deletes the drag object
    // itself when the operation is over.
    auto *drag = new QDrag(view);
    drag->setPixmap(image);
    QPoint hotSpot = position;
    // A fast move can pass the tile's edge before the drag starts; beyond the right or bottom
    // edge, the pixmap is held by its centre.
    if (hotSpot.x() > image.width() || hotSpot.y() > image.height())
        hotSpot = image.rect().center();
    drag->setHotSpot(hotSpot);
    auto *mime = new QMimeData;
    // The drag carries only the tile's key, under the viewport's own format. The drag object takes
    // ownership of the mime data.
    mime->setData(viewport->mimeTypeSl(), mKey.toUtf8());
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    // The drop may have deleted this tile: only the viewport is touched from here on.
    if (viewport)
        viewport->clearDrag();
}

void MoveableIconItem::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    setOvered(true);
}

void MoveableIconItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mOvered = false;
    if (MoveableIconViewport *viewport = parentViewport())
        viewport->setCursor(Qt::ArrowCursor);
    update();
}

void MoveableIconItem::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const MoveableIconViewport *viewport = parentViewport();
    // A tile that is disabled, dragged or without a delegate draws nothing of its own.
    if (!isEnabled() || mDragged || !viewport || !viewport->viewDelegate())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    viewport->viewDelegate()->paint(&painter, this, rect());
}
