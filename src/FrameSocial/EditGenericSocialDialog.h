#pragma once

#include "src/sitelune_global.h"

#include "SocialGenericData.h"
#include "src/FrameProjectManager/SLDialog.h"
#include "src/Shell/Frames/ControlSynchronizer.h"

class ImagePickerButtonSL;
class LineEditSLRC;
class QLabel;

// Edits one button of the social bar: its link and its custom icon. Works on a copy; OK writes
// the copy back into the caller's entry, Cancel leaves it as it was.
class SITELUNE_EXPORT EditGenericSocialDialog : public SLDialog
{
    Q_OBJECT
public:
    EditGenericSocialDialog(QWidget *parent, SocialGenericData *entry);

    LineEditSLRC *linkEdit() const { return edit_link; }
    ImagePickerButtonSL *imagePicker() const { return edit_image_custom; }

public slots:
    void accept() override;

private:
    void buildForm();

    ControlSynchronizer mSynchronizer;
    SocialGenericData mOwn;
    SocialGenericData *mEntry;
    QLabel *label_info_comp_social = nullptr;
    LineEditSLRC *edit_link = nullptr;
    ImagePickerButtonSL *edit_image_custom = nullptr;
};
