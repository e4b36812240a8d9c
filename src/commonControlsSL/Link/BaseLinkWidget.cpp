/*
 * Supplies empty defaults, so a kind's editor overrides just the steps it needs, and a size policy
 * that stops it growing taller than its hint.
 */
#include "BaseLinkWidget.h"

#include "LinkWidget.h"

BaseLinkWidget::BaseLinkWidget(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QString BaseLinkWidget::newWindowText()
{
    return LinkWidget::tr("Open in a new window");
}

void BaseLinkWidget::focusEntry()
{
}

void BaseLinkWidget::loadFromLink(EntityLink *link)
{
    Q_UNUSED(link)
}

void BaseLinkWidget::saveToLink(EntityLink *link)
{
    Q_UNUSED(link)
}

void BaseLinkWidget::clearEntry()
{
}
