/*
 * Declares the state and entry points of a surface of movable icon tiles. The sequence of tiles
 * lives in one list, with two maps beside it for finding tiles by key and by icon source, so code
 * that adds or drops a tile has all three to keep in step. Drags arrive through the overridden Qt
 * handlers, and signals report modification, selection and requested reordering to the outside.
 * The friend classes can reach the protected and private members, so changing one of these may
 * affect code outside this class.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include "GridAutoScroll.h"
#include "GridFlow.h"
#include "ImageAsyncLoadingInfos.h"

#include <QCache>
#include <QHash>
#include <QMap>
#include <QMultiMap>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class DisplayMarkerWidget;
class ImageIconViewThread;
class MoveableIconItem;
class MoveableIconView;
class MoveableIconViewDelegate;
class QMimeData;
class QScrollArea;

// The widget inside a MoveableIconView: holds the tiles as children, places them by hand,
// handles drops and owns the thumbnail thread and cache.
class ZARNKIT_EXPORT MoveableIconViewport : public QWidget
{
    Q_OBJECT

    friend class MoveableIconView;
    friend class MoveableIconItem;
    friend class MoveableIconViewDelegate;

public:
    // Each option is a separate bit, so options combine freely: ItemRemovable | ItemDragOut gives
    // 0x09. A new option needs an unused bit.
    enum ItemMoveableOption {
        ItemRemovable = 0x01,
        ItemEditable = 0x02,
        ItemMoveInside = 0x04,
        ItemDragOut = 0x08,
        ItemDropIn = 0x10,
        ItemConfirmRemove = 0x40
    };
    Q_DECLARE_FLAGS(ItemMoveableOptions, ItemMoveableOption)

    MoveableIconViewport(QWidget *parent, MoveableIconView *view);

    void addItem(MoveableIconItem *item, int index, bool silent);
    void clear();
    int count() const;
    QList<MoveableIconItem *> items() const;
    bool removeItem(const QString &key);

    QStringList selectedKeys() const;
    void unselectAll();
    void clearOveredItems();
    void updateLayoutMoveableItems();
    void sortingPosition();

    QSize itemSizeHint() const;
    void setItemFixedSize(const QSize &size);
    QSize itemFixedSize() const;
    void setMessageNoItems(const QString &message);

    void setMoveableItemOption(ItemMoveableOption option, bool on);
    void setMoveableItemOptions(ItemMoveableOptions options);
    ItemMoveableOptions moveableItemOptions() const;
    void setReadOnly(bool readOnly);
    bool readOnly() const;

    MoveableIconViewDelegate *viewDelegate() const;
    int columns() const { return mColumns; }

signals:
    void modified();
    void selectionChanged();
    void requestReorderItem(const QString &key, int index);

public slots:
    void removeSelectedItems();
    void onAutoScrollEvent();
    void onImageLoaded(const ImageAsyncLoadingInfos &infos, const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // Qt calls the drag and drop handlers only while the widget accepts drops, and sends move
    // events only after the enter event was accepted.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // The drop as dropEvent handles it, with the view the drag came from given explicitly.
    void dropData(QDropEvent *event, QObject *dragSource);
    QList<MoveableIconItem *> selectedItems() const;
    QList<MoveableIconItem *> draggedItems() const;
    void clearDrag();
    void setItemSizeHint(const QSize &size);
    MoveableIconView *parentView() const;
    QString mimeTypeSl() const;
    void setFolder(const QString &folder);
    MoveableIconItem *detectItem(const QPoint &point, int *side) const;
    int detectItemIndex(const QPoint &point) const;
    void initPixmapIconAction(const QString &path, QPixmap &half, QPixmap &opaque);

private:
    void setViewDelegate(MoveableIconViewDelegate *delegate);
    int markerOffset() const;
    bool isListMode() const;
    // The tiles' cells as the last layout pass sized them.
    GridFlow::Cells flowCells() const;
    void dropFromOtherView(QDropEvent *event, MoveableIconView *source);
    void dropInside(QDropEvent *event);
    // A snapshot of this kind is what emitChangedIndexes() takes as the earlier state, so it has
    // to be made before the order changes.
    QHash<MoveableIconItem *, int> indexesByItem() const;
    void emitChangedIndexes(const QHash<MoveableIconItem *, int> &before);

    QSize mItemSizeHint;
    QSize mItemFixedSize;
    // Starts at -1, which is no valid list index.
    int mDropIndex = -1;
    QList<MoveableIconItem *> mItems;
    // Holds one tile per key, whereas the multimap below lets several tiles share one icon source.
    QMap<QString, MoveableIconItem *> mWidgetByKey;
    QMultiMap<QString, MoveableIconItem *> mItemsByIconSource;
    QPointer<ImageIconViewThread> mThread;
    // QCache owns the pixmaps put into it and may evict them on any insert, so a lookup can miss
    // and a returned pointer must not be kept.
    QCache<QString, QPixmap> mCache;
    GridAutoScroll mAutoScroll;
    QPixmap mTrashIcons[2];
    bool mReadOnly = false;
    QPointer<QScrollArea> mParentView;
    DisplayMarkerWidget *mMarker = nullptr;
    MoveableIconViewDelegate *mDelegate = nullptr;
    ItemMoveableOptions mOptions;
    int mColumns = 1;
    QString mMessageNoItems;
};

// Must follow the class at global scope; it makes combining two options with | yield
// ItemMoveableOptions instead of a plain int.
Q_DECLARE_OPERATORS_FOR_FLAGS(MoveableIconViewport::ItemMoveableOptions)
