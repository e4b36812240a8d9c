/*
 * Connects the HTML zone's record to one code control, and lets the zone's item open that
 * control's dialog from outside the panel.
 */
#include "InspectorCompHtml.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "DataCompHtml.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/FramePageEditor/Inspector/HtmlEditionControl.h"
#include <QVBoxLayout>

InspectorCompHtml::InspectorCompHtml(QWidget *parent)
    : InspectorComponent(parent)
{
    mControl = new HtmlEditionControl(this);
    mControl->setLocationVisible(false);
    mControl->setPreviewOptionVisible(true);
    propertiesBox()->addTitledWidget(tr("Html code"), mControl);
    synchronizer()->connectControl(mControl);
}

void InspectorCompHtml::enterDatas()
{
    // Without a record of this type the control is left as it was.
    if (auto *data = dataAs<DataCompHtml>())
        mControl->setHtmlCode(data->htmlCode());
}

void InspectorCompHtml::editCodeInAWindow()
{
    if (mControl)
        mControl->editHtmlCodeInDialog();
}
