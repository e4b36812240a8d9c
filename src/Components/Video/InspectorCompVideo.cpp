/*
 * Builds two controls, one for the zone name and one for the pasted code, and ties them to the
 * component's data. The constructor wires both so that a modification updates the component in the
 * scene; enterDatas() then points them at the data.
 */
#include "InspectorCompVideo.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "DataCompVideo.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/FramePageEditor/Inspector/HtmlEditionControl.h"
#include "src/common/BasicControls/LineEditSLRC.h"

#include <QCoreApplication>
#include <QVBoxLayout>

InspectorCompVideo::InspectorCompVideo(QWidget *parent)
    : InspectorComponent(parent)
{
    mName = new LineEditSLRC(this);
    // The text is the lookup key in the InspectorCompHtml context, so another wording would miss
    // its translation.
    mName->setPlaceholderText(QCoreApplication::translate("InspectorCompHtml", "Type a name will appear in edtitor"));
    propertiesBox()->addTitledWidget(tr("Video zone name"), mName);
    mCode = new HtmlEditionControl(this);
    mCode->setPreviewOptionVisible(false);
    mCode->setPlaceholderText(tr("Youtube code or other..."));
    propertiesBox()->addTitledWidget(tr("Paste below the html code of your video"), mCode);
    connectControls({mName, mCode});
    connect(mName, &LineEditSLRC::modified, this, &InspectorComponent::updateComponentInScene);
    connect(mCode, &HtmlEditionControl::modified, this, &InspectorComponent::updateComponentInScene);
}

void InspectorCompVideo::enterDatas()
{
    auto *data = dataAs<DataCompVideo>();
    if (!data)
        return;
    // The control gets the address of the name inside the data, not a copy.
    mName->bindValue(data->zoneNameValue());
    mCode->setHtmlCode(data->htmlCode());
}
