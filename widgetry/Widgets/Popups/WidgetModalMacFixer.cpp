/*
 * Brings a widget to the front, doing nothing once it is gone.
 */
#include "WidgetModalMacFixer.h"

WidgetModalMacFixer::WidgetModalMacFixer(QWidget *widget)
    : QObject(nullptr)
    , mWidget(widget)
{
}

void WidgetModalMacFixer::fixModalDialog()
{
    if (mWidget)
        mWidget->raise();
}
