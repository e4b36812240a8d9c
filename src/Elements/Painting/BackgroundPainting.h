#pragma once

#include "src/sitelune_global.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class ComponentBackground;
class ComponentBorder;
class QPainter;

// Painting of element backgrounds and rounded borders in the editor. The background renderer
// calls these from its own thread, on its own copies of the records; the only state is a
// thread-safe cache of background pictures decoded and scaled for their area.

// Paints the background inside the border, then the border. The image of an image
// background is resourcesPath followed by its key.
SITELUNE_EXPORT void paintBackgroundAndBorder(QPainter *painter, const QRectF &rect, const ComponentBorder *border, int screen,
                              const QString &resourcesPath, const ComponentBackground &background);

// Radii top-left, top-right, bottom-right, bottom-left; one entry rounds all four corners and
// a missing entry counts as 0.
SITELUNE_EXPORT QPainterPath roundedRectPath(const QRectF &rect, const QVector<int> &radii);

// Reduces radii whose sum exceeds the side between them to their share of that side. The
// list becomes four values only when something was reduced; returns whether it was.
SITELUNE_EXPORT bool clampCornerRadii(QVector<int> &radii, const QSizeF &size);

// Top-left corner of a rectangle of the given size placed in the area at the background's
// position (0 to 8: top-left, top, top-right, left, centre, right, bottom-left, bottom,
// bottom-right).
SITELUNE_EXPORT QPointF anchoredImageOrigin(const QRectF &area, const QSizeF &imageSize, const ComponentBackground &background);
