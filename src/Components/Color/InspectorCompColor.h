#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

class GradientCtrl;
class IntPropAccordingScreenLineEditWidget;

// The inspector of the colour zone: its height per screen and its colour or gradient.
class SITELUNE_EXPORT InspectorCompColor : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompColor(QWidget *parent = nullptr);

    IntPropAccordingScreenLineEditWidget *heightWidget() const { return mHeight; }
    GradientCtrl *gradientControl() const { return mGradient; }

protected:
    void enterDatas() override;

private:
    IntPropAccordingScreenLineEditWidget *mHeight;
    GradientCtrl *mGradient;
};
