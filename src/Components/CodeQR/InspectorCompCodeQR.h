#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

// The inspector of an empty shell: no control of its own.
class SITELUNE_EXPORT InspectorCompCodeQR : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompCodeQR(QWidget *parent = nullptr);

protected:
    void enterDatas() override;
};
