#include "ButtonCentralAddItemView.h"

#include "widgetry/Widgets/Controls/WidgetryFileResources.h"
#include "zarncommon/Drawing/DrawUtils.h"

ButtonCentralAddItemView::ButtonCentralAddItemView(QWidget *parent)
    : Button(tr("Add new item"), parent)
{
    DrawUtils::setWidgetTextPixelSize(this, 18);
    setMinimumHeight(50);
    setIcon(QIcon(WidgetryFileResources::iconMiscPath() + QStringLiteral("add.png")));
    setIconSize(QSize(30, 30));
    hide();
}

void ButtonCentralAddItemView::putInViewCenter(QWidget *view)
{
    if (!view)
        return;
    // The minimum height exceeds the hint; without it the clamped button would sit off centre.
    QRect area(QPoint(0, 0), sizeHint().expandedTo(minimumSize()));
    area.moveCenter(view->rect().center());
    setGeometry(area);
}
