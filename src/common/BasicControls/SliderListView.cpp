#include "SliderListView.h"

SliderListView::SliderListView(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { border: 1px solid #999999; height: 4px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #FFFFFF);"
        " margin: 2px 0; }"
        "QSlider::handle:horizontal {"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #FFFFFF, stop:1 #FFFFFF);"
        " border: 1px solid #5c5c5c; width: 10px; margin: -8px 0; border-radius: 3px; }"
        "QSlider::groove:vertical { background: red; position: absolute; left: 4px; right: 4px; }"
        "QSlider::handle:vertical { height: 10px; background: green; margin: 0 -4px; }"
        "QSlider::add-page:vertical { background: white; }"
        "QSlider::sub-page:vertical { background: pink; }"));
}
