#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/MoveableIconView/GridAutoScroll.h"

#include "src/FrameResourcesExplorer/ImageAsyncLoadingInfos.h"

#include <QCache>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ResourcesExplorer {
class ImageIconViewThread;
}
class QMimeData;

namespace BasicControls {

class MoveableIconItem;
class MoveableIconView;

// The content of a MoveableIconView: its tiles in display order, laid out in fixed cells with
// the photo grid's flow, their pictures decoded by a loader thread and cached here.
class SITELUNE_EXPORT MoveableIconViewport : public QWidget
{
    Q_OBJECT
    friend class MoveableIconItem;

public:
    explicit MoveableIconViewport(MoveableIconView *view);

    static QString mimeTypeSl();

    QSize cellSize() const { return mCellSize; }
    void setCellSize(const QSize &size);
    void insertItem(MoveableIconItem *item, int index, bool silent);
    // False when the view declines the removal or no tile has the key.
    bool removeItem(const QString &key);
    void updateLayoutMoveableItems();
    int detectItemIndex(const QPointF &pos) const;
    int dropIndex() const { return mDropIndex; }
    QList<MoveableIconItem *> items() const { return mItems; }
    QList<MoveableIconItem *> selectedItems() const;
    QList<MoveableIconItem *> draggedItems() const;
    void unselectAll();
    void clearDrag();
    MoveableIconView *view() const { return mView; }
    ResourcesExplorer::ImageIconViewThread *loader() const;
    const QPixmap *cachedPicture(const ResourcesExplorer::ImageAsyncLoadingInfos &infos) const;
    QPixmap trashIcon(bool onIt) const { return onIt ? mTrash.second : mTrash.first; }
    QPixmap editIcon(bool onIt) const { return onIt ? mEdit.second : mEdit.first; }

public slots:
    void removeSelectedItems();

signals:
    void modified();
    void selectionChanged();
    void requestRemoveMoveableItem(const QString &key);

protected slots:
    void onAutoScrollEvent();
    void onImageLoaded(const ResourcesExplorer::ImageAsyncLoadingInfos &infos, const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool canDrop(const QMimeData *data) const;
    QVector<bool> draggedFlags() const;

    QSize mCellSize = QSize(20, 20);
    int mDropIndex = -1;
    QList<MoveableIconItem *> mItems;
    QMap<QString, MoveableIconItem *> mItemsByKey;
    QMultiMap<QString, MoveableIconItem *> mItemsByPath;
    QCache<QString, QPixmap> mCache;
    GridAutoScroll mAutoScroll;
    QPointer<ResourcesExplorer::ImageIconViewThread> mLoader;
    // Half-transparent and full white, each.
    QPair<QPixmap, QPixmap> mTrash;
    QPair<QPixmap, QPixmap> mEdit;
    MoveableIconView *mView;
};

} // namespace BasicControls
