/*
 * Runs the dashboard of the open project: a board of tiles, a header, a back button and, on a tall
 * enough screen, a bar of sizes and dates. Tile clicks arrive in slots, many of which first ask
 * whether one of the two Synchronizer runs is in the way, then open a frame and block until it
 * closes, or start a run. Opening or closing a project, a successful run and a forced refresh all
 * lead to updateStatistics(), which renews header, bar and publish icon. The progress widgets must
 * exist before the tiles, and the board before any update.
 */
#include "WidgetProjectDesktop.h"

#include "fetchwire/Settings/FTPSettings.h"
#include "Hostkit/ServerSettings.h"
#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/PageEditorStartContext.h"
#include "src/Components/Text/FrameStylesAndFonts.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork2/DraggableViewDialog.h"
#include "src/FrameGalleryManager/FrameGalleryManager.h"
#include "src/FrameManagement_Url/FrameManagement_Url.h"
#include "src/FramePageEditor/FlatButton.h"
#include "src/FramePageEditor/FlatButtonProgressWidget.h"
#include "src/FramePageEditor/FlatButtonStyle.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FrameProjectDesktop/FrameProjectProperties.h"
#include "src/FrameProjectDesktop/WidgetProjectProperties.h"
#include "ProjectManagerDialog.h"
#include "ProjectStatistics.h"
#include "src/FramePublicationSettings/FramePublicationSettings.h"
#include "src/FrameResourcesExplorer/FrameResourcesExplorer.h"
#include "src/FrameSocial/FrameSocialManager.h"
#include "src/FrameSocial/WidgetSocialManager.h"
#include "src/Localization/SiteluneLocalizerToolWidget.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "src/common/Theme/GuiTheme.h"
#include "widgetry/MainWindowTitleManager.h"
#include "widgetry/Widgets/Dashboard/DashBoardGrid.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Net/NetUtils.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarnkit/Browser/BrowserLauncher.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"
#include "zarnkit/MessagesLocalization/LocalizerToolDialog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>

namespace {
const int NameMaxLength = 30;
const int PreviewScreen = 3;
// Passed as a plain int to FrameResourcesExplorer, so these values have to agree with the ones it
// expects.
const int ImagesKind = 0;
const int FilesKind = 1;
}

// Either synchronizer may be null: the connections are then left out, and the methods below test
// the pointer before each use.
WidgetProjectDesktop::WidgetProjectDesktop(QWidget *parent, Synchronizer *preview, Synchronizer *publication)
    : QWidget(parent)
    , mPreview(preview)
    , mPublication(publication)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // A height of 899 counts as small, 900 does not. With no primary screen the full layout is
    // used. The flag is read once, so it decides for the widget's life whether the statistics bar
    // exists.
    mSmallScreen = screen && screen->geometry().height() < 900;
    // The children below are placed at absolute coordinates that assume this size; changing it
    // means moving them too.
    setFixedSize(1200, 800);

    mHeader = new QLabel(this);
    mHeader->setObjectName(QStringLiteral("header"));
    mHeader->setGeometry(15, 0, 1100, 100);
    mHeader->setTextFormat(Qt::RichText);
    mTextColor = QColor(255, 255, 255);
    mTextColor.setAlphaF(0.7);

    // Created before buildTiles(), which hands them to the preview and publish tiles.
    mPreviewProgress = new FlatButtonProgressWidget(this);
    mPublicationProgress = new FlatButtonProgressWidget(this);
    buildTiles();
    // The tiles show them; their worker shows them again when a run starts.
    mPreviewProgress->hide();
    mPublicationProgress->hide();
    if (mPreview) {
        mPreviewProgress->connectSynchronizer(mPreview);
        // A finished run can change the size of the generated site and the publication state, and
        // both are shown here.
        connect(mPreview, &Synchronizer::successfullyFinished, this, &WidgetProjectDesktop::updateStatistics);
    }
    if (mPublication) {
        mPublicationProgress->connectSynchronizer(mPublication);
        connect(mPublication, &Synchronizer::successfullyFinished, this, &WidgetProjectDesktop::updateStatistics);
    }
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::websitePublishTokenChanged, this,
            &WidgetProjectDesktop::updateIconTokenPublish);

    mBackButton = new FlatButton(this);
    mBackButton->setObjectName(QStringLiteral("bt_back_projects"));
    FlatButtonStyle style;
    style.size = mBackButtonRect.size();
    style.background = QColor(255, 255, 255, 51);
    style.textColor = Qt::white;
    style.fontPixelSize = 18;
    style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The text starts at 50, right of the 50 by 50 icon square, and has the 220 that remain up to
    // 270.
    style.textRect = QRect(50, 0, 220, 50);
    style.textInset = 0;
    style.iconRect = QRect(0, 0, 50, 50);
    style.iconBackground = QColor(QStringLiteral("#be392a"));
    mBackButton->setStyle(style);
    mBackButton->setText(tr("See all projects") + QStringLiteral(" >"));
    mBackButton->setToolTip(tr("Return to project selection"));
    mBackButton->setIconPath(QStringLiteral(":/desktop/back_projects.png"));
    mBackButton->setPosition(mBackButtonRect.topLeft());
    connect(mBackButton, &FlatButton::clicked, this, &WidgetProjectDesktop::launchProjectManager);

    auto *previewShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+T")), this);
    // The shortcut also works while another window of the program is active, so previewSite()
    // cannot count on the dashboard being in front and does its own checks.
    previewShortcut->setContext(Qt::ApplicationShortcut);
    // A lambda, because activated() carries no argument and a pointer to previewSite() would not
    // bring its default value along.
    connect(previewShortcut, &QShortcut::activated, this, [this] { previewSite(); });
    if (ApplicationUtils::detectDeveloperMode()) {
        auto *forced = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+T")), this);
        forced->setContext(Qt::ApplicationShortcut);
        connect(forced, &QShortcut::activated, this, &WidgetProjectDesktop::previewSite_forcing_refresh);
    }
    if (!mSmallScreen)
        buildStatisticsBar();

    connect(Project::instance(), &Project::projectOpened, this, &WidgetProjectDesktop::onProjectOpened);
    // A project closed under the desktop (the projects folder changed) leaves no name behind.
    connect(Project::instance(), &Project::projectClosed, this, &WidgetProjectDesktop::updateStatistics);
}

// Describes the tiles in a grid first, then builds the board from it in one go. The calls give
// column, row, column span and row span, counted from 0.
void WidgetProjectDesktop::buildTiles()
{
    DashBoardGrid grid;
    // Columns 1 and 4, each 20 wide, are gaps that no tile uses. The widths add up to 1172 and the
    // row heights to 350, before any spacing of the grid's own. Preview, publish and visit span
    // rows 0 and 1, which makes them 170 high beside neighbours of 115.
    for (int width : {310, 20, 165, 165, 20, 164, 164, 164})
        grid.addColumn(width);
    for (int height : {115, 55, 60, 60, 60})
        grid.addRow(height);

    // Adds one tile whose click calls a slot of this widget. The slot arrives as the text made by
    // SLOT(), so the compiler does not notice when a slot is renamed or its arguments change: the
    // strings below must be kept in step by hand.
    auto tile = [&grid, this](int column, int row, int columnSpan, int rowSpan, const char *color,
                              const char *icon, const QString &text, const QString &tooltip,
                              const char *slot) {
        GridButtonDef *button = grid.addButton(column, row, columnSpan, rowSpan);
        button->backgroundColor = QColor(QLatin1String(color));
        button->iconPath = QStringLiteral(":/desktop/") + QLatin1String(icon);
        button->label = text;
        button->tooltip = tooltip;
        button->connect(this, slot);
        return button;
    };
    tile(0, 0, 1, 1, "#c0392b", "edit_pages.png", tr("Edit pages"), tr("tooltip Edit pages"),
         SLOT(launchPageEditor()))
        ->setIdentifier(QStringLiteral("edit_pages"));
    tile(2, 0, 1, 1, "#3498db", "fonts.png", tr("Styles and Google fonts"), tr("tooltip Styles and Google fonts"),
         SLOT(openStylesAndFontsManager()))
        ->setIdentifier(QStringLiteral("styles_fonts"));
    tile(3, 0, 1, 1, "#3498db", "translation.png", tr("Messages localization"), tr("tooltip Messages localizations"),
         SLOT(openlocalizationMessages()));
    // The slot is named without its bool, which works as long as the declaration keeps a default
    // value for it.
    GridButtonDef *previewTile = tile(5, 0, 1, 2, "#fa9c00", "test.png", tr("Preview-tableau-de-bord"),
                                      tr("tooltip Preview-tableau-de-bord"), SLOT(previewSite()));
    previewTile->setIdentifier(QStringLiteral("preview"));
    previewTile->setWidgetCustom(mPreviewProgress);
    GridButtonDef *publishTile = tile(6, 0, 1, 2, "#fa9c00", "publish.png", tr("Publish-tableau-de-bord"),
                                      tr("tooltip Publish-tableau-de-bord"), SLOT(publishSite()));
    // updateIconTokenPublish() finds the tile by this text; with another one the icon would stay
    // as built here.
    publishTile->setIdentifier(QStringLiteral("publish"));
    publishTile->tintIcon = false;
    publishTile->setWidgetCustom(mPublicationProgress);
    tile(7, 0, 1, 2, "#fa9c00", "visit.png", tr("Visit"), tr("tooltip Visit"), SLOT(visitSite()))
        ->setIdentifier(QStringLiteral("visit"));
    tile(2, 2, 2, 1, "#34495e", "img_resources.png", tr("Images manager"), tr("tooltip Image manager"),
         SLOT(openImageExplorer()));
    tile(2, 3, 2, 1, "#34495e", "album_resources.png", tr("Photo albums"), tr("tooltip Photo albums manager"),
         SLOT(openPhotoAlbumExplorer()));
    tile(2, 4, 2, 1, "#34495e", "file_resources.png", tr("Files resources manager"),
         tr("tooltip Files resources manager"), SLOT(openFileExplorer()));
    tile(5, 2, 2, 1, "#16a085", "project_settings.png", tr("Project settings"), tr("tooltip Project settings"),
         SLOT(openProjectProperties()));
    tile(5, 3, 2, 1, "#16a085", "settings.png", tr("Publication settings"), tr("tooltip Publication settings"),
         SLOT(openPublicationSettings()));
    // Not made by the helper above, as the click goes to the main window's exportProject() and not
    // to this widget. Without a main window the cell stays empty.
    if (QObject *mainWindow = GuiObjectHandler::instance()->mainWindow()) {
        GridButtonDef *backup = grid.addButton(5, 4, 2, 1);
        backup->backgroundColor = QColor(QStringLiteral("#16a085"));
        backup->iconPath = QStringLiteral(":/desktop/backup.png");
        backup->label = tr("Backup project");
        // Looked up under the main window's context, so the tile shares the translation of that
        // text.
        backup->tooltip = QCoreApplication::translate("MainWindow", "Export project");
        backup->connect(mainWindow, SLOT(exportProject()));
    }
    tile(7, 3, 1, 1, "#3498db", "social.png", tr("Social"), tr("tooltip Social / communication"),
         SLOT(openFrameSocial()));
    QString links = tr("External links / email manager");
    // The source text has no hyphen, so this acts on translations: "e-mail" becomes "e&nbsp;mail",
    // shown with a space at which the line does not break.
    links.replace(QLatin1Char('-'), QStringLiteral("&nbsp;"));
    tile(7, 4, 1, 1, "#3498db", "links.png", links, tr("tooltip External links / email manager"),
         SLOT(openFrameManagement_Url()));
    // These two take cells of column 0 that are otherwise free, so the other tiles stay where they
    // are in both modes.
    if (ApplicationUtils::detectDeveloperMode() || ApplicationUtils::detectQualificationMode()) {
        tile(0, 2, 1, 1, "#f39c11", "translation.png", QStringLiteral("Traduct Manager (DEV only)"), QString(),
             SLOT(openlocalizationManager()));
        tile(0, 3, 1, 1, "#f39c11", "translation.png", QStringLiteral("Test GUI SLFX"), QString(),
             SLOT(openSlFxTest()));
    }

    mBoard = new TuileBoardWidget(this);
    mBoard->setObjectName(QStringLiteral("tile_board"));
    mBoard->setDefaultFont(GuiTheme::defaultFont().family());
    mBoard->setGrid(grid);
}

// Called on tall screens alone; elsewhere the label list stays empty and both pointers must be
// tested or the small-screen flag checked before use.
void WidgetProjectDesktop::buildStatisticsBar()
{
    mDatesLabel = new QLabel(this);
    mDatesLabel->setGeometry(15, 744, 317, 56);
    mDatesLabel->setStyleSheet(QStringLiteral("background:rgba(255,255,255,10%);"));
    mStatisticsStrip = new QWidget(this);
    mStatisticsStrip->setGeometry(362, 744, 720, 56);
    auto *layout = new QHBoxLayout(mStatisticsStrip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The index is the label's fixed place in the list, used by setStatisticLabel(), and also
    // forms its object name. The layout below puts a line after label 0 and a gap of 30 before
    // label 5.
    for (int index = 0; index < 7; ++index) {
        auto *label = new QLabel(mStatisticsStrip);
        label->setObjectName(QStringLiteral("statistic_%1").arg(index));
        label->setTextFormat(Qt::RichText);
        label->setStyleSheet(QStringLiteral("background:rgba(255,255,255,10%);"));
        mStatisticLabels.append(label);
    }
    layout->addWidget(mStatisticLabels.at(0));
    auto *separator = new QWidget(mStatisticsStrip);
    separator->setFixedSize(1, 40);
    separator->setStyleSheet(QStringLiteral("background:%1;").arg(HTMLUtils::colorToCss(mTextColor)));
    layout->addWidget(separator);
    for (int index = 1; index <= 4; ++index)
        layout->addWidget(mStatisticLabels.at(index));
    layout->addSpacing(30);
    layout->addWidget(mStatisticLabels.at(5));
    layout->addWidget(mStatisticLabels.at(6));
    layout->addStretch();
}

QLabel *WidgetProjectDesktop::statisticLabel(int index) const
{
    // An index out of range, or a bar that was not built, gives null instead of a failed access.
    return mStatisticLabels.value(index, nullptr);
}

// Shows a warning that goes away by itself once the condition passed in turns false. The box and
// the condition are captured by reference, which holds because both live until this method
// returns, and the connections end with the box, their context object.
void WidgetProjectDesktop::warnTaskInProgress(const std::function<bool()> &inProgress)
{
    MessageBoxZarn box(QMessageBox::Warning, QString(), tr("There is a task in progress-tableau-de-bord"),
                       QMessageBox::Ok, this);
    box.setDefaultButton(QMessageBox::Ok);
    const auto closeOnceEnded = [&box, &inProgress] {
        // Asks the condition again instead of closing at once: the signal may come from one run
        // while the other is still busy.
        if (!inProgress())
            box.done(QMessageBox::Ok);
    };
    // Both signals are needed: a generation can be over while its thread still runs, and a run can
    // end without a file being reported.
    for (Synchronizer *run : {mPreview.data(), mPublication.data()}) {
        if (!run)
            continue;
        connect(run, &QThread::finished, &box, closeOnceEnded);
        connect(run, &Synchronizer::generationFileFinished, &box, closeOnceEnded);
    }
    // Ended while the box was made: nothing is left to wait for.
    if (!inProgress())
        return;
    box.ask();
}

// True while either run has its thread going, whatever stage it is in. Used before starting
// another run, changing publication settings, or leaving for the project list; with warn set the
// user is told why nothing happens.
bool WidgetProjectDesktop::isSynchronizerRunning(bool warn)
{
    const auto running = [this] {
        return (mPreview && mPreview->isRunning()) || (mPublication && mPublication->isRunning());
    };
    // What the caller was refused stays refused: the box closing with the run starts nothing.
    const bool refused = running();
    if (refused && warn)
        warnTaskInProgress(running);
    return refused;
}

// Narrower than isSynchronizerRunning(): it asks for the generating stage alone, so the frames
// guarded by it can be opened while a run goes on with its later work.
bool WidgetProjectDesktop::isGenerationInProgress(bool warn)
{
    const auto generating = [this] {
        return (mPreview && mPreview->isGenerating()) || (mPublication && mPublication->isGenerating());
    };
    const bool refused = generating();
    if (refused && warn)
        warnTaskInProgress(generating);
    return refused;
}

// The folder is tested before the pages, since a vanished folder would otherwise be reported as a
// project without pages. Both refusals tell the user, so callers just return.
bool WidgetProjectDesktop::checkProjectHasPages()
{
    // A folder gone lists no page: that is what the user is told, as a run would tell it.
    const QString gone = ProjectFilesCheck::projectFolderGone(Project::instance()->folder());
    if (!gone.isEmpty()) {
        MessageBoxZarn::warning(this, QString(), gone, QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    if (!Project::instance()->pageKeys().isEmpty())
        return true;
    MessageBoxZarn::warning(this, QString(), tr("You have edit pages of project before publish !"), QMessageBox::Ok,
                            QMessageBox::Ok);
    return false;
}

// Works only while a slot called by a signal is running; reached by a direct call it returns an
// empty text. Helpers called from such a slot may still use it, as openResourcesExplorer() does.
QString WidgetProjectDesktop::senderButtonText() const
{
    if (const auto *button = qobject_cast<const FlatButton *>(sender()))
        return button->text();
    // A tile names the frame it opens as a button does: its bar and the messages about it
    // then say which frame it is.
    if (const auto *tile = qobject_cast<const TuileItemWidget *>(sender()))
        return tile->label();
    return QString();
}

// The tile passes no context and gets a default one. A given context is copied, so what the editor
// does to it does not reach the caller, and the copy lives on the stack until exec() returns.
void WidgetProjectDesktop::launchPageEditor(PageEditorStartContext *context)
{
    if (isGenerationInProgress(true))
        return;
    PageEditorStartContext start;
    if (context)
        start = *context;
    FramePageEditor editor(this, &start, mPreview, mPublication);
    editor.exec();
    // The editor already asked about unsaved changes.
    CurrentPageManager::instance()->closeCurrentPage(CurrentPageManager::CloseWithoutSaving, nullptr);
}

void WidgetProjectDesktop::openStylesAndFontsManager()
{
    if (isGenerationInProgress(true))
        return;
    FrameStylesAndFonts frame(this, senderButtonText());
    frame.exec();
}

void WidgetProjectDesktop::openImageExplorer()
{
    openResourcesExplorer(ImagesKind);
}

void WidgetProjectDesktop::openFileExplorer()
{
    openResourcesExplorer(FilesKind);
}

// Both resource tiles meet here, so the guard stands in one place. The title is still the clicked
// tile's label, because the tile's slot has not returned yet.
void WidgetProjectDesktop::openResourcesExplorer(int kind)
{
    if (isGenerationInProgress(true))
        return;
    FrameResourcesExplorer frame(this, kind, senderButtonText());
    frame.exec();
}

void WidgetProjectDesktop::openPhotoAlbumExplorer()
{
    openAlbumManager(senderButtonText(), QString());
}

// Takes a fixed title, as the caller need not be a tile and there may be no sender to name the
// frame.
void WidgetProjectDesktop::openAlbum(const QString &key)
{
    openAlbumManager(tr("Photo albums"), key);
}

void WidgetProjectDesktop::openAlbumManager(const QString &title, const QString &key)
{
    if (isGenerationInProgress(true))
        return;
    FrameGalleryManager frame(this, title, key);
    frame.exec();
}

void WidgetProjectDesktop::openFrameSocial()
{
    if (isGenerationInProgress(true))
        return;
    FrameSocialManager frame(this, senderButtonText());
    frame.exec();
}

void WidgetProjectDesktop::openFrameManagement_Url()
{
    if (isGenerationInProgress(true))
        return;
    FrameManagement_Url frame(this, senderButtonText());
    frame.exec();
}

void WidgetProjectDesktop::openProjectProperties()
{
    if (isGenerationInProgress(true))
        return;
    FrameProjectProperties frame(this, tr("Project settings"));
    frame.exec();
}

void WidgetProjectDesktop::openPublicationSettings()
{
    // Stricter than the other frames: it refuses for the whole run, not just for its generating
    // stage, so settings do not change under a publication in progress.
    if (isSynchronizerRunning(true))
        return;
    // Opened from a search result too, where no tile names it.
    FramePublicationSettings frame(this, tr("Publication settings"));
    frame.exec();
}

// Choosing another project replaces Project::instance()'s content, which a run may still be using,
// so this waits for the end of any run.
void WidgetProjectDesktop::launchProjectManager()
{
    if (isSynchronizerRunning(true))
        return;
    auto *mainWindow = qobject_cast<QWidget *>(GuiObjectHandler::instance()->mainWindow());
    // The chooser deletes itself only when closed by its title bar.
    QPointer<ProjectManagerDialog> chooser = new ProjectManagerDialog(mainWindow);
    chooser->exec();
    delete chooser.data();
}

void WidgetProjectDesktop::previewSite_forcing_refresh()
{
    previewSite(true);
}

// The tests run from left to right and stop at the first refusal, so at most one message appears.
// A missing synchronizer ends the call without a message.
void WidgetProjectDesktop::previewSite(bool b_force_refresh)
{
    if (isSynchronizerRunning(true) || !checkProjectHasPages() || !mPreview)
        return;
    mPreview->preview(Project::instance()->folder(), PreviewScreen, b_force_refresh);
}

void WidgetProjectDesktop::publishSite()
{
    if (isSynchronizerRunning(true) || !checkProjectHasPages() || !mPublication)
        return;
    // Hands over the project object itself, where the preview takes its folder.
    mPublication->publish(Project::instance());
}

// Marks the pages and then the project as a whole to be written again; it starts no run itself.
// The confirmation has No as its default button, so pressing Enter does not set off the rebuild.
void WidgetProjectDesktop::refreshWebsite()
{
    if (isSynchronizerRunning(true))
        return;
    const QMessageBox::StandardButton answer
        = MessageBoxZarn::question(nullptr, QString(), tr("Are you sure you want rebuild entire website ?"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::No)
        return;
    Project *project = Project::instance();
    QString error;
    const bool pagesSaved = GlobalWebSiteRefresher::forceRefreshAllPages(project, false, &error);
    QString logError;
    // The second step runs even when the first failed. Its error is kept only if the pages were
    // saved, so with two failures the user reads the first one, the one about the pages.
    if (!GlobalWebSiteRefresher::forceRefreshEntireProject(project, &logError) && pagesSaved)
        error = logError;
    if (!error.isEmpty())
        MessageBoxZarn::warning(this, QString(),
                                tr("The website could not be made ready to be rebuilt entirely.") + QLatin1Char('\n')
                                    + error);
    // Run after a failure too, since part of the marking may have been done and can alter the
    // publish icon.
    updateStatistics();
}

// Three outcomes, in this order: with local publication on, the user is pointed to the folder,
// even if an address is set; a valid address opens in the browser; otherwise a warning names the
// settings to correct.
void WidgetProjectDesktop::visitSite()
{
    PublicationSettingsMgr manager(Project::instance());
    PublicationSettings settings;
    manager.load(settings);
    const LocalPublicationSettings &local = settings.localPublication();
    if (local.isEnabled()) {
        MessageBoxZarn::information(
            this, QString(),
            tr("Local publication is enabled go to folder %1 in order to publish througt a FTP software")
                .arg(local.localFolder()));
        return;
    }
    const QString address = manager.serverSettings().ftpSettings().publicFullAdress();
    if (NetUtils::checkInternetAdress(address)) {
        BrowserLauncher::launchUrl(address, false);
        return;
    }
    // Taken from the Synchronizer context, so the wording is the one translated there; %1 receives
    // this widget's own tile title and must match it.
    QString text = QCoreApplication::translate(
                       "Synchronizer", "Publish settings are not valid, please go to dashboard > %1 and modify settings !")
                       .arg(QStringLiteral("<b>") + tr("Publication settings") + QStringLiteral("</b>"));
    // The refused address is added so the user can see what is wrong with it; a blank one would
    // add just an empty line.
    if (!address.trimmed().isEmpty())
        text += QStringLiteral("<br>") + address;
    MessageBoxZarn::warning(nullptr, QString(), text);
}

void WidgetProjectDesktop::openSlFxTest()
{
    DraggableViewDialog dialog(this);
    dialog.exec();
}

void WidgetProjectDesktop::openlocalizationManager()
{
    if (isGenerationInProgress(true))
        return;
    openLocalization(DataLocalizer::TraducManager);
}

void WidgetProjectDesktop::openlocalizationMessages()
{
    if (isGenerationInProgress(true))
        return;
    openLocalization(DataLocalizer::CustomizationMessages);
}

// The widget and the dialog receive the same mode and input, and have to: they work on one set of
// messages. Callers test for a running generation first.
void WidgetProjectDesktop::openLocalization(DataLocalizer::ModeLocalizer mode)
{
    const LocalizerToolInput input = LocalizedMessage::localizerConfig();
    LocalizerToolDialog dialog(this, new SiteluneLocalizerToolWidget(nullptr, mode, input), mode, input);
    // Every page and script that shows a web message is marked before the messages are written:
    // messages that the site would not follow are not saved.
    dialog.setWriteCheck([&dialog] {
        QString error;
        if (GlobalWebSiteRefresher::forceRefreshProjectElements(Project::instance(),
                                                                GlobalWebSiteRefresher::WebMessagesKind, QStringList(),
                                                                &error))
            return true;
        MessageBoxZarn::warning(&dialog, QString(),
                                tr("The web messages could not be saved: the pages that show them could not be "
                                   "marked to be written again.")
                                    + QLatin1Char('\n') + error);
        return false;
    });
    dialog.execThen([] {
        SLLOG(LogInfo) << QStringLiteral("Update Web messages !");
        // Loads the messages again, so the program does not go on with the texts it held before
        // the dialog.
        LocalizedMessage::load();
    });
}

// Clears what belonged to the project before: the page language and both progress displays, which
// are also hidden until a new run shows them.
void WidgetProjectDesktop::onProjectOpened()
{
    CurrentPageManager::instance()->resetLang();
    mPreviewProgress->reset();
    mPublicationProgress->reset();
    mPreviewProgress->hide();
    mPublicationProgress->hide();
    updateStatistics();
    MainWindowTitleManager::instance()->setSubTitle(Project::instance()->name());
}

// Safe to call with or without an open project, and needed after anything that changes sizes,
// pages or publication state. A small screen gets the header and the publish icon alone, which
// spares it the computation of the statistics.
void WidgetProjectDesktop::updateStatistics()
{
    Project *project = Project::instance();
    const QString family = GuiTheme::defaultFont().family();
    const QString font = QStringLiteral("font-family:%1;-webkit-font-smoothing: antialiased;").arg(family);
    if (project->isOpened()) {
        QString name = project->name();
        // A name of 35 characters shows its first 30 followed by "...", 33 in all; one of exactly
        // 30 stays whole.
        if (name.size() > NameMaxLength)
            name = name.left(NameMaxLength) + QStringLiteral("...");
        // The name is escaped because the label reads rich text: "A<b" would otherwise be taken
        // for a tag. All three values go in with one arg() call, so a "%1" within the name is not
        // replaced in turn.
        mHeader->setText(QStringLiteral("<div style='line-height:80%;margin-left:25px;%1;padding:0;'>"
                                        "<span style='font-weight:300;font-size:35px;color:#ffffff;'>%2</span>"
                                        "<span style='%1font-weight:700;font-size:30px;color:#ffffff;'><br> %3</span>"
                                        "</div>")
                             .arg(font, tr("From your <b>dashboard</b>") + QStringLiteral(" :"), name.toHtmlEscaped()));
    } else {
        mHeader->clear();
    }
    if (!mSmallScreen && project->isOpened()) {
        ProjectStatistics statistics;
        project->computeStatistics(statistics);
        const QLocale locale;
        const QDate modified = statistics.modificationDate.date();
        // The six texts are filled in by the first arg() call, which leaves %7, the lowest number
        // remaining, for the pixel size in the second.
        const auto datesText = [&](int pixelSize) {
            return QStringLiteral("<div style='font-family:%1;margin-left:15px;color:%2;'>"
                                  "<span style='font-weight:300;font-size:%7px;'><b>%3</b> %4</span><br>"
                                  "<span style='font-weight:300;font-size:14px;'><b>%5</b> : %6</span></div>")
                .arg(family, HTMLUtils::colorToCss(mTextColor),
                     StringUtils::capitalize(locale.toString(modified, QStringLiteral("ddd"))),
                     locale.toString(modified, QStringLiteral("d MMMM yyyy")), tr("Created"),
                     locale.toString(statistics.creationDate.date(), QStringLiteral("ddd d MMMM yyyy")))
                .arg(pixelSize);
        };
        // Long month names would be cut at the label's fixed width: the date line shrinks to fit.
        QString dates;
        // Tries 25 down to 12 and stops at the first size whose unwrapped width fits the label's
        // 317. If even 12 is too wide, the text of that size is used.
        for (int pixelSize = 25; pixelSize >= 12; --pixelSize) {
            dates = datesText(pixelSize);
            // An off-screen document with the label's font lays out the same rich text, so the
            // width is known before the label is changed.
            QTextDocument document;
            document.setDefaultFont(mDatesLabel->font());
            document.setHtml(dates);
            if (document.idealWidth() <= mDatesLabel->width())
                break;
        }
        mDatesLabel->setText(dates);
        setStatisticLabel(0, FileUtils::fileSizeToString(qint64(statistics.totalSize)), tr("Project size"));
        const QStringList pages = project->pageKeys();
        int unreadable = 0;
        // Counts only keys that are also in the page list: with keys a and b unreadable and just a
        // listed, the title says 1. The figure thus never exceeds the number of pages beside it.
        for (const QString &key : ProjectFilesCheck::unreadablePageKeys(project))
            unreadable += pages.contains(key) ? 1 : 0;
        QString pagesTitle = QStringLiteral("Pages");
        if (unreadable > 0)
            pagesTitle += QStringLiteral("<br>") + tr("%n cannot be read", nullptr, unreadable);
        setStatisticLabel(1, QString::number(pages.size()), pagesTitle);
        setStatisticLabel(2, FileUtils::fileSizeToString(qint64(statistics.imagesSize)), tr("Images"));
        setStatisticLabel(3, FileUtils::fileSizeToString(qint64(statistics.filesSize)), tr("Files"));
        setStatisticLabel(4, FileUtils::fileSizeToString(qint64(statistics.albumsSize)), tr("Albums"));
        // A size of 0 is shown as dashes; ProjectStatistics::generatedSiteSize() gives 0 when no
        // generation run completed.
        setStatisticLabel(5,
                          statistics.siteSize == 0 ? QStringLiteral("---")
                                                   : FileUtils::fileSizeToString(qint64(statistics.siteSize)),
                          tr("Published site size"));
    }
    updateIconTokenPublish();
}

// Value and title are kept as properties of the label, not only as text, since
// fitStatisticLabels() rewrites all the labels each time one changes. An unknown index is ignored.
void WidgetProjectDesktop::setStatisticLabel(int index, const QString &value, const QString &title)
{
    QLabel *label = statisticLabel(index);
    if (!label)
        return;
    label->setProperty("statisticValue", value);
    label->setProperty("statisticTitle", title);
    fitStatisticLabels();
}

void WidgetProjectDesktop::fitStatisticLabels()
{
    // The strip is as wide as it is: rather than the last title ("Published site size") being
    // cut at its right end, the labels' side margins narrow until all of them fit.
    const int strip = mStatisticsStrip ? mStatisticsStrip->width() : 0;
    // Eleven margins are tried, 20 to 0 in steps of 2, and the widest that fits is kept. With six
    // labels filled, each step frees 24 pixels: 2 on both sides of each. If none fits, the texts
    // stay at margin 0.
    for (int margin = 20; margin >= 0; margin -= 2) {
        for (QLabel *label : qAsConst(mStatisticLabels)) {
            // A label that was never given a title is left empty and takes no margins.
            if (!label->property("statisticTitle").isValid())
                continue;
            // The margin is left to the second arg() call, which fills both places of %5, so left
            // and right stay equal.
            label->setText(QStringLiteral("<div align='center' style='font-family:%1;color:%2;margin-left:%5px;"
                                          "margin-right:%5px;'><span style='font-weight:700;font-size:22px;'>%3</span>"
                                          "<br><span style='font-weight:300;font-size:12px;'>%4</span></div>")
                               .arg(GuiTheme::defaultFont().family(), HTMLUtils::colorToCss(mTextColor),
                                    label->property("statisticValue").toString(),
                                    label->property("statisticTitle").toString())
                               .arg(margin));
        }
        if (!mStatisticsStrip || mStatisticsStrip->layout()->minimumSize().width() <= strip)
            return;
    }
}

// Shows the plain icon for a published site and the pending one otherwise, which includes the case
// of no open project. Called after each statistics update and when the publish token changes.
void WidgetProjectDesktop::updateIconTokenPublish()
{
    TuileItemWidget *tile = mBoard->getTuile(QStringLiteral("publish"));
    if (!tile)
        return;
    const bool published = Project::instance()->isOpened() && WebPublisher::isWebsitePublished(Project::instance());
    tile->updateIcon(published ? QStringLiteral(":/desktop/publish.png") : QStringLiteral(":/desktop/publish_pending.png"));
}

// Draws on the widget's own surface, beneath its children: a line down the header's left edge and,
// on tall screens, the heading of the statistics and the version.
void WidgetProjectDesktop::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(mTextColor);
    painter.drawLine(mHeader->geometry().topLeft(), mHeader->geometry().bottomLeft());
    if (mSmallScreen)
        return;
    QFont font(GuiTheme::defaultFont().family());
    font.setPixelSize(35);
    // Weights are on Qt 5's scale of 0 to 99, where 25 is light and the 75 set below is bold.
    font.setWeight(25);
    painter.setFont(font);
    // Shares left edge and width with the dates label and ends just above it: 687 plus 56 is 743,
    // and the label starts at 744.
    painter.drawText(QRect(15, 687, 317, 56), Qt::AlignLeft | Qt::AlignVCenter, tr("Some numbers"));
    QRect strip(0, 0, 270, 20);
    // Lines up with the back button's right edge, 10 below its bottom, so it follows when that
    // rectangle is moved.
    strip.moveTopRight(mBackButtonRect.bottomRight() + QPoint(0, 10));
    painter.fillRect(strip, QColor(255, 255, 255, 13));
    font.setPixelSize(12);
    font.setWeight(75);
    painter.setFont(font);
    painter.drawText(strip, Qt::AlignCenter, QStringLiteral("v") + QCoreApplication::applicationVersion());
}

void WidgetProjectDesktop::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centres the board: one of 1172 by 350 in 1200 by 800 goes to (14, 225). The constructor sets
    // the size before the board exists, which works because a hidden widget receives its resize
    // event when first shown.
    mBoard->move((width() - mBoard->width()) / 2, (height() - mBoard->height()) / 2);
}
