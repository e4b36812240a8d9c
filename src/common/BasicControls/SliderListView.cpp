#include "SliderListView.h"

SliderListView::SliderListView(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { border: 1px solid #999999; height: 4px; }"
        "QSlider::handle:horizontal { background: white; border: 1px solid #5c5c5c; width: 10px;"
        " margin: -4px 0; border-radius: 3px; }"));
}
