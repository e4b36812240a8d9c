#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

class Button;
namespace BasicControls {
class CheckBox;
}
class DataCompGallery;
class StringPropAccordingToScreenWidget;

// The inspector of the gallery component: the album's photos, the columns and spacing per
// screen and the lightbox's row of thumbnails.
class SITELUNE_EXPORT InspectorCompGallery : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompGallery(QWidget *parent = nullptr);

    DataCompGallery *galleryData() const;
    Button *editButton() const { return mEdit; }
    StringPropAccordingToScreenWidget *columnsWidget() const { return mColumns; }
    BasicControls::CheckBox *hideThumbsCheck() const { return mHideThumbs; }

public slots:
    void editImages();
    void onGalleryPropertiesModified();

protected:
    void enterDatas() override;

private:
    Button *mEdit = nullptr;
    StringPropAccordingToScreenWidget *mColumns = nullptr;
    BasicControls::CheckBox *mHideThumbs = nullptr;
    int mSpacingRow = -1;
};
