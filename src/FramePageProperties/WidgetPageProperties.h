#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Page/Page.h"
#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

namespace BasicControls {
class CheckBox;
}
class HtmlEditionControl;
class LineEditSLRC;
class QGroupBox;

// The settings of one page that are not part of its layout. The controls edit a private copy
// of the page; save() writes it back into the given page and requests the regeneration a new
// file name needs. The page is written to disk by the caller, or by the page writer when set.
class SITELUNE_EXPORT WidgetPageProperties : public QWidget
{
    Q_OBJECT
public:
    WidgetPageProperties(QWidget *parent, Page *page);

    ControlSynchronizer *controlSynchronizer() { return &mSynchronizer; }
    Page *pageCopy() { return &mCopy; }
    // Called by save() once the page holds the values: it writes the page and says a refusal;
    // false keeps the form on what was typed and the page on its former values.
    void setPageWriter(std::function<bool()> writer) { mWriter = std::move(writer); }

public slots:
    void loadLocalizedInfos(const QString &lang);
    void onPasswordActivated(bool checked);
    void changeGlobalPassword();
    [[nodiscard]] bool save();
    bool validate();

private:
    struct Texts
    {
        QString title;
        QString description;
        QString keywords;
    };

    void buildForm();
    void setupFileName();
    // The form's values written into the copy.
    void storeValues();
    // Whether the copy, its values stored, holds other than the page.
    bool copyDiffers() const;
    // Gives the page the values it held before a save that its writer refused.
    void restoreProperties(const Page &former);

    ControlSynchronizer mSynchronizer;
    QPointer<Page> mPage;
    std::function<bool()> mWriter;
    QString mPageKey;
    Page mCopy;
    bool mHome = false;
    bool mShop = false;

    QString mHtmlFilename;
    bool mPhpExtension = false;
    bool mIgnoreSearchEngine = false;
    bool mNoFollow = false;
    bool mUnderConstruction = false;
    // Per language; nodes stay in place while controls are bound to them.
    std::map<QString, Texts> mTexts;

    LineEditSLRC *edit_html_filename = nullptr;
    LineEditSLRC *edit_title = nullptr;
    LineEditSLRC *edit_description = nullptr;
    LineEditSLRC *edit_keywords = nullptr;
    QGroupBox *backGroundGroup = nullptr;
    QGroupBox *gb_page_protection = nullptr;
    BasicControls::CheckBox *cb_ignore_search_engine = nullptr;
    BasicControls::CheckBox *cb_no_follow = nullptr;
    HtmlEditionControl *edit_custom_metatag = nullptr;
    HtmlEditionControl *edit_html = nullptr;
    BasicControls::CheckBox *cb_display_under_construction = nullptr;
    BasicControls::CheckBox *cb_enable_PHP_page_extension = nullptr;
};
