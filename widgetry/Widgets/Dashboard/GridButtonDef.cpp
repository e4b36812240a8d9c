/*
 * Lays out and paints one dashboard tile from its definition. compute() splits the tile's
 * rectangle into an icon area and a text area according to its proportions, picks a font size and
 * loads the icon. paint() runs compute() again on each call and draws only the background and the
 * icon, so showing the label is left to the caller. The receiver, slot and custom widget are
 * merely stored here, for the tile built from the definition to pick up.
 */
#include "GridButtonDef.h"

#include "zarncommon/Images/ImageUtils.h"

#include <QPainter>

#include <cmath>

QString GridButtonDef::identifier() const
{
    return mIdentifier;
}

void GridButtonDef::setIdentifier(const QString &identifier)
{
    mIdentifier = identifier;
}

// Makes no connection itself: a TuileItemWidget reads the pair in its constructor, so a later call
// does not reach tiles that already exist.
void GridButtonDef::connect(QObject *receiver, const char *slot)
{
    mReceiver = receiver;
    mSlot = slot;
}

// Null again once the receiver has been destroyed, since it is held in a QPointer.
QObject *GridButtonDef::receiver() const
{
    return mReceiver;
}

const char *GridButtonDef::slot() const
{
    return mSlot;
}

void GridButtonDef::setWidgetCustom(QWidget *widget)
{
    mWidgetCustom = widget;
}

QWidget *GridButtonDef::widget_custom() const
{
    return mWidgetCustom;
}

// A null state counts as not hovered.
QColor GridButtonDef::bgColor(TuileItemState *state) const
{
    if (state && state->hovered)
        return backgroundColor.darker(120);
    return backgroundColor;
}

// Only the wide layout of compute() sets AlignVCenter. The floor of 12 keeps small tiles legible:
// a text area of 88 x 22 gives floor(0.35 * 22) = 7, raised to 12.
static int textFontSize(const QRectF &textRect, int textFlags)
{
    const double w = textRect.width();
    const double h = textRect.height();
    int size = 0;
    if (w <= h)
        size = static_cast<int>(std::floor(0.2 * w));
    else if (w <= 2 * h)
        size = static_cast<int>(std::floor(0.25 * 0.9 * h));
    else if (textFlags & Qt::AlignVCenter)
        size = static_cast<int>(std::floor(0.3 * h));
    else
        size = static_cast<int>(std::floor(0.35 * h));
    return qMax(size, 12);
}

void GridButtonDef::compute(const QRectF &rect, TuilePaintingProperties *properties) const
{
    if (!properties)
        return;
    const double w = rect.width();
    const double h = rect.height();
    QRectF iconRect;
    QRectF textRect;
    int flags = 0;

    // Tall or square tile: icon above, text below. For 100 x 100, d is 33 / 5 = 6 and the icon 60
    // wide at (20, 12), leaving the text (6, 72) to (94, 94).
    if (w <= h) {
        const int d = static_cast<int>(std::floor(w / 3)) / 5;
        const double side = std::floor(0.6 * w);
        iconRect = QRectF(rect.left() + (w - side) / 2, rect.top() + 2 * d, side, side);
        textRect = QRectF(QPointF(rect.left() + d, iconRect.bottom()),
                          QPointF(rect.right() - d, rect.bottom() - d));
        flags = Qt::TextWordWrap | Qt::AlignBottom;
    } else if (w > 2 * h) {
        const int d = static_cast<int>(std::floor(h / 5));
        const double side = std::floor(h - d);
        const double iconRight = rect.right() - std::floor(d / 2.0);
        iconRect = QRectF(iconRight - side, rect.top() + (h - side) / 2, side, side);
        textRect = QRectF(QPointF(rect.left() + d, rect.top()),
                          QPointF(iconRect.left() - d, rect.bottom()));
        flags = Qt::TextWordWrap | Qt::AlignVCenter;
    } else {
        const int d = static_cast<int>(h / 2) / 5;
        const double side = std::floor(0.4 * h);
        iconRect = QRectF(rect.right() - d - side, rect.top() + d, side, side);
        textRect = QRectF(QPointF(rect.left() + d, rect.top() + d),
                          QPointF(rect.right() - w / 2, rect.bottom() - d));
        flags = Qt::TextWordWrap | Qt::AlignBottom;
    }

    properties->textFlags = flags;
    properties->fontSize = textFontSize(textRect, flags);
    // Makes both areas relative to the tile, as TuilePaintingProperties requires; paint() adds the
    // same rounded origin back.
    const QPoint origin = rect.topLeft().toPoint();
    properties->iconRect = iconRect.toRect().translated(-origin);
    properties->textRect = textRect.toRect().translated(-origin);

    // The icon is taken from its path at each call, so a changed iconPath shows at the next paint.
    // An empty path or a failed load leaves a null pixmap, which paint() skips.
    QPixmap icon;
    if (!iconPath.isEmpty())
        icon.load(iconPath);
    if (!icon.isNull() && tintIcon)
        ImageUtils::colorize(icon, foregroundColor);
    properties->icon = icon;
}

void GridButtonDef::paint(const QRectF &rect, TuileItemState *state, QPainter *painter) const
{
    if (!painter)
        return;
    TuilePaintingProperties properties;
    compute(rect, &properties);
    painter->fillRect(rect, bgColor(state));
    if (properties.icon.isNull() || properties.iconRect.isEmpty())
        return;

    const QRect iconRect = properties.iconRect.translated(rect.topLeft().toPoint());
    // Scaled to twice the area and drawn into half of that, which keeps detail on dense screens. A
    // 100 x 50 icon in a 60 x 60 area becomes 120 x 60 and is drawn as 60 x 30, centred.
    const QPixmap scaled = properties.icon.scaled(iconRect.size() * 2, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation);
    QRect target(QPoint(0, 0), scaled.size().scaled(iconRect.size(), Qt::KeepAspectRatio));
    target.moveCenter(iconRect.center());

    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawPixmap(target, scaled);
    painter->restore();
}
