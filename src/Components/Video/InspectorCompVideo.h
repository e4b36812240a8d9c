#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

#include <QPointer>

class HtmlEditionControl;
class LineEditSLRC;

// The inspector of the video component: the zone's name in the designer and the pasted code.
class SITELUNE_EXPORT InspectorCompVideo : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompVideo(QWidget *parent = nullptr);

    LineEditSLRC *nameEdit() const { return mName; }
    HtmlEditionControl *codeControl() const { return mCode; }

protected:
    void enterDatas() override;

private:
    LineEditSLRC *mName = nullptr;
    HtmlEditionControl *mCode = nullptr;
};
