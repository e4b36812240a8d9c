#pragma once

#include "zarnkit/zarnkit_global.h"

#include "MoveableIconItem.h"

#include <QObject>
#include <QRect>

class QPainter;
class QPixmap;

// Draws a tile: frame, background, thumbnail, file-type icon or label, hover and selection
// tint and the trash button. Owners may install a subclass.
class ZARNKIT_EXPORT MoveableIconViewDelegate : public QObject
{
    Q_OBJECT

public:
    explicit MoveableIconViewDelegate(QObject *parent = nullptr);

    void setRenderImageAsSquare(bool square);
    bool renderImageAsSquare() const { return mRenderImageAsSquare; }

    virtual void paint(QPainter *painter, MoveableIconItem *item, const QRect &rect);
    virtual QString label(const MoveableIconItem *item, MoveableIconItem::TypeLabel type) const;
    virtual void paintContentZone(QPainter *painter, MoveableIconItem *item, const QRect &rect);

private:
    void paintTrashButton(QPainter *painter, MoveableIconItem *item);
    QRect drawPixmap(QPainter *painter, const QPixmap &pixmap, const MoveableIconItem *item,
                     const QRect &frame) const;

    bool mRenderImageAsSquare = false;
};
