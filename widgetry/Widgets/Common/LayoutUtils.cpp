/*
 * Nests a widget in a zero-margin row that the outer layout owns.
 */
#include "LayoutUtils.h"

#include <QHBoxLayout>

void LayoutUtils::addNativeWidget(QHBoxLayout *layout, QWidget *widget)
{
    auto *inner = new QHBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(inner);
    inner->addWidget(widget);
}
