#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/MoveableIconView/GridAutoScroll.h"

#include "src/FrameResourcesExplorer/ImageAsyncLoadingInfos.h"

#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ResourcesExplorer {
class ImageIconViewThread;
}
class ImageOrganizeItem;
class QMimeData;
class QScrollArea;

// The content of the photo grid: its items in album order, laid out in fixed cells, their
// thumbnails decoded by a loader thread and cached here. It never changes the album: it
// reorders its own items and asks through signals for additions and removals.
class SITELUNE_EXPORT ImageOrganizeViewport : public QWidget
{
    Q_OBJECT
    friend class ImageOrganizeView;
    friend class ImageOrganizeItem;

public:
    explicit ImageOrganizeViewport(QScrollArea *view);

    static QString mimeTypeSl();
    static QSize itemFixedSize() { return QSize(200, 200); }

    void insertItem(ImageOrganizeItem *item, int index);
    void layoutItems();
    int detectItemIndex(const QPointF &pos) const;
    QList<ImageOrganizeItem *> items() const { return mItems; }
    QList<ImageOrganizeItem *> selectedItems() const;
    QList<ImageOrganizeItem *> draggedItems() const;
    void unselectAll();
    void endDrag();
    int dropIndex() const { return mDropIndex; }
    bool isReadOnly() const { return mReadOnly; }
    ResourcesExplorer::ImageIconViewThread *loader() const;
    // The cached thumbnail of the request, or null.
    const QPixmap *cachedThumbnail(const ResourcesExplorer::ImageAsyncLoadingInfos &infos) const;
    QPixmap deleteIcon(bool hovered) const { return hovered ? mDeleteIcon : mDeleteIconHalf; }

public slots:
    void removeSelectedItems();

signals:
    void modified();
    void selectionChanged();
    void requestRemoveItem(const QString &key);
    void requestAddImageFromDisk(const QStringList &source, int index);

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
    bool acceptable(const QMimeData *data) const;
    QVector<bool> draggedFlags() const;
    void clearItems();

    QSize mCellSize = itemFixedSize();
    int mDropIndex = -1;
    QList<ImageOrganizeItem *> mItems;
    QHash<QString, ImageOrganizeItem *> mItemsByKey;
    QPointer<ResourcesExplorer::ImageIconViewThread> mLoader;
    QCache<QString, QPixmap> mCache;
    GridAutoScroll mAutoScroll;
    QPixmap mDeleteIcon;
    QPixmap mDeleteIconHalf;
    bool mReadOnly = false;
};
