/*
 * Builds the project settings form on a private copy of the project, whose values reach the open
 * project only through save(). The constructor creates the widgets, fills the copy and then binds
 * the controls, in that order, because binding reads both. Simple values pass through members
 * bound to the controls, which storeValues() writes into the copy; languages, favicon, HTML code,
 * htaccess and cookie banner details work on the copy's own objects. save() compares copy and
 * project, refuses languages that would give two pages one file, and marks what became stale as
 * part of the same project change.
 */
#include "WidgetProjectProperties.h"

#include "WidgetLangEdition.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageFileClash.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/FramePageEditor/Inspector/HtmlEditionControl.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/Shell/Frames/ModifierManager.h"
#include "src/WebSynchronization/CookieBanner/CookieBannerSettings.h"
#include "src/WebSynchronization/CookieBanner/EditionCookieBannerDialog.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/WebSynchronization/Htaccess/HtaccessEdition.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/Sitemap/Sitemap.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using BasicControls::CheckBox;

namespace {

// The key save() gives to the image index for the pictures the project itself refers to.
const QString ProjectIndexKey = QStringLiteral("#project#");
// The width of the largest photo an album imports.
const int MaxGalleryImportWidth = 3840;

// The box goes at the end of the given layout, so the order of the calls in buildForm() is the
// order of the groups on screen.
QGroupBox *groupBox(QWidget *parent, QVBoxLayout *into, const QString &title, const char *name)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    into->addWidget(box);
    return box;
}

// Passing the box to the constructor installs the layout on it. Qt accepts one layout per widget,
// so this is called once for a box; further rows are added to the layout it returns.
template<typename Layout>
Layout *layoutOf(QWidget *box, const char *name)
{
    auto *layout = new Layout(box);
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template<typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *wrappedLabel(const QString &text, QWidget *parent, const char *name)
{
    QLabel *label = named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    return label;
}

// The expanding spacer takes the width left over, so the control does not fill the row. The row
// has no parent yet: the caller must add it to a layout, which then owns it.
QHBoxLayout *rowWithSpacer(QWidget *control, const char *name)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->addWidget(control);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

// The information text with its link, line breaks kept, links opening in the browser.
void setInfoWithLink(QLabel *label, const QString &text, const QString &address)
{
    // The address is escaped because it lands in an attribute and in the visible text; arg() fills
    // both %1 places at once.
    const QString link = QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped());
    // The text needs a %1 of its own: without one, arg() has no place for the link and it is
    // missing from the label.
    QString html = text.arg(link);
    html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setOpenExternalLinks(true);
}

} // namespace

// A null project is accepted: the form then shows the values of a fresh project and save() returns
// false. The modifier manager may be null too, in which case markModified() reports through the
// synchronizer.
WidgetProjectProperties::WidgetProjectProperties(QWidget *parent, Project *project, ModifierManager *modifierManager)
    : QWidget(parent)
    , mCopy(Project::createUnopened())
    , mProject(project)
    , mModifierManager(modifierManager)
{
    // The unique_ptr must be the only owner. With a QObject parent, the copy could be deleted a
    // second time.
    mCopy->setParent(nullptr);
    // Creates the widgets that the size settings below and bindControls() use, so it comes first.
    buildForm();
    widget_lang_edition->setMinimumHeight(150);
    widget_lang_edition->setMaximumHeight(250);
    bt_favicon->setFixedSize(60, 60);
    if (project)
        mCopy->copyFrom(project);
    // The language editor is given the copy, not the project, so that its edits wait for save()
    // like the others.
    widget_lang_edition->setProject(mCopy.get());
    // Language edits go straight into the copy without a bound member, so a signal has to report
    // them.
    connect(widget_lang_edition, &WidgetLangEdition::modified, this, &WidgetProjectProperties::markModified);
    mSynchronizer.setTopWidget(this);
    bindControls();
    // Needs the filled copy, since the buttons depend on whether its htaccess is enabled.
    updateHtaccessButtons();
}

// Defined here because the header only declares Project by name, while unique_ptr needs the
// complete type to delete the copy.
WidgetProjectProperties::~WidgetProjectProperties() = default;

// Creates and arranges the widgets without reading any project value. The labels created empty get
// their text, and the combo boxes their entries, in bindControls().
void WidgetProjectProperties::buildForm()
{
    resize(803, 1150);
    auto *horizontalLayout = layoutOf<QHBoxLayout>(this, "horizontalLayout");
    auto *verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout->addLayout(verticalLayout);

    // The same variable serves for each group in turn, so the controls of a group must be created
    // before the next groupBox() call.
    QGroupBox *box = groupBox(this, verticalLayout, tr("Website language"), "gb_multilang");
    widget_lang_edition = named(new WidgetLangEdition(box), "widget_lang_edition");
    layoutOf<QVBoxLayout>(box, "verticalLayout_4")->addWidget(widget_lang_edition);

    box = groupBox(this, verticalLayout, tr("Cookie banner"), "groupBox_7");
    auto *cookies = layoutOf<QHBoxLayout>(box, "horizontalLayout_7");
    cb_cookie_banner = named(new CheckBox(tr("Display cookie banner"), box), "cb_cookie_banner");
    cookies->addWidget(cb_cookie_banner);
    cookies->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bt_option_cookie_banner = named(new QPushButton(tr("Options"), box), "bt_option_cookie_banner");
    cookies->addWidget(bt_option_cookie_banner);

    box = groupBox(this, verticalLayout, tr("Page global ergonomy"), "groupBox_5");
    cb_display_anchor_go_to_the_top = named(new CheckBox(tr("Display anchor on Xs layout"), box), "cb_display_anchor_go_to_the_top");
    layoutOf<QVBoxLayout>(box, "verticalLayout_2")->addWidget(cb_display_anchor_go_to_the_top);

    box = groupBox(this, verticalLayout, tr("Favicon"), "groupBox_3");
    auto *favicon = layoutOf<QVBoxLayout>(box, "verticalLayout_7");
    favicon->addWidget(wrappedLabel(tr("Favicon infos"), box, "label"));
    bt_favicon = named(new ImagePickerButtonSL(box), "bt_favicon");
    bt_favicon->setText(QStringLiteral("FAVICON"));
    favicon->addWidget(bt_favicon);

    box = groupBox(this, verticalLayout, tr("Images options"), "groupBox_album_photos");
    auto *images = layoutOf<QVBoxLayout>(box, "verticalLayout_8");
    images->addWidget(named(new QLabel(tr("Select size of fullscreen phtos from galleries"), box), "label_2"));
    cb_size_photo = named(new ComboBox(box), "cb_size_photo");
    images->addLayout(rowWithSpacer(cb_size_photo, "horizontalLayout_3"));
    images->addWidget(named(new QLabel(tr("Image JPEG quality"), box), "label_4"));
    cb_jpeg_quality = named(new ComboBox(box), "cb_jpeg_quality");
    images->addLayout(rowWithSpacer(cb_jpeg_quality, "horizontalLayout_6"));

    box = groupBox(this, verticalLayout, tr("Right click deactivation"), "gb_sitemap_2");
    auto *rightClick = layoutOf<QVBoxLayout>(box, "verticalLayout_51");
    rightClick->addWidget(wrappedLabel(tr("#info Right click deactivation"), box, "label_info_sitemap_2"));
    cb_right_clic_disabled = named(new CheckBox(tr("Disable right clic"), box), "cb_right_clic_disabled");
    rightClick->addWidget(cb_right_clic_disabled);

    box = groupBox(this, verticalLayout, tr("Sitemap XML file"), "gb_sitemap");
    auto *sitemap = layoutOf<QVBoxLayout>(box, "verticalLayout_50");
    label_info_sitemap = wrappedLabel(QString(), box, "label_info_sitemap");
    sitemap->addWidget(label_info_sitemap);
    cb_sitemap_enabled = named(new CheckBox(tr("Enabled automatic sitemap"), box), "cb_sitemap_enabled");
    sitemap->addWidget(cb_sitemap_enabled);

    box = groupBox(this, verticalLayout, tr("Google Key API"), "groupBox_6");
    auto *apiKey = layoutOf<QVBoxLayout>(box, "verticalLayout_10");
    gGoogleApiKeyLabel = wrappedLabel(QString(), box, "gGoogleApiKeyLabel");
    apiKey->addWidget(gGoogleApiKeyLabel);
    edit_google_api_key = named(new LineEditSLRC(box), "edit_google_api_key");
    apiKey->addLayout(rowWithSpacer(edit_google_api_key, "horizontalLayout_5"));

    box = groupBox(this, verticalLayout, tr("Google analytics"), "groupBox");
    auto *analytics = layoutOf<QVBoxLayout>(box, "verticalLayout_6");
    gAnalyticsLabel = wrappedLabel(QString(), box, "gAnalyticsLabel");
    analytics->addWidget(gAnalyticsLabel);
    edit_google_stat_code = named(new LineEditSLRC(box), "edit_google_stat_code");
    analytics->addLayout(rowWithSpacer(edit_google_stat_code, "horizontalLayout_2"));

    box = groupBox(this, verticalLayout, tr("htaccess File"), "gb_htaccess");
    auto *htaccess = layoutOf<QVBoxLayout>(box, "verticalLayout_5");
    label_htaccess = wrappedLabel(QString(), box, "label_htaccess");
    htaccess->addWidget(label_htaccess);
    auto *htaccessRow = new QHBoxLayout;
    htaccessRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    // Left without text here, because the wording depends on the copy's htaccess:
    // updateHtaccessButtons() sets it.
    bt_edit_htaccess = named(new QToolButton(box), "bt_edit_htaccess");
    bt_remove_htaccess = named(new QToolButton(box), "bt_remove_htaccess");
    bt_remove_htaccess->setText(QStringLiteral("X"));
    htaccessRow->addWidget(bt_edit_htaccess);
    htaccessRow->addWidget(bt_remove_htaccess);
    htaccessRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    htaccess->addLayout(htaccessRow);

    box = groupBox(this, verticalLayout, tr("HTML custom code"), "groupBox_2");
    auto *html = layoutOf<QVBoxLayout>(box, "verticalLayout_3");
    html->addWidget(wrappedLabel(tr("HTML custom code infos"), box, "label_3"));
    edit_html = named(new HtmlEditionControl(box), "edit_html");
    html->addWidget(edit_html);

    box = groupBox(this, verticalLayout, tr("Debugging and Technical support"), "groupBox_4");
    cb_debug_mode = named(new CheckBox(tr("Activate debug mode (remove all custom HTML code)"), box), "cb_debug_mode");
    layoutOf<QVBoxLayout>(box, "verticalLayout_9")->addWidget(cb_debug_mode);

    // Gives spare height a place below the last group.
    verticalLayout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Loads each simple value from the copy into a member, then binds the control to the address of
// that member, which lasts as long as this widget. A new option of this kind needs its lines here
// and in storeValues(), and also in the comparisons of save() if generated files depend on it.
void WidgetProjectProperties::bindControls()
{
    Project *copy = mCopy.get();
    mSynchronizer.connectControl(edit_html);
    // The control is handed the copy's own HTML code object, which is why storeValues() has no
    // line for it.
    edit_html->setHtmlCode(copy->htmlCode());
    edit_html->setLocationVisible(true);
    edit_html->hidePreviewWarning();

    mDebugMode = copy->debugMode();
    cb_debug_mode->bindValue(&mDebugMode, &mSynchronizer);

    mGoogleApiKey = copy->googleApiKey();
    edit_google_api_key->bindValue(&mGoogleApiKey, &mSynchronizer);
    edit_google_api_key->setMinimumWidth(350);
    setInfoWithLink(gGoogleApiKeyLabel, tr("google api key infos %1"),
                    QStringLiteral("https://developers.google.com/maps/documentation/javascript/get-api-key"));

    edit_google_stat_code->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("UA-[\\-0-9]{13}"), QRegularExpression::CaseInsensitiveOption),
        edit_google_stat_code));
    mAnalyticsCode = copy->googleAnalyticsCode();
    edit_google_stat_code->bindValue(&mAnalyticsCode, &mSynchronizer);
    edit_google_stat_code->setPlaceholderText(QStringLiteral("UA-XXXXXXXX-X"));

    label_htaccess->setText(tr("Htaccess description"));
    connect(bt_edit_htaccess, &QToolButton::clicked, this, &WidgetProjectProperties::editHtaccess);
    connect(bt_remove_htaccess, &QToolButton::clicked, this, &WidgetProjectProperties::removeHtaccess);

    mSitemap = copy->sitemap().isEnabled();
    cb_sitemap_enabled->bindValue(&mSitemap, &mSynchronizer);
    label_info_sitemap->setText(tr("Infos sitemap"));

    bt_favicon->initImageRef(*copy->favicon());
    // The picker has no bound member, so its signal is handled by hand. qOverload names the
    // signature wanted, the one that carries the new image reference.
    connect(bt_favicon, qOverload<const EntityRefImage &>(&ImagePickerButtonSL::modified), this,
            [this](const EntityRefImage &ref) {
                // Only the key is taken over: the copy keeps its own favicon object, which save()
                // later compares with the project's.
                mCopy->favicon()->setKey(ref.key());
                emit mSynchronizer.modified();
            });
    setInfoWithLink(gAnalyticsLabel, tr("google analytics infos %1"), QStringLiteral("https://analytics.google.com/"));

    // The entries are added before the box is bound, so that the stored value has an entry to
    // match. The JPEG qualities below follow the same order.
    fillPhotoSizes();
    mPhotoSize = copy->generationOptions()->galleryMaxPhotoSize();
    cb_size_photo->bindIntValue(&mPhotoSize, &mSynchronizer);
    fillJpegQualities();
    mJpegQuality = copy->generationOptions()->jpegCompression();
    cb_jpeg_quality->bindIntValue(&mJpegQuality, &mSynchronizer);

    mArrowGoTop = copy->arrowGoTop();
    cb_display_anchor_go_to_the_top->bindValue(&mArrowGoTop, &mSynchronizer);
    mRightClickDisabled = copy->rightClickDisabled();
    cb_right_clic_disabled->bindValue(&mRightClickDisabled, &mSynchronizer);
    mCookieBanner = copy->cookieBannerSettings()->isEnabled();
    cb_cookie_banner->bindValue(&mCookieBanner, &mSynchronizer);
    connect(bt_option_cookie_banner, &QPushButton::clicked, this, &WidgetProjectProperties::onOptionCookieBanner);
}

// Lists the widths as 16:9 sizes. The default comes first, marked with a star and holding -1
// instead of its width, so a project left on it follows the default if that changes. With a
// default of 1920 the list reads *1920x1080, 960x540, 2880x1620, 3840x2160.
void WidgetProjectProperties::fillPhotoSizes()
{
    const int defaultWidth = ProjectGenerationOptions::defaultGalleryMaxPhotoSize();
    // Multiplies before dividing: 1920 * 9 is 17280, and 17280 / 16 is 1080. Computing 9 / 16
    // first would give 0 in integer arithmetic.
    const auto label = [](int width) { return QStringLiteral("%1x%2").arg(width).arg(width * 9 / 16); };
    cb_size_photo->addItem(QStringLiteral("*") + label(defaultWidth), -1);
    for (int width : {960, 1920, 2880, 3840}) {
        // The default is already the first entry, so its width is not listed twice. With the
        // import limit at 3840 the second test drops none of these widths; a lower limit would
        // take the larger ones off the list.
        if (width == defaultWidth || width > MaxGalleryImportWidth)
            continue;
        cb_size_photo->addItem(label(width), width);
    }
}

// As with the photo sizes, -1 stands for the default, whose present percentage is shown in the
// label. Only %1 is a marker in these texts, the percent sign after it is literal: 90 gives "90%".
void WidgetProjectProperties::fillJpegQualities()
{
    cb_jpeg_quality->addItem(QStringLiteral("%1% (%2)").arg(ImageUtils::defaultJpegCompression()).arg(tr("Default compression")), -1);
    for (int quality : {90, 100})
        cb_jpeg_quality->addItem(QStringLiteral("%1%").arg(quality), quality);
}

// Reads the enabled flag of the copy, so it has to be called again after each change to that flag.
// Enabled, the first button offers to modify the file and the remove button shows; otherwise the
// first offers to create it and the other is hidden.
void WidgetProjectProperties::updateHtaccessButtons()
{
    const bool enabled = mCopy->htaccess()->isEnabled();
    bt_remove_htaccess->setVisible(enabled);
    bt_edit_htaccess->setText(tr("%1 file .htacess on server").arg(enabled ? tr("Modify") : tr("Create")));
}

// Reports changes made in the copy outside the bound controls. One path is taken, never both: the
// manager if there is one, else the synchronizer's signal. The manager is held in a QPointer, so
// one that has been destroyed counts as absent.
void WidgetProjectProperties::markModified()
{
    if (mModifierManager)
        mModifierManager->setModified(true);
    else
        emit mSynchronizer.modified();
}

// The dialog gets the htaccess of the copy, so what it edits reaches the project only with save().
void WidgetProjectProperties::editHtaccess()
{
    HtaccessEdition dialog(this, mCopy->htaccess());
    dialog.execThen([this] {
        // Set before the buttons are updated, since their text and visibility come from this flag.
        mCopy->htaccess()->setEnabled(true);
        markModified();
        updateHtaccessButtons();
    });
}

// Clears the htaccess of the copy only. save() then finds it different from the project's and
// marks the htaccess for refresh.
void WidgetProjectProperties::removeHtaccess()
{
    // No is the default button, so pressing Enter at once keeps the file.
    const auto answer = MessageBoxZarn::question(this, QString(), tr("Are you sure you to remove htaccess file ?"),
                                                 MessageBoxZarn::Yes | MessageBoxZarn::No, MessageBoxZarn::No);
    if (answer == MessageBoxZarn::No)
        return;
    Htaccess *htaccess = mCopy->htaccess();
    // The options and the text are cleared along with the flag, so that a file created again later
    // starts empty instead of with the former content.
    htaccess->setCacheServerOptimization(false);
    htaccess->setEcwidRewriting(false);
    htaccess->setEnabled(false);
    htaccess->setValue(QString());
    updateHtaccessButtons();
    markModified();
}

void WidgetProjectProperties::onOptionCookieBanner()
{
    // Brings the copy up to date first, so that the dialog opens on settings that match the
    // present state of the check box and not the state when the form was built.
    storeValues();
    EditionCookieBannerDialog dialog(this, mCopy->cookieBannerSettings());
    dialog.execThen([this] { markModified(); });
}

// Writes to the copy only and can be called any number of times. Until it runs, the copy still
// holds the former values of the bound controls.
void WidgetProjectProperties::storeValues()
{
    Project *copy = mCopy.get();
    copy->setDebugMode(mDebugMode);
    // simplified() trims the ends and reduces inner white space to single spaces, so a key pasted
    // with a space or line break around it is stored without them.
    copy->setGoogleApiKey(mGoogleApiKey.simplified());
    copy->setGoogleAnalyticsCode(mAnalyticsCode);
    copy->sitemap().setEnabled(mSitemap);
    copy->generationOptions()->setGalleryMaxPhotoSize(mPhotoSize);
    copy->generationOptions()->setJpegCompression(mJpegQuality);
    copy->setArrowGoTop(mArrowGoTop);
    copy->setRightClickDisabled(mRightClickDisabled);
    copy->cookieBannerSettings()->setEnabled(mCookieBanner);
}

// Returns true when the project holds the settings of the form, also when there was nothing to
// change. It returns false when the project is gone, when the new languages clash or when the
// change fails; the last two show a warning. The copy keeps the edits in these cases, so the user
// can correct them and save again.
bool WidgetProjectProperties::save()
{
    Project *project = mProject;
    if (!project)
        return false;
    Project *copy = mCopy.get();
    // Read now because copyFrom() overwrites it; the refresh step below compares it with the new
    // value.
    const bool wasMultiLang = project->localizationProperties()->isMultiLangEnabled();
    // Without this, the comparisons below would miss what is still held only in the bound members.
    storeValues();
    // Nothing changed: the project file, and the published site, stay as they are.
    if (copy->equals(project))
        return true;

    // This and the two flags below are worked out before the project takes the copy. Afterwards
    // both would be equal and nothing would be marked.
    const bool langsChanged = !copy->localizationProperties()->equals(project->localizationProperties());
    // Languages that would give two pages one file are refused, as the page properties refuse
    // such a name: the generation would otherwise move a page off its address.
    if (langsChanged) {
        const PageFileClash clash = PageFileClash::ofLanguages(project, copy->localizationProperties());
        if (!clash.isNull()) {
            // All five values go into a single arg() call, which fills the markers in one pass: a
            // page name that itself contains "%2" is left as it is.
            MessageBoxZarn::warning(this, QString(),
                                    tr("With these languages, the page '%1' in the language '%2' and the page '%3' "
                                       "in the language '%4' would have the same file, '%5': none of the changes to the "
                                       "project settings is saved, the site languages included. Give one of them "
                                       "another file name in its page properties first.")
                                        .arg(Page::displayName(project, clash.key), clash.lang,
                                             Page::displayName(project, clash.otherKey), clash.otherLang, clash.file));
            // The project has not been touched at this point, so the refusal leaves it as it was.
            return false;
        }
    }
    // The settings that generated pages depend on. A new one has to join this list, or pages
    // already generated would keep the old value.
    const bool pagesChanged = langsChanged || !copy->favicon()->equals(project->favicon())
                              || !copy->cookieBannerSettings()->equals(project->cookieBannerSettings())
                              || !copy->htmlCode()->equals(project->htmlCode())
                              || copy->debugMode() != project->debugMode()
                              || copy->arrowGoTop() != project->arrowGoTop()
                              || copy->rightClickDisabled() != project->rightClickDisabled()
                              || copy->googleApiKey() != project->googleApiKey()
                              || copy->googleAnalyticsCode() != project->googleAnalyticsCode();

    // A language change counts here even when the htaccess settings themselves are equal.
    const bool htaccessChanged = langsChanged || !copy->htaccess()->equals(project->htaccess());
    // What the change makes stale is marked before the file takes it: a change that cannot be
    // marked is not kept. The pictures need no mark: the JPEG quality and the albums' photo
    // size are in the modification ids of the pictures they shape.
    const auto refresh = [&](QString *reason) {
        const auto mark = [project, reason](int kind) {
            return GlobalWebSiteRefresher::forceRefreshProjectElements(project, kind, QStringList(), reason);
        };
        // A language change sets all three flags, so it marks the site-wide elements, the sitemap,
        // the htaccess and the pages, in this order. A new favicon alone marks only the pages. The
        // first mark that fails ends the step with false, and the later ones are not tried.
        if (langsChanged && !(mark(RefreshSiteWide) && mark(RefreshSitemap)))
            return false;
        if (htaccessChanged && !mark(RefreshHtaccess))
            return false;
        if (pagesChanged && !mark(RefreshPages))
            return false;
        // This comparison works only once copyFrom() has run, as the project then holds the new
        // switch. With the switch unchanged the step ends with true; turned on or off, it asks for
        // a refresh of all pages.
        return wasMultiLang == project->localizationProperties()->isMultiLangEnabled()
               || GlobalWebSiteRefresher::forceRefreshAllPages(project, false, reason);
    };
    QString error;
    // The copying and the marking are handed over together, so neither is done on its own here. On
    // failure the function ends before the image index and the current language are touched.
    if (!project->changeProject([project, copy] { project->copyFrom(copy); }, refresh, &error)) {
        MessageBoxZarn::warning(this, QString(),
                                tr("The project settings could not be saved.") + QLatin1Char('\n') + error);
        return false;
    }
    // In one step: a picture that the project still uses keeps its entry, its name and its
    // version, and is not written and sent again.
    if (ImageSynchroCentralizer *index = project->imageSynchroCentralizer())
        index->updatePageIndex(ProjectIndexKey, project->imageRefs());
    // Comes after the project has taken its new languages, since the one in use may be among those
    // removed. There may be no manager, hence the test.
    if (CurrentPageManager *current = CurrentPageManager::instance())
        current->resetLang();
    return true;
}
