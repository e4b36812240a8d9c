#pragma once

#include "zarncommon/zarncommon_global.h"

#include "ColorUtils.h"

#include <QMutex>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

class QColor;
class QFont;
class QLabel;
class QPainter;
class QPixmap;
class QWidget;

// Painting helpers and palette colouring of widgets. Every painting helper leaves the painter's
// state as it found it.
class ZARNCOMMON_EXPORT DrawUtils
{
public:
    // Guards painting helpers shared with background render threads; none of the helpers
    // below takes it.
    static QMutex mutex;

    // A word-wrapped message in white on a light grey rounded box, centred on the area.
    static void drawInformativeMessage(QPainter *painter, QWidget *widget, const QString &message,
                                       const QRect &area);
    static void drawInformativeMessage(QPainter *painter, QWidget *widget, const QString &message,
                                       const QRectF &area);
    static void drawSmoothPixmap(QPainter *painter, const QRect &target, const QPixmap &pixmap);
    static void drawTiledPixmap(QPainter *painter, const QPixmap &pixmap, const QRect &unused,
                                const QRect &area, bool repeatAcross, bool repeatDown);
    static void drawUndefinedRectOblique(QPainter *painter, const QRect &rect);
    static void drawUndefinedRectStraight(QPainter *painter, const QRect &rect, bool black);

    // The text cut into lines of that width: at word boundaries, or inside a word (a path, an
    // address) that is wider than a line. Lines come without their line breaks and outer spaces.
    static QStringList wrappedLines(const QString &text, const QFont &font, int width);
    // The lines of the text, wrapped at word boundaries only, that are still wider than that
    // width: each holds a word that fits no line.
    static QStringList linesWiderThan(const QString &text, const QFont &font, int width);

    // The radii as given: callers that need them to fit limit them first.
    static QPainterPath makePathRoundedCorners(const QRectF &rect, int topLeft, int topRight,
                                               int bottomRight, int bottomLeft);
    // Each radius is limited to half the width and half the height.
    static QPainterPath makePathRoundedShape(const QRectF &rect, int topLeft, int topRight,
                                             int bottomRight, int bottomLeft);
    // Radii in the order of CSS border-radius; one entry applies to every corner.
    static QPainterPath makePathRoundedShape(const QRectF &rect, const QVector<int> &radii);

    static void setBootstrapColor(QLabel *label, ColorUtils::NotificationType type);
    static void setWidgetColorBackground(QWidget *widget, const QColor &color);
    static void setWidgetColorText(QWidget *widget, const QColor &color);
    static void setWidgetTextBold(QWidget *widget, bool bold);
    static void setWidgetTextPixelSize(QWidget *widget, int pixelSize);
};
