/*
 * Passes the parent on to QWidget and adds no behaviour.
 */
#include "SettingsPanelContentWidget.h"

SettingsPanelContentWidget::SettingsPanelContentWidget(QWidget *parent)
    : QWidget(parent)
{
}
