/*
 * Builds the pixmap a drag shows as its move cursor, the element's icon below and the arrows over
 * it, sized by the pixel ratio of the widget that started the drag.
 */
#include "ItemDragCursor.h"

#include "zarncommon/Application/ApplicationUtils.h"

#include <QDrag>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

QSize scaled(const QSize &size, qreal ratio)
{
    return QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
}

} // namespace

void setItemDragCursor(QDrag *drag, const QString &iconPath)
{
    if (!drag)
        return;
    const auto *source = qobject_cast<QWidget *>(drag->source());
    // A source that is not a widget counts as ratio 1. At ratio 2 the canvas is 80 px wide, the
    // icon 40 and the arrows 54, from 27.
    const qreal ratio = source ? ApplicationUtils::devicePixelRatio(source) : 1.0;

    QPixmap canvas(scaled(QSize(40, 40), ratio));
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPixmap icon(iconPath);
    // An icon that does not load leaves the arrows alone.
    if (!icon.isNull())
        painter.drawPixmap(QRect(QPoint(17, 17), scaled(QSize(20, 20), ratio)), icon);
    const QSize arrows(qRound(32 * 0.85), qRound(32 * 0.85));
    painter.drawPixmap(QRect(QPoint(0, 0), scaled(arrows, ratio)), QPixmap(QStringLiteral(":/cursors/SizeAllCursor.png")));
    painter.end();
    drag->setDragCursor(canvas, Qt::MoveAction);
}
