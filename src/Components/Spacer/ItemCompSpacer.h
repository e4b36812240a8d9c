#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// The layout-designer item of the spacer component.
class SITELUNE_EXPORT ItemCompSpacer : public ItemComponent
{
    Q_OBJECT
public:
    enum Orientation { Vertical = 0, Horizontal = 1 };

    explicit ItemCompSpacer(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    double defaultHeight() const override;
    bool needsPlaceholder() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The double arrow of a spacer across the rectangle, with its text and, horizontally, the
    // bars at both ends; shared with the row spacer.
    static void drawSpacerArrow(QPainter *painter, const QRectF &rect, int orientation, const QString &text,
                                const QColor &color, bool endBars);
};
