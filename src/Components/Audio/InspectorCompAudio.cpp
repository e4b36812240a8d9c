/*
 * Shows the audio component's file and lets the user replace it. enterDatas points the label at
 * the current component's file reference, and onSelectFile changes the key inside that same
 * reference, so the label then needs only a refresh.
 */
#include "InspectorCompAudio.h"

#include "DataCompAudio.h"
#include "src/Core/Entities/EntityRefFile.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FrameResourcesExplorer/ResourcesDialogExplorer.h"
#include "src/commonControlsSL/Link/LabelEntityRef.h"
#include "widgetry/Widgets/Button/Button.h"

#include <QVBoxLayout>

InspectorCompAudio::InspectorCompAudio(QWidget *parent)
    : InspectorComponent(parent)
{
    mChoose = new Button(tr("Choose a MP3 file"), this);
    mChoose->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    contentLayout()->addWidget(mChoose, 0, Qt::AlignHCenter);
    mLabel = new LabelEntityRef(this, nullptr);
    mLabel->setAlignment(Qt::AlignHCenter);
    contentLayout()->addWidget(mLabel, 0, Qt::AlignHCenter);
    connect(mChoose, &Button::clicked, this, &InspectorCompAudio::onSelectFile);
}

void InspectorCompAudio::enterDatas()
{
    auto *data = dataAs<DataCompAudio>();
    // With no component the label is given no entity, so it does not go on pointing at the
    // previous one.
    mLabel->setEntity(data ? data->file() : nullptr);
}

void InspectorCompAudio::onSelectFile()
{
    auto *data = dataAs<DataCompAudio>();
    if (!data)
        return;
    ResourcesDialogExplorer picker(this, 1, data->file()->key());
    picker.execThen([this, data, &picker] {
        // The file it plays already: nothing changes.
        if (picker.selectedFile().isEmpty() || picker.selectedFile() == data->file()->key())
            return;
        // The new key is stored before the redraw and the signal, so the item's caption and the
        // listeners of modified() read the new file.
        data->file()->setKey(picker.selectedFile());
        mLabel->refresh();
        if (ItemComponent *component = item())
            component->update();
        emit modified();
    });
}
