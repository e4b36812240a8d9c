#pragma once

#include "src/sitelune_global.h"

#include <QPoint>
#include <QVariant>
#include <QWidget>

namespace BasicControls {

class MoveableIconViewport;

// One square tile of a MoveableIconView: a key, a caption shown as its tool tip, a picture and
// an opaque value for its owner. While hovered it shows the edit and trash buttons the view
// allows. A child of the view's viewport, fixed to the cell size.
class SITELUNE_EXPORT MoveableIconItem : public QWidget
{
    Q_OBJECT
public:
    MoveableIconItem();

    QString key() const { return mKey; }
    void setKey(const QString &key) { mKey = key; }
    QString text() const { return mText; }
    void setText(const QString &text);
    QString iconSource() const { return mIconSource; }
    void setIconSource(const QString &path);
    QVariant data() const { return mData; }
    void setData(const QVariant &data) { mData = data; }
    bool isSelected() const { return mSelected; }
    void setSelected(bool selected);
    bool isDragged() const { return mDragged; }
    void setDragged(bool dragged);
    bool isHovered() const { return mHovered; }

    // The tile less 10 pixels on each side.
    QRect rectContent() const;
    // The 31-pixel band at the bottom of the content, where the buttons are.
    QRect rectInformation() const;
    QRect rectTrashButton() const;
    QRect rectEditButton() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    MoveableIconViewport *viewport() const;
    int itemOptions() const;
    QSize buttonSize() const;
    void askEdit();
    void startDrag();

    QString mKey;
    QString mText;
    QString mIconSource;
    QVariant mData;
    QPoint mPressPosition;
    bool mSelected = false;
    bool mDragged = false;
    bool mHovered = false;
    bool mOnTrash = false;
    bool mOnEdit = false;
};

} // namespace BasicControls
