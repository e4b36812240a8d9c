/*
 * Paints count badges and sets up labels that mark localized elements. The tooltip override is
 * static, so it is shared by all labels, but each label takes it over only when putMultilangIcon()
 * runs.
 */
#include "DrawGuiElement.h"

#include "WidgetryFileResources.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRect>

QString DrawGuiElement::mCustomTooltipMultilangElement;

void DrawGuiElement::drawCountIndicator(QPainter *painter, const QRect &rect, int count)
{
    if (count <= 1)
        return;

    const QString text = QString::number(count);
    QSize badgeSize(20, 20);
    // In a small area the badge shrinks to the text plus a little padding, measured with the
    // painter's current font.
    if (rect.width() < 70 || rect.height() < 70) {
        const QFontMetrics metrics(painter->font());
        badgeSize = QSize(metrics.horizontalAdvance(text) + 6, metrics.height() + 4);
    }

    QRect badge(QPoint(0, 0), badgeSize);
    // For a 100 by 100 area at the origin, bottomRight() is (99, 99), so the 20 pixel badge covers
    // 77 to 96 both ways.
    badge.moveBottomRight(rect.bottomRight() - QPoint(3, 3));
    painter->fillRect(badge, Qt::lightGray);
    painter->drawText(badge, Qt::AlignCenter, text);
}

void DrawGuiElement::putMultilangIcon(QLabel *label, bool localized)
{
    if (!localized) {
        label->setText(QString());
        label->hide();
        return;
    }
    label->setScaledContents(true);
    label->setFixedSize(20, 20);
    label->setPixmap(QPixmap(WidgetryFileResources::iconMultilangElement()));
    label->setToolTip(mCustomTooltipMultilangElement.isEmpty()
                              ? tr("This element is localized")
                              : mCustomTooltipMultilangElement);
}

void DrawGuiElement::setCustomTooltipMultilangElement(const QString &tooltip)
{
    mCustomTooltipMultilangElement = tooltip;
}
