/*
 * Builds the form for one page's settings and brings its values back to the page in stages. The
 * constructor copies the page into mCopy, loads members from that copy and binds controls to them.
 * validate() checks the file name. save() stores the members into the copy, compares it with the
 * page, requests the regeneration a new name needs and only then changes the page. The bound
 * controls share mSynchronizer. The page itself may be destroyed while the form is open, so save()
 * tests mPage first.
 */
#include "WidgetPageProperties.h"

#include "platform/log/Log.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageFileClash.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/widgetsCommon/BackgroundWidget.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/FramePageEditor/Inspector/HtmlEditionControl.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using BasicControls::CheckBox;

namespace {

// The box goes at the end of the given layout, so the order of the calls in buildForm() is the
// order on screen.
QGroupBox *groupBox(QWidget *parent, QVBoxLayout *into, const QString &title, const char *name)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    into->addWidget(box);
    return box;
}

// Passing the box to the constructor installs the layout on it, which is why the protection box
// can later be asked for its layout(). A widget holds one layout, so this is called once per box.
QVBoxLayout *layoutOf(QWidget *box, const char *name)
{
    auto *layout = new QVBoxLayout(box);
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// Returns the widget under its own type, so that creating, naming and assigning to a typed member
// fit in one expression.
template<typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Room a window manager's title bar takes beside the title: icon, buttons and margins.
const int TitleBarRoom = 160;

// A title wider than its window is cut by the window manager: the window is made wide enough.
void widenForTitle(QWidget &window)
{
    // The title is measured in the window's own font made bold, so that one drawn in bold still
    // fits. A title 200 pixels wide needs 200 + 160 = 360.
    QFont titleFont = window.font();
    titleFont.setBold(true);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + TitleBarRoom;
    window.setMinimumWidth(qMax(window.minimumWidth(), needed));
    // A layout that sizes its window from the contents (as an input dialog's does) overrides that
    // minimum: its field is widened instead.
    if (auto *field = window.findChild<QLineEdit *>()) {
        // The field lies inside the layout's margins and has to fill only what they leave: for 360
        // pixels and margins of 11 on both sides, 338. Without a layout the margins count as zero.
        const QMargins margins = window.layout() ? window.layout()->contentsMargins() : QMargins();
        field->setMinimumWidth(qMax(field->minimumWidth(), needed - margins.left() - margins.right()));
    }
}

} // namespace

// The order of the steps matters: buildForm() creates the controls used by all that follows, and
// mCopy takes the page's values before they are read from it. With a null page the key stays empty
// and the form shows the values of a default Page.
WidgetPageProperties::WidgetPageProperties(QWidget *parent, Page *page)
    : QWidget(parent)
    , mPage(page)
{
    buildForm();
    setMinimumHeight(1250);
    Project *project = Project::instance();
    // The key is kept as a string so that it outlives the page. An empty key does not count as the
    // home page, even when the project has no home page set.
    mPageKey = page ? page->key() : QString();
    mHome = project && !mPageKey.isEmpty() && mPageKey == project->homePage();
    mShop = Page::isShopPageKey(mPageKey);
    CurrentPageManager *current = CurrentPageManager::instance();
    // The form opens in the language the page manager is on, or in the project's default one when
    // there is no manager or it has no language.
    QString lang = current ? current->lang() : QString();
    if (lang.isEmpty() && project)
        lang = project->defaultLang();
    if (page)
        mCopy.copyFrom(page);

    PageProperties *properties = mCopy.properties();
    mSynchronizer.setTopWidget(this);
    // The members stand between the controls and the copy: each is loaded before its control is
    // bound to it, and storeValues() puts it back into the copy.
    mPhpExtension = properties->phpExtensionEnabled();
    cb_enable_PHP_page_extension->bindValue(&mPhpExtension, &mSynchronizer);
    // The labels are found by the object names buildForm() gave them. A name changed there alone
    // makes findChild() return null, which is dereferenced here.
    edit_title->setPlaceholderText(findChild<QLabel *>(QStringLiteral("label_title"))->text());
    edit_description->setPlaceholderText(findChild<QLabel *>(QStringLiteral("label_description"))->text());
    edit_keywords->setPlaceholderText(findChild<QLabel *>(QStringLiteral("label_keywords"))->text());
    loadLocalizedInfos(lang);

    // This is the one group box buildForm() leaves without a layout, so it gets one here. The
    // background has no bound member either: its modified signal is passed on to the synchronizer
    // by an explicit connection.
    auto *background = new BackgroundWidget(backGroundGroup, true, true);
    auto *backgroundLayout = new QVBoxLayout(backGroundGroup);
    backgroundLayout->addWidget(background, 0, Qt::AlignTop);
    background->setBackgrounds({properties->background()});
    connect(background, &BackgroundWidget::modified, &mSynchronizer, &ControlSynchronizer::modified);

    mIgnoreSearchEngine = properties->ignoreSearchEngine();
    cb_ignore_search_engine->bindValue(&mIgnoreSearchEngine, &mSynchronizer);
    mNoFollow = properties->noFollow();
    cb_no_follow->bindValue(&mNoFollow, &mSynchronizer);

    // The metatags and the head HTML come from the copy's properties. No member mirrors them, and
    // storeValues() writes nothing for them.
    mSynchronizer.connectControl(edit_custom_metatag);
    edit_custom_metatag->setLocationVisible(false);
    edit_custom_metatag->setHtmlCode(properties->customMetatags());
    edit_custom_metatag->hidePreviewWarning();
    edit_custom_metatag->setButtonText(tr("Edit custom metatags"));
    edit_custom_metatag->setPlaceholderText(tr("Type here custom metatags"));
    edit_custom_metatag->setActiveText(tr("Activate custom metatags on page"));
    mSynchronizer.connectControl(edit_html);
    edit_html->setLocationVisible(true);
    edit_html->setHtmlCode(properties->headHtml());
    edit_html->hidePreviewWarning();

    mUnderConstruction = properties->underConstruction();
    cb_display_under_construction->bindValue(&mUnderConstruction, &mSynchronizer);
    // A change of language while the form is open swaps the three META texts. What was typed in
    // the language left behind stays in mTexts until the save.
    if (current)
        connect(current, qOverload<const QString &>(&CurrentPageManager::langChanged), this,
                &WidgetPageProperties::loadLocalizedInfos);
    // Needs mPageKey, mHome and mShop, which are set above.
    setupFileName();

    auto *changePassword = new ButtonSlrc(gb_page_protection, tr("Change Password"));
    changePassword->setObjectName(QStringLiteral("bt_change_password"));
    gb_page_protection->layout()->addWidget(changePassword);
    connect(changePassword, &ButtonSlrc::clicked, this, &WidgetPageProperties::changeGlobalPassword);
    // clicked comes from the user's action only, unlike toggled: setting the box from the loaded
    // value does not touch the two search engine boxes.
    connect(cb_enable_PHP_page_extension, &QCheckBox::clicked, this, &WidgetPageProperties::onPasswordActivated);
}

// Creates the controls and their layouts without any page value; the constructor fills them
// afterwards. Each control has a parent, so Qt deletes it and the member pointers own nothing.
void WidgetPageProperties::buildForm()
{
    resize(788, 974);
    auto *verticalLayout = layoutOf(this, "verticalLayout");

    QGroupBox *box = groupBox(this, verticalLayout, tr("HTML File name"), "groupBox_4");
    edit_html_filename = named(new LineEditSLRC(box), "edit_html_filename");
    layoutOf(box, "verticalLayout_6")->addWidget(edit_html_filename);

    box = groupBox(this, verticalLayout, tr("Page META tags"), "groupBox_metas");
    QVBoxLayout *metas = layoutOf(box, "verticalLayout_2");
    QLabel *info = named(new QLabel(tr("PAGE META INFOS"), box), "label_2");
    info->setWordWrap(true);
    metas->addWidget(info);
    metas->addWidget(named(new QLabel(tr("Title"), box), "label_title"));
    edit_title = named(new LineEditSLRC(box), "edit_title");
    metas->addWidget(edit_title);
    metas->addWidget(named(new QLabel(tr("Description"), box), "label_description"));
    edit_description = named(new LineEditSLRC(box), "edit_description");
    metas->addWidget(edit_description);
    metas->addWidget(named(new QLabel(tr("Page keywords"), box), "label_keywords"));
    edit_keywords = named(new LineEditSLRC(box), "edit_keywords");
    metas->addWidget(edit_keywords);
    QLabel *warning = named(new QLabel(tr("Keywords are not used by search engines"), box), "label_warning_keywords");
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    metas->addWidget(warning);

    backGroundGroup = groupBox(this, verticalLayout, tr("Page Background - Page properties"), "backGroundGroup");
    backGroundGroup->setMinimumHeight(100);
    backGroundGroup->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    box = groupBox(this, verticalLayout, tr("Search Engine Optimization"), "groupBox_searchEngine");
    QVBoxLayout *search = layoutOf(box, "verticalLayout_4");
    cb_ignore_search_engine = named(new CheckBox(tr("Ignore this page by search engines (noindex)"), box), "cb_ignore_search_engine");
    cb_no_follow = named(new CheckBox(tr("Do not follow links on this page (nofollow)"), box), "cb_no_follow");
    search->addWidget(cb_ignore_search_engine);
    search->addWidget(cb_no_follow);

    box = groupBox(this, verticalLayout, tr("Custom Meta tags"), "groupBox_custom_metatag");
    QVBoxLayout *metatags = layoutOf(box, "verticalLayout_9");
    // Keeps the box from being squeezed below the minimum size its contents ask for.
    metatags->setSizeConstraint(QLayout::SetMinimumSize);
    edit_custom_metatag = named(new HtmlEditionControl(box), "edit_custom_metatag");
    edit_custom_metatag->setMinimumHeight(100);
    metatags->addWidget(edit_custom_metatag);

    box = groupBox(this, verticalLayout, tr("HTML"), "groupBox_custom_html");
    QVBoxLayout *html = layoutOf(box, "verticalLayout_3");
    html->setSizeConstraint(QLayout::SetMinimumSize);
    edit_html = named(new HtmlEditionControl(box), "edit_html");
    edit_html->setMinimumHeight(100);
    html->addWidget(edit_html);

    box = groupBox(this, verticalLayout, tr("Page display"), "gb_under_construction");
    cb_display_under_construction = named(new CheckBox(tr("Under construction"), box), "cb_display_under_construction");
    layoutOf(box, "verticalLayout_5")->addWidget(cb_display_under_construction);

    gb_page_protection = groupBox(this, verticalLayout, tr("Page protection"), "gb_page_protection");
    QVBoxLayout *protection = layoutOf(gb_page_protection, "verticalLayout_7");
    QLabel *passwordInfo = named(new QLabel(tr("#password info"), gb_page_protection), "label");
    passwordInfo->setWordWrap(true);
    protection->addWidget(passwordInfo);
    cb_enable_PHP_page_extension = named(new CheckBox(tr("Protect this page by password (PHP as to be enabled on your server) "),
                                                      gb_page_protection),
                                         "cb_enable_PHP_page_extension");
    protection->addWidget(cb_enable_PHP_page_extension);

    // Takes the height left over, so that the boxes stay together at the top instead of spreading
    // out.
    verticalLayout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Prepares the file name field. The placeholder shows the default name while the field is empty:
// "shop" for a shop page, otherwise the key's file name up to its last dot, so a key
// "pages/about.v2.xml" would show "about.v2".
void WidgetPageProperties::setupFileName()
{
    QString defaultName = QFileInfo(mPageKey).completeBaseName();
    if (mShop)
        defaultName = QStringLiteral("shop");
    // The home page shows a fixed name that cannot be edited. The field is not bound, so
    // mHtmlFilename stays empty, and storeValues() has to leave it out.
    if (mHome) {
        edit_html_filename->setText(Page::indexBaseName());
        edit_html_filename->setReadOnly(true);
        return;
    }
    edit_html_filename->setPlaceholderText(defaultName);
    mHtmlFilename = mCopy.properties()->htmlFilename();
    edit_html_filename->bindValue(&mHtmlFilename, &mSynchronizer);
    // The pattern must match the whole text: "about-us_2" passes, "about us" and "about.us" do
    // not.
    edit_html_filename->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9\\-_]+")), edit_html_filename));
    edit_html_filename->setAcceptedInputHint(
        tr("A file name takes only letters without accents, digits, \"-\" and \"_\": no spaces."));
    edit_html_filename->setMaxLength(255);
    edit_html_filename->setFixedWidth(250);
}

// Shows the texts of one language. They are read from the copy the first time only: going from
// "en" to "fr" and back finds the "en" texts as typed, not as stored. Binding again points the
// three fields at the strings of the language's own entry.
void WidgetPageProperties::loadLocalizedInfos(const QString &lang)
{
    auto found = mTexts.find(lang);
    if (found == mTexts.end()) {
        Texts texts;
        if (auto *infos = qobject_cast<PageLocalizedInfos *>(mCopy.localizationProperties()->getLangData(lang, true))) {
            texts.title = infos->title();
            texts.description = infos->description();
            texts.keywords = infos->keywords();
        }
        found = mTexts.emplace(lang, texts).first;
    }
    edit_title->bindValue(&found->second.title, &mSynchronizer);
    edit_description->bindValue(&found->second.description, &mSynchronizer);
    edit_keywords->bindValue(&found->second.keywords, &mSynchronizer);
}

// Both search engine boxes follow the password box in either direction, whatever they held before;
// the user can still change them afterwards.
void WidgetPageProperties::onPasswordActivated(bool checked)
{
    cb_ignore_search_engine->setChecked(checked);
    cb_no_follow->setChecked(checked);
}

// This password belongs to the project and not to the page. It is applied at once through
// changeProject(), outside mCopy and save(), so leaving the form without saving does not bring the
// old one back.
void WidgetPageProperties::changeGlobalPassword()
{
    Project *project = Project::instance();
    if (!project)
        return;
    QInputDialog dialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(tr("Enter your password"));
    dialog.setLabelText(tr("password"));
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setTextValue(project->globalPassword());
    widenForTitle(dialog);
    // A cancelled dialog and an empty field both give an empty string and end here, so the
    // password cannot be cleared this way.
    const QString password = dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    if (password.isEmpty())
        return;
    QString error;
    // The first function makes the change, the second requests the regeneration and gives the
    // reason when it cannot. password is captured by reference, so both are meant to run before
    // this call returns.
    const bool saved = project->changeProject(
        [project, &password] { project->setGlobalPassword(password); },
        [project](QString *reason) {
            return GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshGlobalPhp, QStringList(),
                                                                       reason);
        },
        &error);
    if (!saved)
        MessageBoxZarn::warning(this, QString(),
                                tr("The new password could not be saved.") + QLatin1Char('\n') + error);
}

// The home page's file name is left out: its member was never loaded, and writing it would replace
// the stored name with an empty one and pass for a change.
void WidgetPageProperties::storeValues()
{
    PageProperties *properties = mCopy.properties();
    if (!mHome)
        properties->setHtmlFilename(mHtmlFilename);
    properties->setPhpExtensionEnabled(mPhpExtension);
    properties->setIgnoreSearchEngine(mIgnoreSearchEngine);
    properties->setNoFollow(mNoFollow);
    properties->setUnderConstruction(mUnderConstruction);
    // mTexts holds only the languages shown in this form. The copy's texts in the other languages
    // stay as they came from the page.
    for (const auto &entry : mTexts) {
        auto *infos = qobject_cast<PageLocalizedInfos *>(mCopy.localizationProperties()->getLangData(entry.first, true));
        if (!infos)
            continue;
        infos->setTitle(entry.second.title);
        infos->setDescription(entry.second.description);
        infos->setKeywords(entry.second.keywords);
    }
}

// Relies on storeValues() having run and on mPage being set, both of which save() sees to.
bool WidgetPageProperties::copyDiffers() const
{
    if (!mPage->properties()->equals(mCopy.properties()))
        return true;
    // A language shown gets an entry in the copy even when the page has none: no change by itself.
    Page held;
    // held is the page's texts plus an entry for each language shown, as in the copy. With a page
    // in "en" only and "fr" opened but left blank, both sides have an empty "fr" and compare
    // equal. A failed copy counts as a difference, so that the save goes on rather than being
    // skipped in silence.
    PageLocalizationProperties *texts = held.localizationProperties();
    if (!texts->copyFrom(mPage->localizationProperties()))
        return true;
    for (const auto &entry : mTexts)
        texts->getLangData(entry.first, true);
    return !texts->equals(mCopy.localizationProperties());
}

// Refuses a reserved word first, then a name that collides with another page's file. The home page
// skips the first test, since its fixed name is the index one, but not the second. save() does not
// call this: the caller has to validate before saving.
bool WidgetPageProperties::validate()
{
    const QString name = edit_html_filename->text().simplified();
    if (!mHome) {
        for (const QString &reserved : {QStringLiteral("shop"), QStringLiteral("index"), QStringLiteral("shop_index.php")}) {
            if (!InputValidatorUtils::validateReservedWord(edit_html_filename, reserved))
                return false;
        }
    }
    // An empty name is accepted here without the comparison.
    Project *project = Project::instance();
    if (!project || name.isEmpty())
        return true;
    // A page has a file in each site language. Each file the name gives this page is compared
    // with each file the other pages have now, default names included: the generation would
    // otherwise hand one page's address to another.
    const PageFileClash clash = PageFileClash::ofName(project, mPageKey, name);
    if (clash.isNull())
        return true;
    const QString page = Page::displayName(project, clash.otherKey);
    // The message depends on which file collides. If it is the typed name itself, the other page
    // is named, with a language only when the file met is not that page's plain name. If it is
    // another file derived from the typed name, the message also gives that file and its language,
    // as the user did not type it.
    QString message;
    if (clash.file == name && clash.otherFile == clash.otherName)
        message = tr("The name '%1' is already the file name of the page '%2'.").arg(name, page);
    else if (clash.file == name)
        message = tr("The name '%1' is already the file name of the page '%2' in the language '%3'.")
                      .arg(name, page, clash.otherLang);
    else
        message = tr("With the name '%1', the file of this page in the language '%2' would be '%3', "
                     "which is already a file name of the page '%4'.")
                      .arg(name, clash.lang, clash.file, page);
    // The collision is found: the name itself is what the check refuses.
    return InputValidatorUtils::validateNoExists(edit_html_filename, {name}, Qt::CaseInsensitive, message);
}

// Returns true when the page holds the form's values, which includes the case where nothing had
// changed. It returns false when the page is gone, a request fails, a copy fails or the writer
// refuses.
bool WidgetPageProperties::save()
{
    if (!mPage)
        return false;
    storeValues();
    // Nothing changed: the page, and the published site, stay as they are.
    if (!copyDiffers())
        return true;
    Project *project = Project::instance();
    // before points into the page itself, not to a snapshot: both comparisons below must be made
    // before copyFrom() changes it, or they would find no difference.
    PageProperties *before = mPage->properties();
    PageProperties *after = mCopy.properties();
    const bool phpChanged = before->phpExtensionEnabled() != after->phpExtensionEnabled();
    // A switch of the PHP extension counts as a new name even when the base name is the same. Case
    // does not count: going from "About" to "about" requests nothing.
    const bool nameChanged = phpChanged
                             || before->htmlFilename().compare(after->htmlFilename(), Qt::CaseInsensitive) != 0;
    // Marked before the page takes the values: a mark that cannot be written keeps them out.
    QString error;
    // Stays true when no request is needed. The index removal is requested only when the home page
    // turns to PHP, not when it turns back. Once a request fails the following ones are skipped,
    // so error still tells why that one failed.
    bool marked = true;
    if (phpChanged && mHome && after->phpExtensionEnabled())
        marked = GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshIndexHtmlRemoval, QStringList(),
                                                                     &error);
    if (marked && nameChanged) {
        SLLOG(LogInfo) << QStringLiteral("name page changed !");
        marked = GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage(project, mPageKey, &error)
                 && GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshSitemap, QStringList(), &error);
    }
    if (!marked) {
        MessageBoxZarn::warning(this, QString(),
                                tr("The page properties could not be saved.") + QLatin1Char('\n') + error);
        return false;
    }
    // The page holds the values only once its writer has written them: a writer that fails
    // gives it its former values back, so that a No on leaving discards what it refused.
    PageLocalizationProperties *texts = mPage->localizationProperties();
    Page former;
    // former has to be filled before the page is touched. If that fails, the condition below stops
    // at once and the page is left alone; restoring from a half-filled former would damage it.
    const bool kept = former.properties()->copyFrom(before) && former.localizationProperties()->copyFrom(texts);
    if (!kept || !before->copyFrom(after) || !texts->copyFrom(mCopy.localizationProperties())) {
        if (kept)
            restoreProperties(former);
        MessageBoxZarn::warning(this, QString(), tr("The page properties could not be saved."));
        return false;
    }
    // Without a writer the work ends here and the caller writes the page.
    if (!mWriter || mWriter())
        return true;
    restoreProperties(former);
    return false;
}

// The second copy is not tried when the first fails. A failure is only logged, since save()
// returns false in either case.
void WidgetPageProperties::restoreProperties(const Page &former)
{
    if (!mPage->properties()->copyFrom(former.properties())
        || !mPage->localizationProperties()->copyFrom(former.localizationProperties()))
        SLLOG(LogFailure) << "the page's former properties could not be put back" << mPageKey;
}
