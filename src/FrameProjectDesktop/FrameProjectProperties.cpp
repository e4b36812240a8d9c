/*
 * Puts the current project's options form in an OK/Cancel frame: the form's synchronizer reports
 * changes to the frame's modifier manager, and a forced save runs the form's save().
 */
#include "FrameProjectProperties.h"

#include "WidgetProjectProperties.h"
#include "src/Core/Project/Project.h"
#include "src/Shell/Frames/GroupBoxStyle.h"
#include "src/Shell/Frames/ModifierManager.h"

FrameProjectProperties::FrameProjectProperties(QWidget *parent, const QString &title)
    : FrameDialogOkCancel(parent, title)
{
    auto *widget = new WidgetProjectProperties(this, Project::instance(), modifierManager());
    mWidget = widget;
    styleGroupBoxes(widget);
    setContentWidget(widget);
    initToolBar(false);
    modifierManager()->connectModifiedSource(widget->controlSynchronizer());
    connect(this, &FrameDialogOkCancel::requestForcedSave, widget, &WidgetProjectProperties::save);
}
