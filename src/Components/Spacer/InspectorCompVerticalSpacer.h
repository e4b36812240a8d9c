#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

// The inspector of the vertical spacer: its minimum height.
class SITELUNE_EXPORT InspectorCompVerticalSpacer : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompVerticalSpacer(QWidget *parent = nullptr);

public slots:
    void onDatasSpacerChanged();

protected:
    void enterDatas() override;
};
