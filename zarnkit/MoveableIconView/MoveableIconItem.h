/*
 * Holds one tile's data and its selected, dragged and hovered flags, while the viewport that
 * adopts it decides its size, position and visibility. The viewport and the delegate are friends:
 * the first sets the dragged and hovered flags, the second reads the flags and rectangles to
 * paint. Changes announced by modified() are forwarded by the viewport to the view.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QPoint>
#include <QRect>
#include <QVariant>
#include <QWidget>

class MoveableIconView;
class MoveableIconViewport;

// One tile of a MoveableIconView: a key, a label, an icon source and free data; painted by the
// view's delegate.
class ZARNKIT_EXPORT MoveableIconItem : public QWidget
{
    Q_OBJECT

    friend class MoveableIconViewport;
    friend class MoveableIconViewDelegate;

public:
    enum TypeLabel { LabelMain = 0 };

    explicit MoveableIconItem(QWidget *parent = nullptr);

    QString key() const { return mKey; }
    // Set the key before the tile is added: the viewport indexes tiles by key in addItem(), and
    // this setter leaves that index alone.
    void setKey(const QString &key) { mKey = key; }
    QString text() const;
    void setText(const QString &text);
    QString iconSource() const { return mIconSource; }
    void setIconSource(const QString &source);
    // True once a source is set, even if its file does not exist; the delegate then falls back to
    // a file-type icon.
    bool hasImage() const { return !mIconSource.isEmpty(); }
    // Matters only without an icon source: the delegate then draws the file-type icon for text()
    // instead of the text itself.
    bool hasIcon() const { return mHasIcon; }
    void setHasIcon(bool hasIcon) { mHasIcon = hasIcon; }
    QVariant data() const { return mData; }
    void setData(const QVariant &data) { mData = data; }

    bool isSelected() const { return mSelected; }
    void setSelected(bool selected);
    bool isDragged() const { return mDragged; }
    bool isOvered() const { return mOvered; }

    MoveableIconViewport *parentViewport() const;
    MoveableIconView *parentView() const;

signals:
    void modified();

protected:
    // A dragged tile is hidden and left out of the placement until the flag is cleared and the
    // layout runs again.
    void setDragged(bool dragged);
    void setOvered(bool overed);
    bool hitTrashButton(const QPoint &point) const;
    void editItem();

    QRect rectContent() const;
    QRect rectImage() const;
    QRect rectTrashButton() const;
    QRect rectEditButton() const;
    QRect rectInformation() const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void startDrag(const QPoint &position);
    QPixmap dragPixmap() const;
    int viewMargin() const;
    bool hasOption(int option) const;

    bool mSelected = false;
    bool mDragged = false;
    bool mOvered = false;
    QString mKey;
    QString mText;
    QString mIconSource;
    QVariant mData;
    QPoint mPressPosition;
    bool mTrashOvered = false;
    bool mEditOvered = false;
    bool mHasIcon = false;
};
