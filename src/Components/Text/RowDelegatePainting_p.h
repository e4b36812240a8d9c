/*
 * Paints one list row from its arguments alone: the background, a header in a 40 px band, an
 * optional colour square, an optional preview and a grey line along the lower edge.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QRect>

// The painting both list rows share; the swatch colour is invalid for font rows.
inline void paintManagerRow(QPainter &painter, const QRect &rect, bool selected, const QString &header,
                            const QColor &swatch, const QPixmap &preview)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(Qt::gray, 0, Qt::SolidLine));
    painter.fillRect(rect, selected ? QColor(QStringLiteral("#547ff2")).lighter(130) : QColor(Qt::white));
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    painter.setFont(font);
    const QRect headerRect(rect.left() + 10, rect.top(), rect.width() - 10, 40);
    const QRect textRect = painter.boundingRect(headerRect, Qt::AlignLeft | Qt::AlignVCenter, header);
    if (swatch.isValid()) {
        // The square takes the measured text's height: a text 20 px high gets a 20 px square, 10
        // px to its right.
        const QRect square(textRect.right() + 10, textRect.top(), textRect.height(), textRect.height());
        painter.fillRect(square, swatch);
        painter.drawRect(square);
    }
    painter.drawText(headerRect, Qt::AlignLeft | Qt::AlignVCenter, header);
    if (!preview.isNull()) {
        // QRect::bottom() is one less than top plus height, hence the 1. In an 80 px row at top 0,
        // a 100 px pixmap of ratio 2 starts at 79 + 1 - 50 = 30.
        const QPoint topLeft(rect.left() + 10, rect.bottom() + 1 - preview.height() / preview.devicePixelRatio());
        painter.drawPixmap(topLeft, preview);
    }
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}
