#pragma once

#include "src/sitelune_global.h"

#include <QPoint>
#include <QWidget>

class ImageOrganizeViewport;

// One photo of the photo grid: its thumbnail, and while hovered or selected its caption and
// delete button. A child of the grid's viewport, fixed to the cell size.
class SITELUNE_EXPORT ImageOrganizeItem : public QWidget
{
    Q_OBJECT
public:
    ImageOrganizeItem();

    QString key() const { return mKey; }
    void setKey(const QString &key);
    bool isSelected() const { return mSelected; }
    void setSelected(bool selected);
    bool isDragged() const { return mDragged; }
    void setDragged(bool dragged);
    bool isHovered() const { return mHovered; }

    // The cell less 10 pixels on each side.
    QRect imageRect() const;
    QRect deleteButtonRect() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ImageOrganizeViewport *viewport() const;
    bool readOnly() const;
    void startDrag();

    bool mSelected = false;
    bool mDragged = false;
    bool mHovered = false;
    QString mKey;
    QPoint mPressPosition;
    bool mDeleteHovered = false;
};
