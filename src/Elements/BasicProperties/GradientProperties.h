#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QColor>
#include <QPointF>

class QBrush;
class QPainter;
class QPainterPath;
class QSizeF;

// A fill of one colour, or a two-colour linear gradient between two points given in percent
// of the filled area.
class SITELUNE_EXPORT GradientProperties : public MObject
{
    Q_OBJECT
public:
    explicit GradientProperties(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    using MObject::equals;
    // Same flag and colours, points equal within 1e-12.
    bool equals(const GradientProperties *other) const;

    // Makes the gradient horizontal or vertical, whichever is closer to its direction.
    void snapToAxis();
    // The CSS declaration of the fill.
    QString css() const;

    QPointF startPoint() const { return mStart; }
    void setStartPoint(const QPointF &point) { mStart = point; }
    QPointF endPoint() const { return mEnd; }
    void setEndPoint(const QPointF &point) { mEnd = point; }
    QColor color1() const { return mColor1; }
    void setColor1(const QColor &color) { mColor1 = color; }
    QColor color2() const { return mColor2; }
    void setColor2(const QColor &color) { mColor2 = color; }
    bool hasGradient() const { return mHasGradient; }
    void setHasGradient(bool on) { mHasGradient = on; }
    // The members themselves, for the controls that write into them.
    QColor *color1Value() { return &mColor1; }
    QColor *color2Value() { return &mColor2; }
    bool *hasGradientValue() { return &mHasGradient; }

    // Fills the path with the colour or gradient, axis-snapped, over the path's bounding
    // rectangle; opacity in percent scales both colours' alpha.
    void fillPath(QPainter *painter, const QPainterPath &path, int opacity) const;
    bool brush(const QSizeF &size, int opacity, QBrush &brush) const;
    // The gradient's ends in pixels of an area of that size.
    void gradientPoints(const QSizeF &size, QPointF &start, QPointF &end) const;

private:
    QPointF mStart = QPointF(10, 10);
    QPointF mEnd = QPointF(50, 50);
    QColor mColor1 = QColor(0, 0, 0, 0);
    QColor mColor2 = QColor(0, 0, 0, 0);
    bool mHasGradient = false;
};
