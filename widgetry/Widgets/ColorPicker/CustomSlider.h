#pragma once

#include "widgetry/widgetry_global.h"

#include <QSlider>

// A slider that tells when the user has finished a change, also when the handle is released
// without moving.
class WIDGETRY_EXPORT CustomSlider : public QSlider
{
    Q_OBJECT
public:
    CustomSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    bool isPressed() const { return mPressed; }

signals:
    void sliderChangedByUser();

public slots:
    void onPress();
    void onRelease();
    void onValueChange(int value);
    void onMove(int value);
    void emitValueChange();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool mPressed = false;
};
