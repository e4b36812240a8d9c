#include "MainWindow.h"

#include "Hostkit/Wallet/ConnexionWalletDialog.h"
#include "platform/log/Log.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/FrameProjectDesktop/FrameProjectDesktop.h"
#include "src/FrameProjectManager/ProjectManagerDialog.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/ImportExport/ProjectImportExport.h"
#include "src/Migration_SL4/MigrationInfos.h"
#include "src/Migration_SL4/MigrationInfosDialog.h"
#include "src/Migration_SL4/MigrationSL4.h"
#include "src/Preferences/PreferenceDialog.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/GuiSignalHandler.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/MainWindowTitleManager.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "widgetry/Widgets/ThreadWorker/ThreadWorkerDialog.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Drawing/WidgetUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarnkit/Browser/BrowserLauncher.h"
#include "zarnkit/MainWindowMenu/MainWindowMenuUtils.h"
#include "zarnkit/SupportContactForm/SupportContactForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWhatsThis>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

const qint64 kGoogleFontCheckPeriodSecs = 86400;
const int kMaxTerminationDialogs = 50;
const int kMaxTerminationWaits = 100;

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent, Qt::WindowFlags())
{
    GuiObjectHandler::instance()->setMainWindow(this);
    FrameDialogBaseCommon::setDialogBackgroundDefault(GuiTheme::colorFrameBackground());
    statusBar()->hide();
    MainWindowTitleManager::instance()->setMainWindow(this);
    buildMenus();
    FrameDialogMgr::installMainWindowCentralWidget(this);
    // This window's close asks its frames itself, after what must come first (a run in
    // progress, a termination's dialogs).
    removeEventFilter(FrameDialogMgr::instance());
    mTerminationBound.setSingleShot(true);
    connect(&mTerminationBound, &QTimer::timeout, this, &MainWindow::endTermination);
    // The session's save request is answered here: Qt's own answer would close every window as
    // its close box does, a modal dialog as its Cancel, unasked. The session's end reaches the
    // application as a quit event, which Qt would answer the same way.
    QGuiApplication::setFallbackSessionManagementEnabled(false);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitSessionData, Qt::DirectConnection);
    qApp->installEventFilter(this);
    mDesktop = new FrameProjectDesktop(this);
    launchGoogleFontCheck();
    runProjectChooser();
    restoreWindow();
}

MainWindow::~MainWindow()
{
    // Without an event loop (the chooser closed at start-up) no quit stops the download: the
    // window that would record its result stops it.
    if (mGoogleFontRetriever)
        mGoogleFontRetriever->stopAndWait(3000);
}

FrameProjectDesktop *MainWindow::projectDesktopFrame() const
{
    return mDesktop;
}

void MainWindow::closeOnTermination()
{
    if (mTermination != Termination::None) {
        SLLOG(LogInfo) << "termination requested again: the first request goes on";
        return;
    }
    SLLOG(LogInfo) << "termination requested";
    mTermination = Termination::Asking;
    mTerminationSteps = 0;
    mTerminationWaits = 0;
    mTerminationDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
    mTerminationLoopLevel = QThread::currentThread()->loopLevel() + 1;
    continueTermination();
}

bool MainWindow::answerSaveRequest()
{
    mAnsweredNo.clear();
    const InputValidatorUtils::NamedSavingQuestions named;
    QList<QPointer<DialogBase>> holders;
    for (DialogBase *dialog : DialogBase::runningDialogs())
        holders << dialog;
    if (FrameDialogMgr *frames = FrameDialogMgr::instance()) {
        for (FrameDialogBaseCommon *frame : frames->frames())
            holders << frame;
    }
    for (const QPointer<DialogBase> &holder : holders) {
        if (!holder || !holder->holdsChange())
            continue;
        switch (InputValidatorUtils::confirmSavingElement(holder)) {
        case QMessageBox::Yes:
            if (holder && !holder->keepWork())
                return false;
            break;
        case QMessageBox::No:
            mAnsweredNo << holder;
            break;
        default:
            return false;
        }
    }
    return true;
}

void MainWindow::commitSessionData(QSessionManager &manager)
{
    // A checkpoint or the start of a logout: nothing ends here, and the answers stand until
    // the session's end comes, or the next request.
    if (mTermination != Termination::None || mSessionEnding) {
        SLLOG(LogInfo) << "the desktop session asks to save while the program ends: nothing is asked";
        return;
    }
    if (!manager.allowsInteraction()) {
        mAnsweredNo.clear();
        SLLOG(LogInfo) << "the desktop session asks to save without a question: nothing is asked, written or dropped";
        return;
    }
    SLLOG(LogInfo) << "the desktop session asks to save";
    if (!answerSaveRequest()) {
        // Qt's end of the request tells the manager, with the end of the interaction.
        SLLOG(LogInfo) << "the desktop session's save request is cancelled";
        manager.cancel();
        return;
    }
    manager.release();
}

void MainWindow::endSession()
{
    if (mSessionEnding || mClosed)
        return;
    SLLOG(LogInfo) << "the desktop session ends: the program ends, asking nothing";
    mSessionEnding = true;
    mSessionUnattended = std::make_unique<MessageBoxZarn::Unattended>();
    mSessionAnswers = std::make_unique<InputValidatorUtils::PresetSavingAnswers>([this](QWidget *asker) {
        for (QWidget *widget = asker; widget; widget = widget->parentWidget()) {
            if (auto *holder = qobject_cast<DialogBase *>(widget))
                return mAnsweredNo.contains(holder) ? QMessageBox::No : QMessageBox::Yes;
        }
        return QMessageBox::Yes;
    });
    if (mTermination == Termination::None) {
        closeOnTermination();
        return;
    }
    // A termination under way ends the program; its next questions are answered as above.
    SLLOG(LogInfo) << "a termination is under way: it ends the program";
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The session manager's die arrives as a quit event while the program's windows are shown;
    // the quit event Qt posts once the last window has closed finds none.
    if (watched == qApp && event->type() == QEvent::Quit && !mClosed) {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        const bool shown = std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *window) {
            return window->isVisible();
        });
        if (shown) {
            // From the event loop: the request arrives inside the session connection's own
            // processing.
            QTimer::singleShot(0, this, &MainWindow::endSession);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::continueTermination()
{
    if (mTermination != Termination::Asking)
        return;
    // A dialog waiting for its job ends by itself, or is left at the bound.
    if (mAwaitedDialog && mAwaitedDialog->isVisible())
        return;
    if (mAwaitedEnd) {
        disconnect(mAwaitedEnd);
        mAwaitedEnd = {};
    }
    // The dialog closed by the last step has not left its loop yet: what its caller does with
    // the answer comes before the next question. A loop left returns at once; a dialog shown
    // without a loop of its own lowers no level, and is not waited for beyond a few turns.
    if (QThread::currentThread()->loopLevel() >= mTerminationLoopLevel && ++mTerminationWaits < kMaxTerminationWaits) {
        QTimer::singleShot(0, this, &MainWindow::continueTermination);
        return;
    }
    mTerminationWaits = 0;
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // A dialog whose end opens another each time would hold the program for ever.
        if (++mTerminationSteps > kMaxTerminationDialogs) {
            refuseTermination("dialogs keep opening");
            return;
        }
        const int level = QThread::currentThread()->loopLevel();
        auto *dialog = qobject_cast<DialogBase *>(modal);
        const bool ended = dialog ? dialog->closeForTermination() : modal->close();
        if (!ended || (!dialog && modal->isVisible())) {
            refuseTermination("a dialog stays open");
            return;
        }
        mTerminationLoopLevel = level;
        if (dialog && dialog->isVisible()) {
            mAwaitedDialog = dialog;
            mAwaitedEnd = connect(dialog, &QDialog::finished, this, &MainWindow::continueTermination,
                                  Qt::QueuedConnection);
            armTerminationBound();
            return;
        }
        QTimer::singleShot(0, this, &MainWindow::continueTermination);
        return;
    }
    // The other windows (the project chooser among them), then this one, whose close asks the
    // frames and stops the runs. After a dialog's question, theirs say what they are about.
    std::optional<InputValidatorUtils::NamedSavingQuestions> named;
    if (mTerminationSteps > 0)
        named.emplace();
    QApplication::closeAllWindows();
    if (mTermination == Termination::Asking)
        refuseTermination("a window stays open");
}

void MainWindow::refuseTermination(const char *why)
{
    if (mSessionEnding) {
        leaveAsItIs(why);
        return;
    }
    SLLOG(LogInfo) << "termination refused:" << why;
    mTerminationBound.stop();
    leaveAsking(Termination::None);
}

void MainWindow::leaveAsking(Termination next)
{
    const bool asking = mTermination == Termination::Asking;
    mTermination = next;
    if (asking)
        emit terminationAnswered();
}

void MainWindow::armTerminationBound()
{
    if (mTerminationDeadline.isForever())
        mTerminationDeadline.setRemainingTime(TerminationBoundMs);
    mTerminationBound.start(int(std::max<qint64>(0, mTerminationDeadline.remainingTime())));
}

void MainWindow::endTermination()
{
    if (mTermination == Termination::Asking && mAwaitedDialog && mAwaitedDialog->isVisible()) {
        SLLOG(LogFailure) << "a dialog's job did not return within" << TerminationBoundMs
                          << "ms: the program ends without it";
        mAwaitedDialog->leaveForTermination();
        return;
    }
    if (mTermination != Termination::StoppingRuns)
        return;
    if (leftAWorkerRunning())
        SLLOG(LogFailure) << "a run did not stop within" << TerminationBoundMs << "ms: the program ends without it";
    mTerminationBound.stop();
    mTermination = Termination::Ending;
    close();
}

bool MainWindow::leftAWorkerRunning() const
{
    return (mDesktop && mDesktop->hasRunningWorker()) || ThreadWorkerDialog::jobsLeftRunning() > 0;
}

QWidget *MainWindow::dialogParent()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (qobject_cast<ProjectManagerDialog *>(widget))
            return widget;
    }
    for (QWidget *widget : widgets) {
        if (qobject_cast<QMainWindow *>(widget))
            return widget;
    }
    return nullptr;
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *file = MainWindowMenuUtils::insertMenuFile(bar);
    file->addAction(tr("Export project"), this, &MainWindow::exportProject);
    file->addAction(tr("Refresh web site"), this, &MainWindow::refreshWebsite);
    file->addSeparator();
    QMenu *migration = file->addMenu(tr("Migration SL4 project"));
    migration->addAction(tr("From zip"), this, &MainWindow::migrateSL4_project_from_zip);
    migration->addAction(tr("From folder"), this, &MainWindow::migrateSL4_project_from_folder);
    file->addSeparator();
    MainWindowMenuUtils::insertQuitAction(this, file);

    QMenu *display = MainWindowMenuUtils::insertMenuDisplay(bar);
    MainWindowMenuUtils::insertDebugAction(this, display);

    QMenu *tools = MainWindowMenuUtils::insertMenuTools(bar);
    MainWindowMenuUtils::insertPreferenceAction(tools, this, SLOT(preferences()));
    tools->addSeparator();
    tools->addAction(tr("Manage connexion settings Wallet"), this, &MainWindow::openConnectionWallet);

    QMenu *help = MainWindowMenuUtils::insertMenuHelp(bar);
    MainWindowMenuUtils::insertVisitOfficialProductWebsiteAction(this, help);
    help->addSeparator();
    help->addAction(tr("Documentation"), this, &MainWindow::openDocumentation);
    help->addAction(QStringLiteral("Documentation from Google translate"), this,
                    &MainWindow::openDocumentationFromGoogleTranslate);
    help->addSeparator();
    help->addAction(SupportContactForm::titleAction(), this, &MainWindow::openContactForm);
    help->addSeparator();
    MainWindowMenuUtils::insertCreditsAction(this, help);
    MainWindowMenuUtils::insertChangeLogsAction(this, help);
    help->addSeparator();
    MainWindowMenuUtils::insertCheckUpdateAction(this, help);
    MainWindowMenuUtils::insertAboutAction(this, help);
}

void MainWindow::runProjectChooser()
{
    // The chooser deletes itself only when closed by its title bar; after any other end of
    // its run it is deleted here.
    QPointer<ProjectManagerDialog> chooser = new ProjectManagerDialog(this);
    chooser->execFromContructor();
    delete chooser.data();
}

void MainWindow::restoreWindow()
{
    const UserApplicationSettings *settings = UserApplicationSettings::settings();
    const bool restored = settings && restoreState(settings->appState(), 0)
        && restoreGeometry(settings->appGeometry());
    if (restored)
        return;
    // The screen's whole area first: without a window manager to apply it, the maximised
    // state alone would leave the window at its first size, wherever it stands.
    if (const QScreen *screen = WidgetUtils::widgetScreen(this))
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool MainWindow::googleFontCatalogNeedsDownload(bool catalogLoaded, const QDateTime &lastCheck,
                                                const QDateTime &now)
{
    // A date in the future (a clock set back) also counts as recent.
    const bool recent = lastCheck.isValid() && lastCheck.secsTo(now) <= kGoogleFontCheckPeriodSecs;
    return !(catalogLoaded && recent);
}

void MainWindow::launchGoogleFontCheck()
{
    const QDateTime now = QDateTime::currentDateTime();
    GFontInfos catalogue;
    const bool loaded = catalogue.loadJsonGFontFromFilePath(GFontInfos::downloadedCatalogPath());
    if (!loaded)
        SLLOG(LogInfo) << QStringLiteral("Webfonts not retrieved from the server... trying to find them...");
    const QDateTime last = AppSettings::instance()->lastGoogleFontsChecking();
    if (!googleFontCatalogNeedsDownload(loaded, last, now))
        return;
    SLLOG(LogInfo) << QStringLiteral("Retrieve googlefont from the server...");
    mGoogleFontRetriever = new GoogleFontRetriever(this, SLOT(onGoogleFontCheckFinished(GoogleFontRetriever::ResultCheck)),
                                                   GFontInfos::downloadedCatalogPath());
}

void MainWindow::onGoogleFontCheckFinished(GoogleFontRetriever::ResultCheck result)
{
    // A failed download records nothing: the next start tries again.
    if (result != GoogleFontRetriever::Downloaded)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    AppSettings *settings = AppSettings::instance();
    settings->setLastGoogleFontsChecking(now);
    QString err;
    if (!settings->saveSettings(&err))
        SLLOG(LogFailure) << QStringLiteral("cannot save") << UserApplicationSettings::filePathSettings() << err;
    SLLOG(LogInfo) << QStringLiteral("Googlefont file retrieved from the server successfully !")
                   << now.toString(Qt::TextDate);
}

void MainWindow::exportProject()
{
    Project *project = Project::instance();
    if (!project->isOpened()) {
        MessageBoxZarn::information(this, QString(), QStringLiteral("No opened project to export ..."),
                                    QMessageBox::Ok);
        return;
    }
    QWidget *parent = dialogParent();
    QString archive;
    QString error;
    if (ProjectImportExport::exportProject(parent, project, &archive, &error)) {
        MessageBoxZarn::information(parent, QString(), tr("%1 has been saved in %2").arg(project->name(), archive),
                                    QMessageBox::Ok);
        return;
    }
    if (!error.isEmpty())
        MessageBoxZarn::warning(parent, QString(), tr("The project could not be exported:") + QLatin1Char('\n') + error,
                                QMessageBox::Ok);
}

void MainWindow::refreshWebsite()
{
    if (!Project::instance()->isOpened()) {
        MessageBoxZarn::information(this, QString(), QStringLiteral("No opened project to refresh ..."),
                                    QMessageBox::Ok);
        return;
    }
    if (auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop()))
        desktop->refreshWebsite();
}

void MainWindow::migrateSL4_project_from_zip()
{
    migrateSL4Project(true);
}

void MainWindow::migrateSL4_project_from_folder()
{
    migrateSL4Project(false);
}

void MainWindow::migrateSL4Project(bool fromZip)
{
    MigrationInfos infos;
    QString error;
    const bool migrated = fromZip ? MigrationSL4::migrateFromZip(this, &error, &infos)
                                  : MigrationSL4::migrateFromFolder(this, &error, &infos);
    if (!migrated) {
        if (!error.isEmpty())
            MessageBoxZarn::information(this, QString(), error, QMessageBox::Ok);
        return;
    }
    CurrentPageManager::instance()->setLang(Project::instance()->defaultLang());
    if (QObject *panel = GuiObjectHandler::instance()->pagePanel())
        QMetaObject::invokeMethod(panel, "reloadVirtualTreeView");
    // The imported pages and resources show in the dashboard's figures at once.
    if (auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop()))
        desktop->updateStatistics();
    MigrationInfosDialog dialog(this, &infos);
    dialog.exec();
}

void MainWindow::preferences()
{
    QWidget *parent = dialogParent();
    const bool onDashboard = Project::instance()->isOpened() && !qobject_cast<ProjectManagerDialog *>(parent);
    PreferenceDialog dialog(parent);
    dialog.exec();
    // A new projects folder closed the dashboard's project: the chooser shows the projects of
    // that folder, as "See all projects" does, rather than a dashboard without a project.
    if (onDashboard && !Project::instance()->isOpened() && mDesktop)
        mDesktop->launchProjectManager();
}

void MainWindow::openConnectionWallet()
{
    ConnexionWalletDialog dialog(this, ConnexionWalletDialog::ModeManage,
                                 ConnexionWalletDialog::defaultServerTesterConfig());
    dialog.exec();
}

void MainWindow::openDocumentation()
{
    BrowserLauncher::launchUrl(CoreApplicationUtils::urlDocumentation(false), false);
}

void MainWindow::openDocumentationFromGoogleTranslate()
{
    const QString documentation = CoreApplicationUtils::hostDocumentation() + QStringLiteral("/documentations/SL_RC/");
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("hl"), QStringLiteral("en"));
    query.addQueryItem(QStringLiteral("sl"), QStringLiteral("fr"));
    query.addQueryItem(QStringLiteral("tl"), QStringLiteral("en"));
    query.addQueryItem(QStringLiteral("u"), QString::fromLatin1(QUrl::toPercentEncoding(documentation)));
    query.addQueryItem(QStringLiteral("sandbox"), QStringLiteral("1"));
    QUrl url(CoreApplicationUtils::hostTranslationService() + QStringLiteral("/translate"));
    url.setQuery(query);
    BrowserLauncher::launchUrl(url.toString(QUrl::FullyEncoded), false);
}

void MainWindow::openContactForm()
{
    const QString page = LocalisationTools::currentLanguageMatch(QStringLiteral("fr")) ? QStringLiteral("/fr/contact.html")
                                                                                     : QStringLiteral("/en/contact.html");
    BrowserLauncher::launchUrl(CoreApplicationUtils::hostProductWebsite() + page, false);
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::QueryWhatsThis) {
        QTimer::singleShot(0, this, [this] {
            QWhatsThis::leaveWhatsThisMode();
            emit whatsIsThisClicked();
        });
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        emit GuiSignalHandler::instance()->MainWindow_minimised();
    QMainWindow::changeEvent(event);
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    emit GuiSignalHandler::instance()->MainWindow_moved();
}

bool MainWindow::mayClose()
{
    if (mTermination != Termination::None)
        return mayCloseOnTermination();
    // A run in progress refuses before any frame closes: the user stays where they were.
    WidgetProjectDesktop *desktop = mDesktop ? mDesktop->desktopWidget() : nullptr;
    if (desktop && desktop->isSynchronizerRunning(true))
        return false;
    FrameDialogMgr *frames = FrameDialogMgr::instance();
    return !frames || frames->closeAllFrames();
}

bool MainWindow::mayCloseOnTermination()
{
    FrameDialogMgr *frames = FrameDialogMgr::instance();
    switch (mTermination) {
    case Termination::None:
    case Termination::StoppingRuns:
        return false;
    case Termination::Asking:
        if (frames && !frames->closeFramesAboveBottom()) {
            if (!mSessionEnding) {
                refuseTermination("a frame kept its work");
                return false;
            }
            SLLOG(LogInfo) << "the desktop session ends: a frame whose work could not be written is left as it is";
        }
        if (stopRuns())
            return false;
        break;
    case Termination::Ending:
        break;
    }
    // A frame opened while the runs stopped asks too.
    if (frames && !frames->closeAllFrames()) {
        if (mSessionEnding) {
            SLLOG(LogInfo) << "the desktop session ends: a frame whose work could not be written is left as it is";
            return true;
        }
        refuseTermination("a frame kept its work");
        return false;
    }
    return true;
}

void MainWindow::leaveAsItIs(const char *why)
{
    // The session's end takes no Cancel: what refused to end stays open, unclosed, and the
    // program ends around it once the runs have stopped.
    SLLOG(LogInfo) << "the desktop session ends:" << why << "- left as it is";
    if (mTermination == Termination::Asking && !stopRuns())
        close();
}

bool MainWindow::stopRuns()
{
    leaveAsking(Termination::StoppingRuns);
    if (mDesktop && mDesktop->stopRunsThen([this] { endTermination(); })) {
        armTerminationBound();
        return true;
    }
    mTermination = Termination::Ending;
    return false;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QString err;
    if (!AppSettings::instance()->saveSettings(&err))
        SLLOG(LogFailure) << QStringLiteral("cannot save") << UserApplicationSettings::filePathSettings() << err;
    Project *project = Project::instance();
    if (project->isOpened()) {
        SLLOG(LogTiming) << QStringLiteral("closeProject");
        project->closeProject();
    }
    event->accept();
    QMainWindow::closeEvent(event);
    mClosed = true;
    emit closed();
}
