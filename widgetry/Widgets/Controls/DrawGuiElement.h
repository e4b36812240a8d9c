#pragma once

#include "widgetry/widgetry_global.h"

#include <QCoreApplication>
#include <QString>

class QLabel;
class QPainter;
class QRect;

// Painting of small markers shared by lists and inspectors.
class WIDGETRY_EXPORT DrawGuiElement
{
    Q_DECLARE_TR_FUNCTIONS(DrawGuiElement)

public:
    // A light grey badge with the count in the bottom-right corner; nothing for a count up to 1.
    static void drawCountIndicator(QPainter *painter, const QRect &rect, int count);
    // Shows the localized-element icon in the label, or empties and hides it.
    static void putMultilangIcon(QLabel *label, bool localized);
    static void setCustomTooltipMultilangElement(const QString &tooltip);

private:
    static QString mCustomTooltipMultilangElement;
};
