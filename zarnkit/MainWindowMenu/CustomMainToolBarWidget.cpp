/*
 * Gives both size setters empty bodies, so a derived widget overrides only what it needs.
 */
#include "CustomMainToolBarWidget.h"

CustomMainToolBarWidget::CustomMainToolBarWidget(QWidget *parent)
    : QWidget(parent)
{
}

CustomMainToolBarWidget::~CustomMainToolBarWidget() = default;

void CustomMainToolBarWidget::setIconSize(const QSize &)
{
}

void CustomMainToolBarWidget::setLabelFontSize(CustomMainToolBarWidget::SizeItem)
{
}
