/*
 * Declares a timer-driven widget that holds its animation as ready-made pixmaps.
 */
#pragma once

#include "widgetry/widgetry_global.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

// Waiting indicator turning a bitmap by steps of 45 degrees.
class WIDGETRY_EXPORT OldLoaderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OldLoaderWidget(QWidget *parent = nullptr, int size = 32);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void animate();

private:
    QTimer mTimer;
    int mFrameIndex = 0;
    // Times the 45 degree step this makes a full turn; it must not exceed the size of mFrames.
    int mFrameCount = 8;
    QPixmap mFrames[12];
};
