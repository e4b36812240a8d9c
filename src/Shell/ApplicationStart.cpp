#include "ApplicationStart.h"
#include "QtSingleApplication.h"

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "Hostkit/Wallet/ConnexionWalletDialog.h"
#include "platform/log/Log.h"
#include "platform/session/SessionConnection.h"
#include "src/Core/Project/ProjectFolderStaging.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/ImportExport/ProjectImportExport.h"
#include "src/MainWindow.h"
#include "src/SignalCloseHandler.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "widgetry/Widgets/Dialogs/WindowSwitcherDialog.h"
#include "widgetry/Widgets/LineEdit/TextFieldCharacterFilter.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"
#include "zarnkit/Updater/ApplicationVersionChecker.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QScopeGuard>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

void initApplicationIdentity(CoreApplicationUtils::CodeApplication code)
{
    CoreApplicationUtils::setApplicationCode(code);
    CoreApplicationUtils::setApplicationCompanyName(QStringLiteral("Zarnovia"));
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    CoreApplicationUtils::setApplicationVersion(QStringLiteral(SITELUNE_VERSION));
    CoreApplicationUtils::setApplicationRevision(QStringLiteral("8e2bc711d") + QLatin1Char('#')
                                                 + QStringLiteral("3ae0e9c2"));
    // Only before the application object exists.
    ApplicationUtils::enableHightDPIMode();
}

// Runs while the application object is built, before the single-instance check reads the
// application's name.
void applicationIdentitySetUp()
{
    CoreApplicationUtils::initStartupVars();
    CoreApplicationUtils::fixOSXDialogFocusBug();
}

} // namespace

void ApplicationStart::endWithMainWindow(MainWindow &window)
{
    // Waiting for the last window to close is not enough: a window still shown when the main
    // window closes, or one that is not a widget, keeps the loop running, and no later hide
    // ends it. Queued, so that the window is hidden first.
    QObject::connect(
        &window, &MainWindow::closed, qApp,
        [] {
            QStringList shown;
            for (const QWindow *left : QGuiApplication::topLevelWindows()) {
                if (left->isVisible())
                    shown << (left->objectName().isEmpty() ? QString::fromLatin1(left->metaObject()->className())
                                                           : left->objectName());
            }
            if (!shown.isEmpty())
                SLLOG(LogInfo) << "main window closed while other windows are shown:"
                               << shown.join(QStringLiteral(", "));
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}

int ApplicationStart::run(int argc, char *argv[], const std::function<void()> &beforeMainWindow)
{
    initApplicationIdentity(CoreApplicationUtils::CodeSitelune);
    // Registered here rather than at load time, so that the tests linking this library keep
    // their own start.
    qAddPreRoutine(applicationIdentitySetUp);
    // libcurl is set up before the application object and torn down after it.
    FetchwireInitializer curl;
    // Before the application object connects to the session manager.
    SessionConnection::keepRunningWhenLost();

    QtSingleApplication app(argc, argv);
    // Without its file the log still reaches standard error, where a failure to open it is said.
    const QString logFile = ApplicationUtils::pathApplicationSettings() + QStringLiteral("sitelune.log");
    QString logReason;
    if (!Logger::instance().setLogFile(logFile, &logReason))
        qWarning("%s", qPrintable(FileUtils::unwrittenFileText(logFile, logReason)));
    // The HTTP cookie file stays where HTTPCurl keeps it unless told otherwise: the settings
    // folder. The temporary folder is shared and may be cleaned under a running program.
    QApplication::setWindowIcon(QIcon(CoreApplicationUtils::iconApplication()));
    TextFieldCharacterFilter::install(&app);

    // The running instance only needs to receive the message: it proves that it is there.
    if (app.sendMessage(QStringLiteral("Wake up!"), 5000)) {
        SLLOG(LogInfo) << "another instance is running";
        return 0;
    }

    // What an import or a copy cut short by the last run's end left is removed before any
    // import of this one.
    ProjectFolderStaging::removeLeftovers(AppSettings::instance()->projectsFolder());
    ProjectImportExport::checkImportProjectFromCommandLine(argc, argv);
    LocalizedMessage::load();
    ApplicationVersionChecker::applicationStartCheck();

    // Every server test of the run checks what the publication needs.
    const ServerTesterConfig testerConfig = PublicationSettings::serverTesterConfig();
    ConnexionWalletDialog::setDefaultServerTesterConfig(testerConfig);

    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/OpenSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/OpenSans-Light.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/OpenSans-Bold.ttf"));

    // SIGTERM and SIGINT go through the main window's termination rule, as the desktop
    // session's end does; before the main window exists they close the windows as their close
    // box would, the project chooser included.
    SignalCloseHandler closer(&app);
    if (beforeMainWindow)
        beforeMainWindow();

    MainWindow window;
    endWithMainWindow(window);
    int code = 0;
    // A worker that did not return when stopped would hold the program in its destructor, or
    // run on while the libraries under it are torn down: on every road out of here, the chooser
    // closed at start included, the process then ends as a kill would end it, its records left
    // for the next run to complete.
    const auto endWithoutWaiting = qScopeGuard([&window, &code] {
        if (!window.leftAWorkerRunning())
            return;
        SLLOG(LogInfo) << "ending with a worker still running";
        std::fflush(nullptr);
        std::_Exit(code);
    });
    if (WindowSwitcherDialog::forceQuitApp()) {
        SLLOG(LogTiming) << "project chooser closed without a project: quit";
        return code;
    }
    window.show();
    window.activateWindow();
    window.raise();
    SLLOG(LogTiming) << "main window shown";
    code = app.exec();
    SLLOG(LogTiming) << "application quit" << code;
    return code;
}
