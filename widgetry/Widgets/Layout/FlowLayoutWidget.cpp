/*
 * Hands its calls on to a FlowLayout that it creates and installs on itself, so widgets added here
 * become its children.
 */
#include "FlowLayoutWidget.h"

FlowLayoutWidget::FlowLayoutWidget(QWidget *parent, int margin, int spacing)
    : QWidget(parent)
    , mLayout(new FlowLayout(this, margin, spacing))
{
    mLayout->setSizeConstraint(QLayout::SetMinimumSize);
    // The widget's own margins stay at zero, so that only those of the layout, which setMargin()
    // changes, take up space.
    setContentsMargins(0, 0, 0, 0);
}

// Hides QWidget::layout() to give callers the FlowLayout type without a cast.
FlowLayout *FlowLayoutWidget::layout() const
{
    return mLayout;
}

void FlowLayoutWidget::addWidget(QWidget *widget)
{
    mLayout->addWidget(widget);
}

void FlowLayoutWidget::insertWidget(int index, QWidget *widget)
{
    mLayout->insertWidget(index, widget);
}

int FlowLayoutWidget::count() const
{
    return mLayout->count();
}

QLayoutItem *FlowLayoutWidget::itemAt(int index) const
{
    return mLayout->itemAt(index);
}

QList<QWidget *> FlowLayoutWidget::allWidgets() const
{
    return mLayout->allWidgets();
}

void FlowLayoutWidget::resetLayout()
{
    mLayout->resetLayout();
}

void FlowLayoutWidget::deleteAllWidgetsFromLayout()
{
    mLayout->deleteAllWidgetsFromLayout();
}

void FlowLayoutWidget::setSpacing(int spacing)
{
    mLayout->setSpacing(spacing);
}

void FlowLayoutWidget::setMargin(int margin)
{
    mLayout->setContentsMargins(margin, margin, margin, margin);
}
