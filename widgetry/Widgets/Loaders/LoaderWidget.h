#pragma once

#include "widgetry/widgetry_global.h"

#include <QByteArray>
#include <QColor>
#include <QSvgWidget>

// Animated waiting indicator drawn from an SVG recoloured on demand.
class WIDGETRY_EXPORT LoaderWidget : public QSvgWidget
{
    Q_OBJECT

public:
    enum Type {
        TypeChasingArrows = 0,
        TypeSpinningLine = 1
    };
    Q_ENUM(Type)

    // A size above 0 fixes the widget to size x size.
    explicit LoaderWidget(QWidget *parent = nullptr, Type type = TypeChasingArrows, int size = 0);

    void setColor(const QColor &color);

private:
    void updateDatas();

    QColor mColor;
    // Keeps the black placeholder fill so the colour can change again.
    QByteArray mSvgData;
};
