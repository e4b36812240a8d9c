/*
 * Puts the page's properties widget into an OK/Cancel frame: the widget's control synchronizer is
 * connected to the frame's modifier manager as a source of changes, and the frame's
 * requestForcedSave calls the widget's save().
 */
#include "FramePageProperties.h"

#include "WidgetPageProperties.h"
#include "src/Core/Page/Page.h"
#include "src/Shell/Frames/GroupBoxStyle.h"
#include "src/Shell/Frames/ModifierManager.h"

FramePageProperties::FramePageProperties(QWidget *parent, Page *page, const QString &title)
    : FrameDialogOkCancel(parent, title)
    , mPage(page)
{
    setWindowTitle(title);
    auto *widget = new WidgetPageProperties(this, page);
    mWidget = widget;
    styleGroupBoxes(widget);
    setContentWidget(widget);
    initToolBar(true);
    modifierManager()->connectModifiedSource(widget->controlSynchronizer());
    connect(this, &FrameDialogOkCancel::requestForcedSave, widget, &WidgetPageProperties::save);
}

WidgetPageProperties *FramePageProperties::propertiesWidget() const
{
    return mWidget;
}
