#pragma once

#include "src/sitelune_global.h"

#include "ItemFormPropertiesWidget.h"

class ComboBox;

// The pane of a file upload field: label, maximum size, extensions. Its captions are English.
class SITELUNE_EXPORT ItemFormFileUploadPropertiesWidget : public ItemFormPropertiesWidget
{
    Q_OBJECT
public:
    explicit ItemFormFileUploadPropertiesWidget(QWidget *parent = nullptr);

    void fillProperties(ItemData *item, bool first, ItemWidget *widget) override;

    LineEditSLRC *labelEdit() const { return mLabelEdit; }
    LineEditSLRC *extensionsEdit() const { return mExtensions; }
    ComboBox *sizeCombo() const { return mSize; }

private:
    void showSizeEntry(int bytes);

    LineEditSLRC *mLabelEdit;
    LineEditSLRC *mExtensions;
    ComboBox *mSize;
};
