#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

class Button;
class IntPropAccordingScreenLineEditWidget;
namespace BasicControls {
class PlainTextEdit;
}

// The inspector of the map component: the zone height per screen and the address, which a
// search through the geocoding service turns into the place shown.
class SITELUNE_EXPORT InspectorCompMaps : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompMaps(QWidget *parent = nullptr);

    IntPropAccordingScreenLineEditWidget *heightWidget() const { return mHeight; }
    BasicControls::PlainTextEdit *addressEdit() const { return mAddress; }
    Button *applyButton() const { return mApply; }

public slots:
    void onSearchAdress();
    void recomputeSizeZone();

protected:
    void enterDatas() override;

private:
    IntPropAccordingScreenLineEditWidget *mHeight;
    BasicControls::PlainTextEdit *mAddress;
    Button *mApply;
};
