/*
 * Paints messages, pixmaps and placeholder lines, breaks text into lines, builds rounded outlines
 * and recolours widgets. Methods that change the painter save its state and restore it before
 * returning, so the caller's pen, font, hints and clip survive. The text and path methods only
 * compute a result. The widget setters edit a copy of the palette or font and assign it back,
 * which is what makes the change take effect.
 */
#include "DrawUtils.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTextLayout>
#include <QWidget>

// The high-quality antialiasing hint is ignored by Qt 5.15; plain antialiasing stands for it.

QMutex DrawUtils::mutex;

namespace {

QColor withAlpha(const QColor &color, qreal alpha)
{
    QColor result = color;
    result.setAlphaF(alpha);
    return result;
}

} // namespace

void DrawUtils::drawInformativeMessage(QPainter *painter, QWidget *widget, const QString &message,
                                       const QRect &area)
{
    Q_UNUSED(widget)
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::white);
    QFont font;
    font.setPixelSize(16);
    // Set before measuring, because boundingRect() uses the painter's current font; another order
    // would size the box for different text.
    painter->setFont(font);

    // Leaves 20 pixels on each side, 10 of them for the box's padding. An area 300 wide wraps text
    // at 260 and gets a box of about 280 at most, unless a single word is wider.
    const QRect layoutRect(0, 0, area.width() - 40, area.height() - 40);
    QRect textBox = painter->boundingRect(layoutRect, Qt::TextWordWrap, message);
    // The measured rectangle lies near the origin; only its size matters until it is centred on
    // the area.
    textBox.moveCenter(area.center());

    QPainterPath box;
    box.addRoundedRect(textBox.adjusted(-10, -10, 10, 10), 9, 9, Qt::AbsoluteSize);
    // Filled before the text is drawn, since it would otherwise cover it.
    painter->fillPath(box, QColor(Qt::lightGray));

    painter->drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, message);
    painter->restore();
}

void DrawUtils::drawInformativeMessage(QPainter *painter, QWidget *widget, const QString &message,
                                       const QRectF &area)
{
    drawInformativeMessage(painter, widget, message, area.toRect());
}

void DrawUtils::drawSmoothPixmap(QPainter *painter, const QRect &target, const QPixmap &pixmap)
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const bool smallPixmap = pixmap.width() <= 50 && pixmap.height() <= 50;
    const bool largeTarget = target.width() >= 50 && target.height() >= 50;
    // Both sides have to pass for either test, so a 100 x 20 target is not large. A 400 x 400
    // pixmap for a 20 x 20 target is first averaged down to 40 x 40, and the painter then only
    // halves it.
    if (smallPixmap || largeTarget) {
        painter->drawPixmap(target, pixmap);
    } else {
        // Sampling a large pixmap straight into a small target skips most of its pixels.
        painter->drawPixmap(target, pixmap.scaled(target.size() * 2, Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation));
    }
    painter->restore();
}

void DrawUtils::drawTiledPixmap(QPainter *painter, const QPixmap &pixmap, const QRect &unused,
                                const QRect &area, bool repeatAcross, bool repeatDown)
{
    Q_UNUSED(unused)
    if (pixmap.isNull() || !area.isValid() || area.isNull())
        return;

    painter->save();
    // Cuts off the parts of the last tiles that reach beyond the area.
    painter->setClipRect(area);
    // A span of 1 makes the loop run once, which places a single tile at the edge. With
    // repetition, a width of 100 and a 30-pixel tile give offsets 0, 30, 60 and 90.
    const int columns = repeatAcross ? area.width() : 1;
    const int rows = repeatDown ? area.height() : 1;
    // Tiles start on every pixel column and row of the area, the last ones included.
    for (int x = area.left(); x < area.left() + columns; x += pixmap.width()) {
        for (int y = area.top(); y < area.top() + rows; y += pixmap.height())
            painter->drawPixmap(x, y, pixmap);
    }
    painter->restore();
}

void DrawUtils::drawUndefinedRectOblique(QPainter *painter, const QRect &rect)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(withAlpha(Qt::black, 0.8));
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    painter->drawLine(inner.topLeft(), inner.bottomRight());
    painter->restore();
}

void DrawUtils::drawUndefinedRectStraight(QPainter *painter, const QRect &rect, bool black)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(withAlpha(black ? Qt::black : Qt::red, 0.9));
    // Two dashes with a gap in the middle: for left 0 and width 100 they run from 5 to 48 and from
    // 52 to 94, as QRect::right() is 99.
    const int y = rect.top() + rect.height() / 2;
    const int middle = rect.left() + rect.width() / 2;
    painter->drawLine(rect.left() + 5, y, middle - 2, y);
    painter->drawLine(middle + 2, y, rect.right() - 5, y);
    painter->restore();
}

QStringList DrawUtils::wrappedLines(const QString &text, const QFont &font, int width)
{
    QString laidOut = text;
    // QTextLayout does not break at a newline but does at a line separator. Replacing one
    // character by one keeps the text positions valid.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the line's start and length are read, since it decides
        // how many characters the line takes.
        line.setLineWidth(width);
        lines << laidOut.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
    }
    layout.endLayout();
    return lines;
}

QStringList DrawUtils::linesWiderThan(const QString &text, const QFont &font, int width)
{
    const QString laidOut = QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    // Breaks only between words, so a word wider than the limit overflows and is reported below.
    // The wrapping mode of wrappedLines() would split such a word and hide it.
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList wide;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (line.naturalTextWidth() > width)
            wide << laidOut.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return wide;
}

// Builds the outline clockwise at the origin and moves it into place at the end. arcTo() first
// draws a line from the current point to the start of the arc, which supplies the straight edges.
// Each arc lies in a square of twice its radius: width 100 and radius 10 put the top right one
// between x 80 and 100. Angles grow counter-clockwise, so the sweep of -90 turns clockwise. Radii
// are not limited here; makePathRoundedShape() does that.
QPainterPath DrawUtils::makePathRoundedCorners(const QRectF &rect, int topLeft, int topRight,
                                               int bottomRight, int bottomLeft)
{
    const int w = int(rect.width());
    const int h = int(rect.height());
    QPainterPath path;
    path.moveTo(topLeft, 0);
    if (topRight != 0)
        path.arcTo(w - 2 * topRight, 0, 2 * topRight, 2 * topRight, 90, -90);
    else
        path.lineTo(w, 0);
    if (bottomRight != 0)
        path.arcTo(w - 2 * bottomRight, h - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight, 0, -90);
    else
        path.lineTo(w, h);
    if (bottomLeft != 0)
        path.arcTo(0, h - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft, 270, -90);
    else
        path.lineTo(0, h);
    if (topLeft != 0)
        path.arcTo(0, 0, 2 * topLeft, 2 * topLeft, 180, -90);
    else
        path.lineTo(0, 0);
    path.translate(rect.left(), rect.top());
    return path;
}

QPainterPath DrawUtils::makePathRoundedShape(const QRectF &rect, int topLeft, int topRight,
                                             int bottomRight, int bottomLeft)
{
    // Half the shorter side is the largest radius at which neighbouring arcs do not overlap: a 100
    // x 30 rectangle turns a radius of 40 into 15.
    const int limit = qMin(int(rect.width()) / 2, int(rect.height()) / 2);
    return makePathRoundedCorners(rect, qMin(topLeft, limit), qMin(topRight, limit),
                                  qMin(bottomRight, limit), qMin(bottomLeft, limit));
}

QPainterPath DrawUtils::makePathRoundedShape(const QRectF &rect, const QVector<int> &radii)
{
    // One entry serves all corners. Otherwise the order is top left, top right, bottom right,
    // bottom left, and value() supplies 0 for missing entries: {8, 4} rounds only the top corners.
    if (radii.size() == 1)
        return makePathRoundedShape(rect, radii.at(0), radii.at(0), radii.at(0), radii.at(0));
    return makePathRoundedShape(rect, radii.value(0), radii.value(1), radii.value(2),
                                radii.value(3));
}

void DrawUtils::setBootstrapColor(QLabel *label, ColorUtils::NotificationType type)
{
    // A null label is accepted, as both setters return early on null.
    setWidgetColorBackground(label, ColorUtils::bootstrapColorBackground(type));
    setWidgetColorText(label, ColorUtils::bootstrapColorText(type));
}

void DrawUtils::setWidgetColorBackground(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    // Without this, a plain child widget does not paint its palette background.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    // Ordinary widgets take their background from Window and push buttons from Button, so setting
    // both suits either kind.
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
}

void DrawUtils::setWidgetColorText(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    // Labels, text fields and buttons each read a different one of these roles.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

void DrawUtils::setWidgetTextBold(QWidget *widget, bool bold)
{
    // Starting from the widget's current font keeps its family and size. The widget must not be
    // null.
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

void DrawUtils::setWidgetTextPixelSize(QWidget *widget, int pixelSize)
{
    QFont font = widget->font();
    // The size has to be above 0, as Qt rejects other values; it replaces any size given in
    // points.
    font.setPixelSize(pixelSize);
    widget->setFont(font);
}
