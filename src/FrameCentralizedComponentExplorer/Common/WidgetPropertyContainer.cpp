/*
 * The message is painted across the whole widget, only while the widget is enabled and the text is
 * not empty, and changing it schedules a repaint; the layout has no margins.
 */
#include "WidgetPropertyContainer.h"

#include "zarncommon/Drawing/DrawUtils.h"

#include <QPainter>
#include <QVBoxLayout>

WidgetPropertyContainer::WidgetPropertyContainer(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void WidgetPropertyContainer::setMessage(const QString &message)
{
    mMessage = message;
    update();
}

void WidgetPropertyContainer::paintEvent(QPaintEvent *)
{
    if (!isEnabled() || mMessage.isEmpty())
        return;
    QPainter painter(this);
    DrawUtils::drawInformativeMessage(&painter, this, mMessage, rect());
}
