#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QSlider>

// Flat painted slider: a rounded groove, coloured up to the value, and a round white handle.
class WIDGETRY_EXPORT Slider : public QSlider
{
    Q_OBJECT

public:
    explicit Slider(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Filters wheel events only where the caller installs it.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void setValueMuted(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor mColorValuePart = QColor(QStringLiteral("#817e7e"));
    QColor mColorRemainingPart = QColor(QStringLiteral("#d5d5d5"));
    QColor mColorGrooveOutline = QColor(Qt::transparent);
    QColor mColorHandle = QColor(QStringLiteral("#ffffff"));
    QColor mColorHandleOutline = QColor(QStringLiteral("#ffffff"));
};
