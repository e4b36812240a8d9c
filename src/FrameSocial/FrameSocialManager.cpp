/*
 * Puts the social bar form into an OK/Cancel frame as its content, connects the form's
 * synchronizer to the modifier manager and lets a forced save request run the form's save().
 */
#include "FrameSocialManager.h"

#include "WidgetSocialManager.h"
#include "src/Shell/Frames/GroupBoxStyle.h"
#include "src/Shell/Frames/ModifierManager.h"

FrameSocialManager::FrameSocialManager(QWidget *parent, const QString &title)
    : FrameDialogOkCancel(parent, title)
{
    auto *widget = new WidgetSocialManager(this);
    mWidget = widget;
    styleGroupBoxes(widget);
    setContentWidget(widget);
    initToolBar(false);
    modifierManager()->connectModifiedSource(widget->controlSynchronizer());
    connect(this, &FrameDialogOkCancel::requestForcedSave, widget, &WidgetSocialManager::save);
}
