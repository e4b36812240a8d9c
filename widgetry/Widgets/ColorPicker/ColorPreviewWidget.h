/*
 * Holds one colour for display; setColor schedules the repaint, and the motif is kept as a member
 * so painting does not reload it.
 */
#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>

// A colour swatch over the transparency checkerboard.
class WIDGETRY_EXPORT ColorPreviewWidget : public QFrame
{
    Q_OBJECT
public:
    explicit ColorPreviewWidget(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return mColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor mColor;
    QPixmap mMotif;
};
