/*
 * Keeps two colours, two points in percent and a flag, and renders them as a CSS declaration or as
 * a QPainter brush. css() and fillPath() both work on a snapped copy, so the stored points keep
 * their free direction while page and painting follow the same axis. brush() doesn't snap by
 * itself: it takes the points of the object it is called on.
 */
#include "GradientProperties.h"

#include "MObject/MObjectContext.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QBrush>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

MOBJECT_REGISTER(GradientProperties)

namespace {

bool samePoint(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) <= 1e-12 && std::abs(a.y() - b.y()) <= 1e-12;
}

QString colorStop(const QColor &color, double stop)
{
    QString text = HTMLUtils::colorToCss(color);
    if (stop > 0)
        text += QLatin1Char(' ') + QString::number(qRound(stop)) + QLatin1Char('%');
    return text;
}

} // namespace

GradientProperties::GradientProperties(QObject *parent)
    : MObject(parent)
{
}

void GradientProperties::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("pt1_"), mStart);
    context->sync(QStringLiteral("pt2_"), mEnd);
    context->sync(QStringLiteral("col1"), mColor1);
    context->sync(QStringLiteral("col2"), mColor2);
    context->sync(QStringLiteral("has_gradient"), mHasGradient);
}

bool GradientProperties::copyDirect(const MObject *other)
{
    if (const auto *gradient = qobject_cast<const GradientProperties *>(other)) {
        mStart = gradient->mStart;
        mEnd = gradient->mEnd;
        mColor1 = gradient->mColor1;
        mColor2 = gradient->mColor2;
        mHasGradient = gradient->mHasGradient;
    }
    return true;
}

bool GradientProperties::equals(const GradientProperties *other) const
{
    if (!other)
        return false;
    return mHasGradient == other->mHasGradient && mColor1 == other->mColor1 && mColor2 == other->mColor2
           && samePoint(mStart, other->mStart) && samePoint(mEnd, other->mEnd);
}

void GradientProperties::snapToAxis()
{
    // QLineF measures counter-clockwise from the right, from 0 up to 360 degrees, and the cast
    // drops the fraction. Points (10,10) and (90,30) give about 345.96, so 345: horizontal, and
    // the line becomes (10,0) to (90,0). css() then writes 90deg with stops at 10% and 90%.
    const int angle = int(QLineF(mStart, mEnd).angle());
    const bool horizontal = (angle >= 0 && angle <= 44) || (angle >= 135 && angle <= 224)
                            || (angle >= 315 && angle <= 359);
    if (horizontal) {
        mStart.setY(0);
        mEnd.setY(0);
    } else {
        mStart.setX(0);
        mEnd.setX(0);
    }
}

QString GradientProperties::css() const
{
    // Snapping changes the points, so it is done on a copy and this object stays const.
    GradientProperties snapped;
    snapped.copyFrom(this);
    snapped.snapToAxis();
    QColor c1 = snapped.mColor1;
    QColor c2 = snapped.mColor2;

    // With equal colours neither the flag nor the points matter.
    if (c1 == c2)
        return QStringLiteral("background:") + HTMLUtils::colorToCss(c1) + QLatin1Char(';');
    if (!snapped.mHasGradient)
        return QStringLiteral("background-color:") + HTMLUtils::colorToCss(c1) + QLatin1Char(';');

    // A transparent end fades the other colour out rather than towards black.
    if (c1.alphaF() == 0 && c2.alphaF() > 0) {
        c1 = c2;
        c1.setAlpha(0);
    } else if (c2.alphaF() == 0 && c1.alphaF() > 0) {
        c2 = c1;
        c2.setAlpha(0);
    }

    const double x1 = snapped.mStart.x();
    const double y1 = snapped.mStart.y();
    const double x2 = snapped.mEnd.x();
    const double y2 = snapped.mEnd.y();
    double angle = 0;
    double stop1 = 0;
    double stop2 = 0;
    if (x1 != x2 && y1 == y2 && x2 > x1) {
        angle = 90;
        stop1 = x1;
        stop2 = x2;
    } else if (x1 != x2 && y1 == y2) {
        // Stops run in the direction of the CSS angle, so a reversed gradient is measured from the
        // opposite edge: x from 80 to 20 gives 270deg with stops at 20% and 80%.
        angle = 270;
        stop1 = 100 - x1;
        stop2 = 100 - x2;
    } else if (y2 > y1) {
        angle = 180;
        stop1 = y1;
        stop2 = y2;
    } else {
        angle = 0;
        stop1 = 100 - y1;
        stop2 = 100 - y2;
    }
    return QStringLiteral("background:linear-gradient(") + QString::number(angle, 'g', 6) + QStringLiteral("deg,")
           + colorStop(c1, stop1) + QLatin1Char(',') + colorStop(c2, stop2) + QStringLiteral(");");
}

namespace {

QColor withOpacity(const QColor &color, int opacity)
{
    // An invalid colour becomes fully transparent, so it paints nothing.
    if (!color.isValid())
        return QColor(0, 0, 0, 0);
    QColor faded = color;
    // Integer division rounds down: alpha 255 at 50 percent gives 127. An opacity from 0 to 100
    // keeps the result within the alpha range.
    faded.setAlpha(color.alpha() * opacity / 100);
    return faded;
}

} // namespace

void GradientProperties::fillPath(QPainter *painter, const QPainterPath &path, int opacity) const
{
    painter->save();
    GradientProperties snapped;
    snapped.copyFrom(this);
    snapped.snapToAxis();
    const QRectF area = path.boundingRect();
    QBrush fill;
    snapped.brush(area.size(), opacity, fill);
    painter->setBrush(fill);
    // brush() knows only the size and lays the gradient out from (0,0), so the origin has to move
    // to the path's corner. Without this a path drawn elsewhere would show the wrong part of the
    // gradient.
    painter->setBrushOrigin(area.topLeft());
    painter->setPen(Qt::NoPen);
    painter->drawPath(path);
    painter->restore();
}

bool GradientProperties::brush(const QSizeF &size, int opacity, QBrush &brush) const
{
    const QColor first = withOpacity(mColor1, opacity);
    if (!mHasGradient) {
        brush = QBrush(first);
        return true;
    }
    QPointF start;
    QPointF end;
    gradientPoints(size, start, end);
    QLinearGradient gradient(start, end);
    // Outside the two points the nearer end colour continues.
    gradient.setSpread(QGradient::PadSpread);
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, withOpacity(mColor2, opacity));
    brush = QBrush(gradient);
    return true;
}

void GradientProperties::gradientPoints(const QSizeF &size, QPointF &start, QPointF &end) const
{
    // A point at 25 percent of a width of 200 lands on pixel 50.
    start = QPointF(size.width() * mStart.x() / 100, size.height() * mStart.y() / 100);
    end = QPointF(size.width() * mEnd.x() / 100, size.height() * mEnd.y() / 100);
}
