#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QScrollArea>

class QMimeData;
class QShortcut;

namespace BasicControls {

class MoveableIconItem;
class MoveableIconViewport;

// A scrolling grid of square tiles that the user reorders by drag and drop, edits and removes
// through the buttons of the hovered tile, and removes with Delete. It keeps the tiles in
// display order and reports every change; subclasses decide on removals and the empty text.
class SITELUNE_EXPORT MoveableIconView : public QScrollArea
{
    Q_OBJECT
public:
    enum ItemMoveableOption { ItemRemovable = 1, ItemEditable = 2, ItemDraggable = 4 };

    explicit MoveableIconView(QWidget *parent = nullptr);

    void addItem(MoveableIconItem *item, int index = -1, bool silent = false);
    void setItemFixedSize(const QSize &size);
    void setMoveableItemOptions(int options) { mOptions = options; }
    int moveableItemOptions() const { return mOptions; }
    int count() const;
    MoveableIconItem *itemAt(int index) const;
    // The first tile of that key, ignoring case; null when none.
    MoveableIconItem *findItem(const QString &key) const;
    bool containsKey(const QString &key) const { return findItem(key); }
    QList<MoveableIconItem *> items() const;
    MoveableIconViewport *moveableViewport() const;
    void updateViewportGeometry();

public slots:
    virtual void onRemoveItem(const QString &key);

public:
    // Asked before every removal.
    virtual bool confirmRemoval() { return true; }
    // Drawn in an empty or disabled viewport.
    virtual QString messageNoItems() const { return QString(); }
    virtual bool canDropData(const QMimeData *data) const;

signals:
    void modified();
    void selectionChanged();
    void requestEditMoveableItem(const QString &key);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<MoveableIconViewport> mViewport;
    int mOptions = 0;
    QShortcut *mDeleteShortcut;
};

} // namespace BasicControls
