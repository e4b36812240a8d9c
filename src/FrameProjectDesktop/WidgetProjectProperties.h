#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace BasicControls {
class CheckBox;
}
class ComboBox;
class HtmlEditionControl;
class ImagePickerButtonSL;
class LineEditSLRC;
class ModifierManager;
class Project;
class QLabel;
class QPushButton;
class QToolButton;
class WidgetLangEdition;

// The site-wide options of the open project. Every control edits a private copy of the
// project; save() copies it into the open project and requests exactly the regeneration
// the differences need.
class SITELUNE_EXPORT WidgetProjectProperties : public QWidget
{
    Q_OBJECT
public:
    WidgetProjectProperties(QWidget *parent, Project *project, ModifierManager *modifierManager);
    ~WidgetProjectProperties() override;

    ControlSynchronizer *controlSynchronizer() { return &mSynchronizer; }
    Project *projectCopy() const { return mCopy.get(); }

public slots:
    [[nodiscard]] bool save();
    void editHtaccess();
    void removeHtaccess();
    void onOptionCookieBanner();

private:
    void buildForm();
    void bindControls();
    void fillPhotoSizes();
    void fillJpegQualities();
    void updateHtaccessButtons();
    void markModified();
    // The form's values written into the copy.
    void storeValues();

    ControlSynchronizer mSynchronizer;
    std::unique_ptr<Project> mCopy;
    QPointer<Project> mProject;
    QPointer<ModifierManager> mModifierManager;

    // Values of the copy that have no bindable member of their own.
    bool mCookieBanner = false;
    bool mArrowGoTop = true;
    bool mRightClickDisabled = false;
    bool mSitemap = false;
    bool mDebugMode = false;
    int mPhotoSize = 1920;
    int mJpegQuality = -1;
    QString mGoogleApiKey;
    QString mAnalyticsCode;

    WidgetLangEdition *widget_lang_edition = nullptr;
    BasicControls::CheckBox *cb_cookie_banner = nullptr;
    QPushButton *bt_option_cookie_banner = nullptr;
    BasicControls::CheckBox *cb_display_anchor_go_to_the_top = nullptr;
    ImagePickerButtonSL *bt_favicon = nullptr;
    ComboBox *cb_size_photo = nullptr;
    ComboBox *cb_jpeg_quality = nullptr;
    BasicControls::CheckBox *cb_right_clic_disabled = nullptr;
    QLabel *label_info_sitemap = nullptr;
    BasicControls::CheckBox *cb_sitemap_enabled = nullptr;
    QLabel *gGoogleApiKeyLabel = nullptr;
    LineEditSLRC *edit_google_api_key = nullptr;
    QLabel *gAnalyticsLabel = nullptr;
    LineEditSLRC *edit_google_stat_code = nullptr;
    QLabel *label_htaccess = nullptr;
    QToolButton *bt_edit_htaccess = nullptr;
    QToolButton *bt_remove_htaccess = nullptr;
    HtmlEditionControl *edit_html = nullptr;
    BasicControls::CheckBox *cb_debug_mode = nullptr;
};
