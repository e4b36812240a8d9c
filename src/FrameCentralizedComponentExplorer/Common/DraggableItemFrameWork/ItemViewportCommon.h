#pragma once

#include "src/sitelune_global.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class AutoScrollManager;
class QPainter;

// What every item-tree view holds whatever its rows are: the flags, the icons, the drop state,
// the layout timer and the slots and signal that do not name a row class. The row logic is in
// ItemViewportTemplate, the rows' own in ItemWidgetTemplate.
class SITELUNE_EXPORT ItemViewportCommon : public QWidget
{
    Q_OBJECT
public:
    enum DropPosition { DropInside = 0, DropAbove = 1, DropBelow = 2, DropNone = 3 };

    explicit ItemViewportCommon(QWidget *parent = nullptr);

    virtual int indentation() const { return 20; }
    virtual bool firstItemFixed() const { return false; }
    virtual int maxDepth() const { return 100000; }
    // True for the first top-level row of a view whose first row is fixed.
    virtual bool isFixedItem(const QWidget *row) const = 0;

    void setSubItemsAllowed(bool allowed) { mSubItemsAllowed = allowed; }
    bool subItemsAllowed() const { return mSubItemsAllowed; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return mReadOnly; }
    void setEmptyMessage(const QString &message);
    bool isModified() const { return mModified; }

    int dropPosition() const { return mDropPosition; }
    // The row that shows the drop line, as a widget; the views give it with its own class.
    QWidget *dropTargetWidget() const { return mDropTarget; }
    const QPixmap &removeIcon() const { return mRemoveIcon; }
    const QPixmap &addIcon() const { return mAddIcon; }
    virtual AutoScrollManager *scrollManager() = 0;

    // The selected row's icons, each where the row allows it.
    void paintRowIcons(QPainter *painter, const QRect &removeRect, bool removable, const QRect &addRect,
                       bool canAddChild) const;
    // The drop line of the drop target's row rectangle, for the current drop position.
    void paintDropLine(QPainter *painter, const QRect &row) const;

public slots:
    virtual void addNewItem() = 0;
    void setModified(bool modified);
    void setModified() { setModified(true); }
    virtual void updateLayoutItems() = 0;
    void delayed_updateLayoutItems() { mLayoutTimer.start(); }
    // A drag that ends anywhere, here or elsewhere, must not leave the list scrolling.
    void dragFinished();

signals:
    void modified();

protected:
    void paintEvent(QPaintEvent *event) override;

    // The user's answer to the removal question.
    bool confirmRemoval();
    void warnDepthReached();
    // Logs a programming error of the operation, named with the view's class.
    void logFailure(const char *className, const char *operation, const QString &text) const;
    // Runs a drag of rows of this view: an empty "sl5" payload, the image of the row, move only.
    Qt::DropAction execRowDrag(const QPixmap &image, const QPoint &hotSpot);
    static QPixmap transparentImage(const QSize &size);
    virtual bool hasRows() const = 0;

    QTimer mLayoutTimer;
    QPoint mPressPos;
    int mDropPosition = DropNone;
    int mLastDropPosition = DropNone;
    QPointer<QWidget> mDropTarget;
    bool mSubItemsAllowed = false;
    bool mReadOnly = false;
    bool mModified = false;

private:
    QPixmap mRemoveIcon;
    QPixmap mAddIcon;
    QString mEmptyMessage;
};
