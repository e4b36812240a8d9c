#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

#include <QPointer>

namespace BasicControls {
class CheckBox;
}
class ComboBox;
class DataCompImage;
class EntityRefImage;
class ImagePickerButtonSL;
class Label;
class LineEditSLRC;
class LinkWidget;

// The inspector of the image component: both pictures, the tooltip of the language shown,
// the scaling of the picture with its warnings, the link and lazy loading. Margin, border
// and animation are edited by the inspector's own sections.
class SITELUNE_EXPORT InspectorCompImage : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompImage(QWidget *parent = nullptr);

    DataCompImage *imageData() const;
    ImagePickerButtonSL *normalPicker() const { return mNormalPicker; }
    ImagePickerButtonSL *overPicker() const { return mOverPicker; }
    LineEditSLRC *tooltipEdit() const { return mTooltip; }
    ComboBox *scalingCombo() const { return mScaling; }
    Label *noScalingWarning() const { return mNoScalingWarning; }
    Label *doubleScalingWarning() const { return mDoubleScalingWarning; }
    Label *sizeWarning() const { return mSizeWarning; }
    LinkWidget *linkWidget() const { return mLink; }
    BasicControls::CheckBox *lazyLoadCheck() const { return mLazyLoad; }

    // Opens the picker of the picture shown; a choice refreshes the item.
    void chooseNormalImage();

public slots:
    void recomputeImage();
    void recomputeImageWarning();

protected:
    void enterDatas() override;
    void enterLangData(LocalizedData *data) override;

private:
    void onPicked(EntityRefImage *target, const EntityRefImage &chosen);

    ImagePickerButtonSL *mNormalPicker = nullptr;
    ImagePickerButtonSL *mOverPicker = nullptr;
    LineEditSLRC *mTooltip = nullptr;
    ComboBox *mScaling = nullptr;
    Label *mNoScalingWarning = nullptr;
    Label *mDoubleScalingWarning = nullptr;
    Label *mSizeWarning = nullptr;
    LinkWidget *mLink = nullptr;
    BasicControls::CheckBox *mLazyLoad = nullptr;
    QString mNoTitle;
};
