/*
 * Declares the public face of the tile container: owners add, find, configure and remove tiles
 * here, while the tiles, options and drag state live in the viewport. Removal runs from
 * removeItem(), which may ask the user, through onRemoveItem() to the viewport. Subclasses can
 * step in at the virtual methods to veto a removal, filter drops or paint extra content.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include "MoveableIconViewport.h"

#include <QPointer>
#include <QScrollArea>

class ButtonCentralAddItemView;
class QAbstractButton;

// Scrollable grid or list of tiles that the user selects, removes, edits and reorders by drag
// and drop. The owner keeps its own list in step through the signals.
class ZARNKIT_EXPORT MoveableIconView : public QScrollArea
{
    Q_OBJECT

public:
    // DisplayList uses a single column of tiles as wide as the viewport; DisplayIcons fits as many
    // columns as the width allows.
    enum DisplayMode { DisplayIcons = 0, DisplayList = 1 };

    explicit MoveableIconView(QWidget *parent = nullptr);

    // The viewport becomes the tile's parent and deletes it on removal or clear(). An index of -1
    // appends, others must lie between 0 and count(); silent suppresses modified().
    void addItem(MoveableIconItem *item, int index = -1, bool silent = false);
    void clear();
    int count() const;
    MoveableIconItem *itemAt(int index) const;
    MoveableIconItem *findItem(const QString &key) const;
    bool containsKey(const QString &key) const;
    QStringList selectedKeys() const;

    virtual bool removeItem(const QString &key);
    bool removeItemSilently(const QString &key);
    void emitModified();

    void setItemSizeHint(const QSize &size);
    QSize itemSizeHint() const;
    void setMargin(int margin);
    int margin() const { return mMargin; }
    void setDisplayMode(DisplayMode mode);
    DisplayMode displayMode() const;

    void setMoveableItemOption(MoveableIconViewport::ItemMoveableOption option, bool on);
    void setMoveableItemOptions(MoveableIconViewport::ItemMoveableOptions options);
    MoveableIconViewport::ItemMoveableOptions moveableItemOptions() const;
    void setReadOnly(bool readOnly);
    bool readOnly() const;
    void setRenderImageAsSquare(bool square);
    bool renderImageAsSquare() const;
    // Replaces and destroys the installed delegate; never pass the installed one again.
    void setItemDelegate(MoveableIconViewDelegate *delegate);
    void setBackgroundColor(const QColor &color);
    void enabledDisplayMarker(const QString &text);
    void enabledViewAdjustToViewport(bool adjust);

    QAbstractButton *newItemCentralButton() const;
    MoveableIconViewport *viewport() const;
    void updateViewportGeometry();

signals:
    void modified();
    void selectionChanged(int count);
    void selectionChanged();
    // Carries a tile's new index, once for each tile whose index changed. Removing the first of
    // three tiles reports 0 and 1 for the remaining two.
    void requestReorderItem(const QString &key, int index);
    void requestRemoveMoveableItem(const QString &key);
    void requestEditMoveableItem(const QString &key);

public slots:
    // Removes without asking; removeItem() ends here once the user has agreed.
    virtual bool onRemoveItem(const QString &key);

protected:
    virtual void paintCustomViewport(MoveableIconViewport *viewport);
    virtual bool confirmDeleteElement();
    virtual bool canDropData(const QMimeData *data);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    void adjustViewToViewport();
    void updateVisibilityButtonAddItem();

private:
    friend class MoveableIconViewport;
    friend class MoveableIconItem;
    friend class MoveableIconViewDelegate;

    // Becomes null when the viewport is destroyed, hence the checks before many of its uses.
    QPointer<MoveableIconViewport> mViewport;
    int mMargin = 5;
    DisplayMode mDisplayMode = DisplayIcons;
    QPointer<ButtonCentralAddItemView> mButtonAddItem;
    bool mAdjustToViewport = false;
    bool mRenderImageAsSquare = false;
};
