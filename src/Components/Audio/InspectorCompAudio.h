#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

#include <QPointer>

class Button;
class LabelEntityRef;

// The inspector of the audio component: the chosen MP3 file and a button to choose another.
class SITELUNE_EXPORT InspectorCompAudio : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompAudio(QWidget *parent = nullptr);

    Button *chooseButton() const { return mChoose; }
    LabelEntityRef *fileLabel() const { return mLabel; }

public slots:
    void onSelectFile();

protected:
    void enterDatas() override;

private:
    Button *mChoose = nullptr;
    LabelEntityRef *mLabel = nullptr;
};
