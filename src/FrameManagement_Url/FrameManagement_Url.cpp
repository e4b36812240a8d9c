/*
 * Puts the URL management widget into a dialog frame and connects its synchronizer to the frame's
 * modification tracking.
 */
#include "FrameManagement_Url.h"

#include "WidgetManagement_Url.h"
#include "src/Shell/Frames/ControlSynchronizer.h"
#include "src/Shell/Frames/GroupBoxStyle.h"

FrameManagement_Url::FrameManagement_Url(QWidget *parent, const QString &title)
    : FrameDialogOkCancel(parent, title)
{
    auto *widget = new WidgetManagement_Url(this);
    mWidget = widget;
    styleGroupBoxes(widget);
    setContentWidget(widget);
    // The qualified call runs the base version directly, bypassing any override in a class
    // between.
    FrameDialogBaseSL::initToolBar(false);
    modifierManager()->connectModifiedSource(widget->controlSynchronizer());
}

WidgetManagement_Url *FrameManagement_Url::managementWidget() const
{
    return mWidget;
}
