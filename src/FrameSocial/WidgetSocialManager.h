#pragma once

#include "src/sitelune_global.h"

#include "SocialSettings.h"
#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QWidget>

class Button;
class FrameSocialManager;
class GroupBox;
class LineEditSLRC;
class ListViewSocial;
namespace BasicControls {
class MoveableIconItem;
}
class NumberLineEdit;
class SocialBaseData;

// The contact e-mail and the social bar of the open project. The form edits a working copy;
// save() copies it into the project, which a frame left without saving never sees. The copy
// taken at opening tells save() which regeneration the changes need.
class SITELUNE_EXPORT WidgetSocialManager : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetSocialManager(FrameSocialManager *parent = nullptr);

    ControlSynchronizer *controlSynchronizer() { return &mSynchronizer; }
    ListViewSocial *listView() const { return listView_social; }

public slots:
    [[nodiscard]] bool save();
    void editComponentgeneric(const QString &key);
    void addSocial();
    void clickMenuSocial();

private:
    void buildForm();
    void initSocialList();
    // False, no item added, when the entry cannot be written as the item's text.
    bool addItemForEntry(SocialBaseData *entry, bool silent);
    void refreshItemIcon(BasicControls::MoveableIconItem *item);
    void addNetwork(int code);

    ControlSynchronizer mSynchronizer;
    SocialSettings mOpened;
    SocialSettings mWorking;
    // An entry of the project that has no item: saving the items would drop it.
    bool mEntryLeftOut = false;

    LineEditSLRC *edit_email = nullptr;
    LineEditSLRC *edit_default_title_email = nullptr;
    GroupBox *gb_social_bar = nullptr;
    Button *bt_add_social = nullptr;
    ListViewSocial *listView_social = nullptr;
    NumberLineEdit *edit_icon_size = nullptr;
    NumberLineEdit *edit_icon_spacing = nullptr;
};
